// Arbitrary bytes as HTML: never a crash, never a hang, and the document keeps its promises
// (runs carry text with collapsed whitespace, text blocks carry runs).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "html/HtmlParser.h"

static void checkRuns(const std::vector<HtmlRun>& runs) {
    for (const HtmlRun& r : runs) {
        if (r.text.empty() || r.text.find("  ") != std::string::npos ||
            r.text.find_first_of("\t\r\n") != std::string::npos) {
            __builtin_trap();
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) {
        return 0;
    }
    const HtmlDocument doc = HtmlParser::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const HtmlBlock& b : doc) {
        checkRuns(b.runs);
        const bool textBlock = b.type != HtmlBlockType::Image && b.type != HtmlBlockType::Table;
        if (textBlock == b.runs.empty()) {
            __builtin_trap();
        }
        for (const HtmlTableRow& row : b.table.rows) {
            for (const HtmlTableCell& cell : row.cells) {
                checkRuns(cell.runs);
            }
        }
    }
    return 0;
}
