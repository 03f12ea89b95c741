#pragma once
// The font files the text renderer draws with, each read from disk once and shared by every size
// opened from it. The program's own reduced fonts (built into the resources' "Fonts" folder)
// come first; the system's Andika and NanumGothic, from which they are made, stand in for them
// in a build that has none.
#include <string>

struct SDL_RWops;

namespace wx {

class FontFiles {
public:
    // A reader over the bytes of the face for Hangul text or for any other, regular or bold,
    // for TTF_OpenFontRW to own and close; null when no font file exists at all.
    static SDL_RWops* Open(bool hangul, bool bold);
    // The file that Open reads for that face, or empty.
    static std::string Path(bool hangul, bool bold);
    // Forgets the bytes read (for a test that changes the resource roots).
    static void Clear();
};

}  // namespace wx
