#pragma once
// Captions with mnemonic markers, shared by menus and the menu bar: "&" marks the next
// character as the keyboard mnemonic (drawn underlined), "&&" stands for one "&".

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

// Copies label into out without markers; index and length give the byte offset and byte
// length of the mnemonic character in out (-1 and 0 without one). With several markers the
// last one counts; a trailing "&" marks nothing.
void parse_mnemonic(const std::string& label, std::string& out, int& index, int& length);

// Draws the caption of label at x, centred vertically in the band [top, top + height), in
// color, and underlines its mnemonic in black.
void drawMnemonicCaption(SDL_Renderer* renderer, TTF_Font* font, const std::string& label, SDL_Color color,
                         int x, int top, int height);
