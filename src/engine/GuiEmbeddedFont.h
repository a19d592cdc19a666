#pragma once

#include <cstddef>

// The toolkit's default font (Bitstream Vera Sans) built into the library, served when no
// data folder holds fonts/Vera.ttf: an installed toolkit may be moved, or a program copied
// elsewhere, and still draws with its own font.
extern const unsigned char gGuiEmbeddedFont[];
extern const std::size_t gGuiEmbeddedFont_size;
