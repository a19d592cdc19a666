#pragma once
// Numbers read from text: the one parser of the toolkit, for value texts, screenplay
// arguments and command-line options alike. The whole text must be the number; it is read
// in the classic locale whatever the program's locale is; infinity, NaN and hexadecimal are
// never accepted. On failure the output is left untouched.

#include <string_view>

// What a number's text may hold besides decimal digits (a bit set).
enum : unsigned {
    ZK_NUMBER_DIGITS = 0,    // digits only ("12"; for a double also a fraction: "1.5", ".5")
    ZK_NUMBER_SIGN = 1,      // a leading "+" or "-"
    ZK_NUMBER_EXPONENT = 2,  // an exponent ("1e3"), for doubles
};

// A finite double written as form allows.
bool zkParseNumber(std::string_view text, double& out, unsigned form = ZK_NUMBER_SIGN | ZK_NUMBER_EXPONENT);
// An int written as form allows; false when it does not fit into an int.
bool zkParseInt(std::string_view text, int& out, unsigned form = ZK_NUMBER_SIGN);
