#pragma once
// Pictures for frame animations in tests: `n` small blank sprites named prefix0, prefix1 ...,
// told apart by their names.
#include <string>
#include <vector>

#include "platform/sprite.h"

namespace wxtest {

inline std::vector<wx::SpritePtr> BlankFrames(const std::string& prefix, int n) {
    std::vector<wx::SpritePtr> out;
    for (int i = 0; i < n; ++i)
        out.push_back(wx::Sprite::FromSvg(
            prefix + std::to_string(i),
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)"));
    return out;
}

}  // namespace wxtest
