#pragma once
// The (language code, content) pairs a translated element carries, and how one is picked.
#include <string>
#include <vector>

#include "platform/sprite.h"

struct TextTranslation {
    std::string Language;
    std::string Text;
};

struct ImageTranslation {
    std::string Language;
    wx::SpritePtr sprite;
};

// The first entry whose code is exactly `code`, or null.
template <class Entry>
const Entry* FindTranslation(const std::vector<Entry>& translations, const std::string& code) {
    for (const Entry& e : translations)
        if (e.Language == code) return &e;
    return nullptr;
}
