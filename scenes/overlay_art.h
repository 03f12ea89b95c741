#pragma once
// The pictures the overlays (finish screen, side menu, language panel) share: their art folder,
// their ink colour, and a plain picture on the UI that lets the pointer through.
#include <string>

#include "platform/object.h"
#include "platform/sprite.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace scenes::overlays {

inline const char* const kInk = "#3b2e4a";

inline wx::SpritePtr Art(const std::string& name) {
    return wx::Sprite::Load("ui/overlays/" + name + ".svg");
}

inline wx::GameObject* Picture(const char* name, wx::GameObject* parent, const wx::SpritePtr& art,
                               bool preserveAspect = false) {
    wx::GameObject* go = wx::GameObject::Create(name, parent);
    go->AddComponent<wx::RectTransform>();
    auto* img = go->AddComponent<wx::Image>();
    img->sprite = art;
    img->preserveAspect = preserveAspect;
    img->raycastTarget = false;
    return go;
}

}  // namespace scenes::overlays
