#pragma once
// A child's picture: one of the five characters on a tile of one of six colours, as the chooser
// and the parents' page show it, so a child who cannot read finds their own in both.
#include "core/children.h"
#include "platform/object.h"

namespace scenes::children {

struct Colour {
    const char* main;
    const char* dark;
    const char* light;
};
extern const Colour kColours[Children::kColours];

// The tile (with the character in it, breathing) as a child of `parent`, `size` pixels wide.
// It takes the pointer; the caller adds the button.
wx::GameObject* Picture(const char* name, wx::GameObject* parent, int figure, int colour,
                        float size);

}  // namespace scenes::children
