// Rasterises an SVG picture to PNG the way the game reads pictures (SDL_image), so road art can
// be looked at and checked off-line: svg_to_png IN.svg OUT.png [WIDTH]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: svg_to_png IN.svg OUT.png [WIDTH]\n");
        return 2;
    }
    int width = argc > 3 ? std::atoi(argv[3]) : 0;
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    if (!in) {
        std::fprintf(stderr, "svg_to_png: cannot read %s\n", argv[1]);
        return 1;
    }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(in, width, 0);
    SDL_RWclose(in);
    if (!s) {
        std::fprintf(stderr, "svg_to_png: %s\n", IMG_GetError());
        return 1;
    }
    int rc = IMG_SavePNG(s, argv[2]) == 0 ? 0 : 1;
    if (rc) std::fprintf(stderr, "svg_to_png: %s\n", IMG_GetError());
    SDL_FreeSurface(s);
    return rc;
}
