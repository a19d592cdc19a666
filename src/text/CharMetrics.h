#pragma once

// Layout record of one character, in window pixels before scrolling.
struct CharMetrics {
    int x;                    // left edge of the glyph bitmap (tab, newline, end sentinel: the pen position)
    int y;                    // baseline of the character's line
    int width;                // max(bitmap width, advance); 40 for a tab; 0 for a newline and the sentinel
    unsigned long codepoint;  // the displayed code point (the bullet in password mode)
};
