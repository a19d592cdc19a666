/* Preloaded into quorvin by a test: makes the text library's start fail. */
#include <SDL.h>

int TTF_Init(void) {
    SDL_SetError("simulierter Fehler von TTF_Init");
    return -1;
}
