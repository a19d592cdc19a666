// Screenplay parser on arbitrary bytes: it must never crash, and a load is all or nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runner/GuiDemoRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) {
        return 0;
    }
    GuiDemoRunner runner(nullptr);
    const bool ok = runner.loadFromString(std::string(reinterpret_cast<const char*>(data), size));
    if (ok != runner.error().empty() || (!ok && !runner.steps().empty()) ||
        (!ok && runner.error().rfind("Zeile ", 0) != 0)) {
        abort();
    }
    return 0;
}
