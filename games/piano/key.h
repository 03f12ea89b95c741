#pragma once
// One key of the piano. A press reaches the controller unless the key is locked; the key
// answers with its press animation, which the playback also runs to light it.
#include "platform/event_system.h"
#include "platform/object.h"
#include "platform/sprite.h"

namespace wx {
class Animator;
class SpriteRenderer;
}  // namespace wx

namespace Piano {

class Controller;

class Key : public wx::Component, public wx::IPointerDownHandler, public wx::IPointerUpHandler {
public:
    static inline wx::Ref<Controller> controller;

    // The key's pictures. The program's keys are one opaque picture each (`outsideImage`) with
    // the light over it (`innerImage`); their frame and shadows are in the backdrop.
    wx::Ref<wx::SpriteRenderer> outsideImage, innerImage, innerShadowImage, frameImage,
        frameShadowImage;
    // Plays "Key_Anim".
    wx::Ref<wx::Animator> anim;
    bool locked = false;

    void Initialize(int newId) { id = newId; }
    int keyId() const { return id; }
    void KeyDown();
    void KeyUp() {}
    void KeyPlayback();
    void SetSprite(const wx::SpritePtr& sprite);

    void OnPointerDown(wx::PointerEventData& e) override;
    void OnPointerUp(wx::PointerEventData& e) override;
    void LateUpdate() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    int id = -1;
    float pressedAlpha = 0.35f;
    bool placed_ = false;
    int presses_ = 0;
};

}  // namespace Piano
