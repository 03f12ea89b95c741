// The fonts are cut down at build time to the characters the program shows: a character of a
// narration or screen text, in any of the nine languages, or of a typed name, that the cut
// left out would be drawn as an empty box.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/sdl/font_files.h"

namespace wx {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Code points of UTF-8 text; a broken sequence is skipped.
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xAC00 && c <= 0xD7AF);
}

// What each face must draw: a line with Hangul is drawn whole in the Hangul face, any other in
// the reading face.
struct Needs {
    std::set<char32_t> reader, hangul;
    void AddLine(const std::string& line) {
        auto cps = CodePoints(line);
        bool korean = false;
        for (char32_t c : cps) korean = korean || IsHangul(c);
        for (char32_t c : cps)
            if (c >= 0x20) (korean ? hangul : reader).insert(c);
    }
    void AddFile(const fs::path& p) {
        std::istringstream in(ReadFile(p));
        for (std::string line; std::getline(in, line);) AddLine(line);
    }
};

Needs ProgramTexts() {
    Needs needs;
    const fs::path src = WHEELIX_SOURCE_DIR;
    for (const char* dir : {"assets", "games", "localization", "menus", "scenes", "links"}) {
        for (auto it = fs::recursive_directory_iterator(src / dir);
             it != fs::recursive_directory_iterator(); ++it) {
            if (it->is_directory() && it->path().filename() == "tests") {
                it.disable_recursion_pending();
                continue;
            }
            const std::string ext = it->path().extension().string();
            if (ext == ".json" || ext == ".cpp" || ext == ".h") needs.AddFile(it->path());
        }
    }
    // A child's typed name: ASCII, Latin-1, Latin Extended-A and basic Cyrillic.
    for (char32_t c = 0x20; c < 0x7F; ++c) needs.reader.insert(c);
    for (char32_t c = 0xA0; c < 0x180; ++c)
        if (c != 0x149) needs.reader.insert(c);  // a deprecated letter Andika never had
    for (char32_t c = 0x400; c < 0x460; ++c) needs.reader.insert(c);
    // A Korean name, typed in the Hangul face: the jamo as they are typed, and syllables of the
    // names most often given, none of which a text of the program uses.
    for (char32_t c = 0x3131; c < 0x318F; ++c) needs.hangul.insert(c);
    for (char32_t c : CodePoints("서연민준지우하은도윤예린수아시현유진채원주건서진태희솔빈혁"))
        needs.hangul.insert(c);
    return needs;
}

class FontCoverage : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoots({WHEELIX_RESOURCES_DIR});
        FontFiles::Clear();
        if (!fs::exists(fs::path(WHEELIX_RESOURCES_DIR) / "Fonts"))
            GTEST_SKIP() << "built without fontTools: the system's fonts are used whole";
        ASSERT_EQ(TTF_Init(), 0);
    }
    void TearDown() override {
        FontFiles::Clear();
        TTF_Quit();
    }
};

TEST_F(FontCoverage, EveryCharacterTheProgramCanShowIsInItsFonts) {
    const Needs needs = ProgramTexts();
    ASSERT_GT(needs.hangul.size(), 100u) << "the Korean texts were found";
    struct Face {
        bool hangul, bold;
        const std::set<char32_t>* chars;
        const char* family;
    };
    for (const Face& f : {Face{false, false, &needs.reader, "Wheelix Reader"},
                          Face{false, true, &needs.reader, "Wheelix Reader"},
                          Face{true, false, &needs.hangul, "Wheelix Hangul"},
                          Face{true, true, &needs.hangul, "Wheelix Hangul"}}) {
        const std::string path = FontFiles::Path(f.hangul, f.bold);
        SCOPED_TRACE(path);
        EXPECT_EQ(path.rfind(WHEELIX_RESOURCES_DIR, 0), 0u) << "the program's own font";
        TTF_Font* font = TTF_OpenFontRW(FontFiles::Open(f.hangul, f.bold), 1, 24);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        // Renamed, as the fonts' licence asks of a modified font.
        EXPECT_STREQ(TTF_FontFaceFamilyName(font), f.family);
        std::string missing;
        for (char32_t c : *f.chars) {
            if (c == 0xAD || (c >= 0x7F && c < 0xA0)) continue;  // never drawn
            if (!TTF_GlyphIsProvided32(font, c)) {
                char u[16];
                std::snprintf(u, sizeof u, " U+%04X", static_cast<unsigned>(c));
                missing += u;
            }
        }
        EXPECT_EQ(missing, "") << "characters without a glyph";
        TTF_CloseFont(font);
    }
}

}  // namespace
}  // namespace wx
