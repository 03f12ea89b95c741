#pragma once
// One cell of the symbol board: its picture, its mark while a stroke runs over it, and the
// fade with which its picture changes between boards. Touches go to the controller.
#include "platform/anim/animation_curve.h"
#include "platform/event_system.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/sprite.h"

namespace wx {
class SpriteRenderer;
}

namespace Crossword {

class Controller;

class Grid : public wx::Component,
             public wx::IPointerDownHandler,
             public wx::IPointerEnterHandler,
             public wx::IPointerUpHandler {
public:
    int id = -1;
    int i = 0, j = 0;
    wx::Ref<wx::SpriteRenderer> shadow;
    wx::Ref<wx::SpriteRenderer> simbol;
    wx::Ref<wx::GameObject> highlight;
    bool first = true;
    bool disabled = false;
    bool marked = false;

    static inline wx::Ref<Controller> controller;
    static constexpr wx::Color GridColor{0, 0, 0, 0};
    static constexpr wx::Color MarkColor{1, 0.85f, 0.4f, 1};

    // Takes `i`, `j`, and the pictures from the object when not set.
    void init(int i, int j);
    // Shows `id`'s picture (none: -1 and null), fading out the old one first.
    void setImage(int id, const wx::SpritePtr& picture);
    void Mark();
    void Clear();

    void OnPointerDown(wx::PointerEventData& e) override;
    void OnPointerEnter(wx::PointerEventData& e) override;
    void OnPointerUp(wx::PointerEventData& e) override;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Change(wx::SpritePtr picture, bool firstPicture);
    wx::Routine FadeIn(float t, bool startPause);
    void Tint(wx::Color c);
    float FadeTime() const;
};

}  // namespace Crossword
