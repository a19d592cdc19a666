/*
 * Checks zkBase64Decode against a table of texts, each with whether decoding should succeed and
 * the exact bytes expected. Every case is decoded twice: once into a buffer, and once with a null
 * output to check that the count alone comes out the same.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "zentak/zkBase64.h"

namespace {

TEST(Base64, Decodes) {
    const struct {
        const char* text;
        bool ok;
        std::string bytes;
    } cases[] = {
        {"TWFu", true, "Man"},
        {"TWE=", true, "Ma"},
        {"TQ==", true, "M"},
        {"TWFuTWE=", true, "ManMa"},
        {"AAEC/+8=", true, std::string("\x00\x01\x02\xff\xef", 5)},
        // Blanks, CR and LF anywhere are skipped, also inside a group.
        {" TW\r\nF u\n", true, "Man"},
        {"TWFu\n", true, "Man"},
        // Decoding stops after a group with padding.
        {"TQ==TWFu", true, "M"},
        {"TQ==\t!", true, "M"},
        // "=" early in a group counts as 0.
        {"T=Fu", true, "L\x01n"},
        {"", false, ""},
        {"   \n", false, ""},
        {"TWFu\tTWFu", false, ""},
        {"TWF", false, ""},
        {"TWFuTQ", false, ""},
        {"TWFu-", false, ""},
        {"TW_u", false, ""},
        {"TW\x80u", false, ""},
        {"TWFu\x01", false, ""},
    };
    for (const auto& c : cases) {
        // One byte more than the text keeps data() pointing at real storage even for the empty
        // text.
        std::vector<unsigned char> out(std::strlen(c.text) + 1, 0);
        const std::size_t n = zkBase64Decode(c.text, out.data());
        EXPECT_EQ(n, c.bytes.size()) << c.text;
        // Success shows only as a nonzero count: each ok case yields at least one byte and each
        // failing case none.
        EXPECT_EQ(n > 0, c.ok) << c.text;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data()), n), c.bytes) << c.text;
        EXPECT_EQ(zkBase64Decode(c.text, nullptr), n) << "counting only: " << c.text;
    }
}

}  // namespace
