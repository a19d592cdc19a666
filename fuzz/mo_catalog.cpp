// Arbitrary bytes as a message catalog: never a crash, never a read outside the data, also
// in the tables of system-dependent strings (seeds written by msgfmt with <PRIu64> and the
// "I" flag).
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zentak/Translation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) {
        return 0;
    }
    // An exact-size copy, so that ASan sees any read past the end.
    const std::vector<std::uint8_t> bytes(data, data + size);
    const bool accepted = zkTrCheckMoData(bytes.data(), bytes.size());
    // Added catalogs stay for the process's life, so only a bounded number of input bytes is
    // added and looked up; the check above covers every input.
    static std::size_t addedBytes = 0;
    if (!accepted || addedBytes > (16u << 20)) {
        return 0;
    }
    addedBytes += size;
    zkTrSetLanguage("de");
    if (!zkTrAddMoData("fuzz", "de", bytes.data(), bytes.size())) {
        __builtin_trap();  // the check and the add must agree
    }
    zkTrD("fuzz", "Cancel");
    zkTrD("fuzz", "Copied %" PRIu64 " bytes");
    zkTrD("fuzz", "%d files");
    zkTrReset();
    return 0;
}
