#pragma once
// The gallery keeps pointers to its controls in globals; a test that destroyed its Demo must
// clear them, or the next test that builds a gallery would meet dangling pointers.

#include "demo/Gallery.h"
#include "engine/GuiEngine.h"

namespace testing_support {

inline void clearGalleryGlobals() {
    MainAppWindow = nullptr;
    menubar1 = nullptr;
    statusbar1 = nullptr;
    eventLog = text1 = text2 = nullptr;
    cairo_panel = nullptr;
    image_panel = nullptr;
    autoRepeatCounterLabel = nullptr;
}

}  // namespace testing_support
