/*
 * Picks a font file by script and weight and gives SDL a reader over its bytes. Open keeps those
 * bytes in one process-wide map keyed by path. Readers point into that map, so fonts opened from
 * them must be closed before Clear.
 */
#include "platform/sdl/font_files.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>

#include "platform/resources.h"

namespace wx {

namespace {

std::map<std::string, std::string>& Bytes() {
    static std::map<std::string, std::string> bytes;
    return bytes;
}

std::string FirstExisting(std::initializer_list<const char*> paths) {
    // With an error code passed in, a path that cannot be checked counts as missing instead of
    // throwing.
    std::error_code ec;
    for (const char* p : paths)
        if (std::filesystem::exists(p, ec)) return p;
    return {};
}

}  // namespace

std::string FontFiles::Path(bool hangul, bool bold) {
    // Andika is drawn for beginning readers; it has no Hangul, which NanumGothic brings.
    std::string own =
        Resources::Find(std::string("Fonts/") + (hangul ? "WheelixHangul-" : "WheelixReader-") +
                        (bold ? "Bold.ttf" : "Regular.ttf"));
    if (!own.empty()) return own;
    // A missing bold file falls back to the regular one: Path(false, true) tries Andika-Bold,
    // Andika-Regular, then DejaVuSans.
    return hangul ? FirstExisting({bold ? "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"
                                        : "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
                                   "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"})
                  : FirstExisting({bold ? "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"
                                        : "/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
                                   "/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
}

SDL_RWops* FontFiles::Open(bool hangul, bool bold) {
    const std::string path = Path(hangul, bold);
    if (path.empty()) return nullptr;
    auto& bytes = Bytes();
    auto it = bytes.find(path);
    if (it == bytes.end()) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        // A failed or empty read is not stored, so the next call tries the disk again.
        if (!in || ss.str().empty()) return nullptr;
        it = bytes.emplace(path, ss.str()).first;
    }
    // SDL reads these bytes in place; map entries stay put when other fonts are added.
    return SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
}

void FontFiles::Clear() {
    Bytes().clear();
}

}  // namespace wx
