// Rasterises the program's SVG icon to the PNG sizes desktops look for, at build time.
//   render_icon ICON.svg OUT_DIR SIZE...
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Loads the SVG afresh for each size, so every icon is drawn at its own resolution rather than
// scaled from another. A size that fails is reported and counted while the rest go on, and the
// exit code is then 1.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_icon ICON.svg OUT_DIR SIZE...\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (IMG_Init(IMG_INIT_PNG) == 0) std::fprintf(stderr, "render_icon: %s\n", IMG_GetError());
    int failed = 0;
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
        SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
        // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not the load
        // worked.
        if (rw) SDL_RWclose(rw);
        // The size goes into the name as typed: 48 gives wheelix-48.png.
        const std::string out = std::string(argv[2]) + "/wheelix-" + argv[i] + ".png";
        if (!s || IMG_SavePNG(s, out.c_str()) != 0) {
            std::fprintf(stderr, "render_icon: %s at %d: %s\n", argv[1], size, IMG_GetError());
            ++failed;
        }
        if (s) SDL_FreeSurface(s);
    }
    IMG_Quit();
    return failed ? 1 : 0;
}
