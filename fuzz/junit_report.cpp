// The JUnit report of any name and message bytes: always well-formed XML that a strict
// parser reads, with exactly one test case carrying one failure.
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "runner/GuiJUnitReport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) {
        return 0;
    }
    const std::string input(reinterpret_cast<const char*>(data), size);
    // A NUL byte splits the input: the bytes before the first NUL become the name and the bytes
    // after it the message. Without a NUL the whole input is both. For example "ab\0cd" gives name
    // "ab" and message "cd".
    const std::size_t cut = input.find('\0');
    GuiJUnitReport::Result result;
    result.name = input.substr(0, cut);
    result.message = cut == std::string::npos ? input : input.substr(cut + 1);
    // The type gets the same arbitrary bytes as the message, so the report must escape them there
    // too.
    result.type = result.message;
    result.outcome = GuiJUnitReport::Outcome::Failed;
    const std::string xml = GuiJUnitReport::document(result);
    // Errors and warnings are silenced and network access is off; any input the parser rejects
    // yields null and traps.
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "report.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        __builtin_trap();
    }
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
    xmlXPathObjectPtr n =
        xmlXPathEvalExpression(BAD_CAST "count(/testsuites/testsuite/testcase/failure)", ctx);
    // The count must be exactly one: a missing failure and a duplicated one both trap.
    if (!n || n->floatval != 1.0) {
        __builtin_trap();
    }
    xmlXPathFreeObject(n);
    xmlXPathFreeContext(ctx);
    xmlFreeDoc(doc);
    return 0;
}
