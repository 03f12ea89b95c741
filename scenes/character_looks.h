#pragma once
// The five characters' looks (their colours, their figure, their games in menu order) and the
// picture card of a game framed in its character's colour: the character menus and the
// parents' page show the games the same way.
#include <string>
#include <vector>

#include "platform/sprite.h"

namespace scenes::looks {

struct Look {
    const char* name;
    const char* figure;
    const char* main;
    const char* dark;
    const char* background;
    const char* pattern;
    std::vector<std::string> games;
};

extern const Look kLooks[5];

std::string Lower(std::string s);
// A game's card: the game's picture on cream, framed in the character's colour.
wx::SpritePtr Card(const Look& look, const std::string& game);

}  // namespace scenes::looks
