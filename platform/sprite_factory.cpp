/*
 * Builds a drawable object in two steps: the object is created under its parent and placed, then
 * the shared helper attaches a renderer and hands it the sprite reference, the size and the
 * sorting order.
 */
#include "platform/sprite_factory.h"

#include <utility>

#include "platform/object.h"
#include "platform/renderer.h"

namespace wx {

SpriteRenderer* AddSprite(GameObject* go, SpritePtr sprite, Vec2 size, int sortingOrder) {
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->size = size;
    r->sortingOrder = sortingOrder;
    return r;
}

GameObject* CreateSpriteObject(const std::string& name, SpritePtr sprite, GameObject* parent,
                               Vec2 localPosition, Vec2 size, int sortingOrder) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().localPosition = localPosition;
    AddSprite(go, std::move(sprite), size, sortingOrder);
    return go;
}

}  // namespace wx
