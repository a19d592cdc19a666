#pragma once
// Base64 decoding of the utility library (RFC 4648 alphabet, "=" padding).

#include <cstddef>

// Decodes the zero-terminated text into out and returns the number of bytes written, or 0
// when the text is not base64. Blanks, CR and LF anywhere are skipped; any other character
// outside the alphabet (a tab, "-", "_", bytes from 0x80) fails. The text is read in groups
// of four characters; a group whose third or fourth character is "=" gives one or two bytes
// and ends the decoding (what follows is ignored). A text ending inside a group fails.
// out may be null to count only; otherwise it needs room for three bytes per group.
std::size_t zkBase64Decode(const char* text, unsigned char* out);
