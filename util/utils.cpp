/*
 * Stateless helpers for index arrays, random vectors and the scene tree. ShuffledIndexArray fills
 * its array through IndexedArray and then permutes it with ShuffleArray. The tree helpers differ
 * in reach: CheckActiveHerarchy climbs through the parents, GetLastActive looks at direct children
 * only, and ChangeLayerRecursive covers the whole subtree.
 */
#include "util/utils.h"

#include <memory>

#include "platform/camera.h"
#include "platform/object.h"
#include "platform/ui/rect_transform.h"

namespace Quillon {

std::vector<int> Utils::IndexedArray(int length) {
    // A negative length gives an empty array instead of a huge unsigned size.
    std::vector<int> out(length > 0 ? length : 0);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int>(i);
    return out;
}

std::vector<int> Utils::ShuffledIndexArray(int length) {
    std::vector<int> out = IndexedArray(length);
    ShuffleArray(out);
    return out;
}

std::vector<wx::Color> Utils::ColoredArray(wx::Color color, int length) {
    return PopulatedArray(length, color);
}

Vector3 Utils::RandomVector3Unsigned(float range) {
    Vector3 v;
    v.x = wx::Random::Range(0.0f, range);
    v.y = wx::Random::Range(0.0f, range);
    v.z = wx::Random::Range(0.0f, range);
    return v;
}

// Flag 0 fills three axes and flag 1 leaves z at 0; any other flag returns the zero vector.
Vector3 Utils::RandomVector3(float range, int flag) {
    Vector3 v;
    if (flag == 0) {
        v.x = wx::Random::Range(-range, range);
        v.y = wx::Random::Range(-range, range);
        v.z = wx::Random::Range(-range, range);
    } else if (flag == 1) {
        v.x = wx::Random::Range(-range, range);
        v.y = wx::Random::Range(-range, range);
    }
    return v;
}

// The integer draw gives whole-number coordinates.
wx::Vec2 Utils::RandomVector2(int range) {
    float x = static_cast<float>(wx::Random::Range(0, range));
    float y = static_cast<float>(wx::Random::Range(0, range));
    return {x, y};
}

wx::Vec2 Utils::UI2world(const wx::RectTransform& rt) {
    // A screen canvas lays its objects out in screen pixels, so the rectangle's centre taken
    // to world space is already a screen point.
    wx::Vec2 screen = rt.transform().TransformPoint(rt.rect().center());
    wx::Camera* cam = wx::Camera::main();
    // Without a main camera the screen point is returned unconverted.
    return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

wx::SpritePtr Utils::GetSubtexture(const wx::Sprite& sprite) {
    return sprite.CopyArea();
}

bool Utils::CheckActiveHerarchy(const wx::Transform* transform) {
    // The walk ends at the node that has no parent, whose own flag is not read; null gives true.
    for (const wx::Transform* t = transform; t && t->parent(); t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}

wx::Transform* Utils::GetLastActive(const wx::Transform* parent) {
    if (!parent) return nullptr;
    // Searches backwards, so the highest-index active child is found first.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        if (parent->GetChildObject(i)->activeSelf()) return parent->GetChild(i);
    return nullptr;
}

void Utils::ChangeLayerRecursive(wx::GameObject* object, int layer) {
    if (!object) return;
    // Inactive children get the layer too, as no active flag is checked.
    object->layer = layer;
    for (const auto& child : object->transform().children())
        ChangeLayerRecursive(child.get(), layer);
}

}  // namespace Quillon
