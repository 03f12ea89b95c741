// The narrations rendered at build time: one folder per language, all with the same clips.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/audio_clip.h"

namespace wx {
namespace {

const char* const kLanguages[] = {"es", "en", "de", "fr", "pt", "la", "ru", "it", "ko"};

std::vector<std::string> Names(const std::vector<AudioClipPtr>& clips) {
    std::vector<std::string> n;
    for (auto& c : clips) n.push_back(c->name());
    return n;
}

TEST(Narrations, EveryLanguageHasTheSameSpokenClips) {
    const std::filesystem::path root = std::filesystem::path(WHEELIX_RESOURCES_DIR) / "Narrations";
    auto reference = Names(AudioClip::LoadFolder((root / "es").string()));
    ASSERT_FALSE(reference.empty());
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        auto clips = AudioClip::LoadFolder((root / code).string());
        EXPECT_EQ(Names(clips), reference);
        for (auto& c : clips) {
            // Spoken words: longer than a blip, shorter than a speech.
            EXPECT_GT(c->length(), 0.25) << c->name();
            EXPECT_LT(c->length(), 10.0) << c->name();
            EXPECT_GT(c->Peak(), 0.05f) << c->name();
        }
    }
    // Only the nine languages live there.
    int folders = 0;
    for (auto& e : std::filesystem::directory_iterator(root)) folders += e.is_directory();
    EXPECT_EQ(folders, 9);
}

}  // namespace
}  // namespace wx
