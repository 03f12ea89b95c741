#pragma once
// One button of the language panel: the language it chooses, its name in that language, and
// a mark on the language already in use.
#include <string>

#include "platform/object.h"

namespace wx {
class Text;
}

namespace Menu {

class LenguageButton : public wx::Component {
public:
    std::string code;
    // Shows the language's own name when set.
    wx::Ref<wx::Text> label;
    // Shown only on the button of the current language.
    wx::Ref<wx::GameObject> currentMark;

    void Start() override;
    void Inspect(wx::Inspector& ins) const override;
};

}  // namespace Menu
