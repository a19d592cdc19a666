#pragma once

// The built-in picture of image buttons: a 48 x 48 RGBA PNG of our own drawing, generated
// once by tools/make_pictures (mode button-source) into default_button.cpp.
extern const unsigned char default_button_png[];
extern const unsigned int default_button_png_size;
