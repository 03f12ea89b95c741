#pragma once
// One picture of the more-apps button's cycle, from the button feed.
#include <string>

#include "platform/sprite.h"

struct ButtonApp {
    std::string id;
    std::string imagesrc;
    wx::SpritePtr sprite;
};
