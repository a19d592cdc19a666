#pragma once
// The demonstration as a test drives it: its engine with the loop's event handling opened up.

#include "demo/Demo.h"

namespace testing_support {

class TestDemo : public Demo {
public:
    using GuiEngine::handlePolledEvent;
};

}  // namespace testing_support
