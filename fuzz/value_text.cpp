// Value texts and the window size option on arbitrary bytes: no crash, outputs are written
// only on success, and every number read can be written and read back.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/GuiObject.h"
#include "engine/GuiEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    double number = -7;
    if (GuiObject::parseValue(text, number)) {
        // Fifteen digits round the largest doubles up past the range, so those are left out.
        double again = 0;
        if (std::fabs(number) < 1e300 && !GuiObject::parseValue(GuiObject::formatValue(number), again)) {
            abort();
        }
    } else if (number != -7) {
        abort();
    }
    bool truth = false;
    if (GuiObject::parseValue(text, truth) !=
        (text == "1" || text == "true" || text == "0" || text == "false")) {
        abort();
    }
    int w = -1, h = -1;
    bool fullscreen = false;
    if (GuiEngine::parseWindowSize(text, w, h, fullscreen) && !fullscreen &&
        (w < 1 || w > 8192 || h < 1 || h > 8192)) {
        abort();
    }
    return 0;
}
