#include "zentak/zkNumber.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Splits off a sign where form allows one. from_chars takes "-" but not "+", so the sign is
// kept apart and applied by the caller; what is left must start with a digit (or a point
// for a fraction), which keeps out blanks, a second sign, "inf", "nan" and "0x".
bool splitSign(std::string_view& text, bool& negative, unsigned form, bool fraction) {
    negative = false;
    if ((form & ZK_NUMBER_SIGN) && !text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    return !text.empty() && (isDigit(text[0]) || (fraction && text[0] == '.'));
}

}  // namespace

bool zkParseNumber(std::string_view text, double& out, unsigned form) {
    bool negative = false;
    if (!splitSign(text, negative, form, true)) {
        return false;
    }
    const auto format = (form & ZK_NUMBER_EXPONENT) ? std::chars_format::general : std::chars_format::fixed;
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, format);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

bool zkParseInt(std::string_view text, int& out, unsigned form) {
    bool negative = false;
    if (!splitSign(text, negative, form, false)) {
        return false;
    }
    // Read as a wider number so that the smallest int, whose magnitude does not fit, is read too.
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return false;
    }
    if (negative) {
        value = -value;
    }
    if (value < INT_MIN || value > INT_MAX) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}
