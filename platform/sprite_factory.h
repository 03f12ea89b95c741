#pragma once
// The sprite object every scene builds: a named object at a local position under a parent,
// drawing one picture at a world size and sorting order.
#include <string>

#include "platform/math.h"
#include "platform/sprite.h"

namespace wx {

class GameObject;
class SpriteRenderer;

// A size of zero draws the sprite at its own size.
GameObject* CreateSpriteObject(const std::string& name, SpritePtr sprite, GameObject* parent,
                               Vec2 localPosition, Vec2 size = {0, 0}, int sortingOrder = 0);
// The same renderer on an object that already exists.
SpriteRenderer* AddSprite(GameObject* go, SpritePtr sprite, Vec2 size = {0, 0},
                          int sortingOrder = 0);

}  // namespace wx
