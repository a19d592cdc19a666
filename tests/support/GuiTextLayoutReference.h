#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "text/GuiTextLayout.h"

// The layout of a text control computed the plain way: one pass over the whole text that
// asks FreeType for every glyph and every kerning pair, without any cache. It is the
// yardstick the cached, incremental layout is checked against, and the baseline of the
// benchmarks.
class GuiTextLayoutReference {
public:
    static std::vector<GuiTextLayout::CharMetrics> run(FT_Face face, const std::string& text, int x, int y,
                                                       int width, bool password, bool wordWrap);
};
