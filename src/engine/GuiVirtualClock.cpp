/*
 * start zeroes the passes and sets now as GuiClock's source; stop unsets it only while it is still
 * this clock.
 */
#include "engine/GuiVirtualClock.h"

#include "engine/GuiClock.h"

void GuiVirtualClock::start() {
    sPasses = 0;
    GuiClock::setSource(&GuiVirtualClock::now);
}

void GuiVirtualClock::stop() {
    if (running()) {
        GuiClock::setSource(nullptr);
    }
}

bool GuiVirtualClock::running() {
    return GuiClock::source() == &GuiVirtualClock::now;
}
