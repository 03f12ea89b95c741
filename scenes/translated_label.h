#pragma once
// A label on the UI in the ink colour that follows the language: it shows the English text
// until the translated texts take over. Without texts it is a plain label for the caller to fill.
#include <vector>

#include "localization/autotranslated_text.h"
#include "localization/translation.h"
#include "platform/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/overlay_art.h"

namespace scenes {

inline wx::Text* TranslatedLabel(wx::GameObject* parent, const char* name,
                                 const std::vector<TextTranslation>& texts, float size,
                                 wx::TextAnchor align, bool bold) {
    wx::GameObject* go = wx::GameObject::Create(name, parent);
    go->AddComponent<wx::RectTransform>()->Stretch();
    auto* t = go->AddComponent<wx::Text>();
    t->text = texts.size() > 1 ? texts[1].Text : "";
    t->fontSize = size;
    t->bold = bold;
    t->bestFit = true;
    t->alignment = align;
    t->color = wx::Color::Hex(overlays::kInk);
    if (!texts.empty()) go->AddComponent<AutotranslatedText>()->translations = texts;
    return t;
}

}  // namespace scenes
