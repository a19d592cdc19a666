// Arbitrary bytes as a message catalog: never a crash, never a read outside the data.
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
    static bool languageSet = (zkTrSetLanguage("de"), true);
    (void)languageSet;
    if (zkTrAddMoData("fuzz", "de", bytes.data(), bytes.size())) {
        zkTrD("fuzz", "Cancel");
        // Accepted catalogs stay for the process's life; forget them from the index so lookups
        // stay cheap. Their memory is bounded by the input sizes.
        zkTrReset();
        zkTrSetLanguage("de");
    }
    return 0;
}
