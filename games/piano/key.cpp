#include "games/piano/key.h"

#include "games/piano/controller.h"
#include "platform/anim/animator.h"
#include "platform/camera.h"
#include "platform/inspector.h"
#include "platform/renderer.h"

namespace Piano {

void Key::KeyDown() {
    if (locked) return;
    KeyPlayback();
    ++presses_;
    if (Controller* c = controller.get()) c->KeyPressed(id);
}

void Key::KeyPlayback() {
    // From the start every time: a key struck again while still lit shows the new strike.
    if (wx::Animator* a = anim.get()) a->Play("Key_Anim", -1, 0);
}

void Key::SetSprite(const wx::SpritePtr& sprite) {
    if (wx::SpriteRenderer* r = outsideImage.get()) r->sprite = sprite;
}

void Key::OnPointerDown(wx::PointerEventData& e) {
    if (Controller* c = controller.get()) {
        if (wx::Camera* cam = wx::Camera::main())
            c->SetPressPoint(cam->ScreenToWorldPoint(e.position));
    }
    KeyDown();
}

void Key::OnPointerUp(wx::PointerEventData& /*e*/) {
    KeyUp();
}

void Key::LateUpdate() {
    // An unlit light would still be blended over the key every frame.
    if (wx::SpriteRenderer* glow = innerImage.get()) {
        bool shows = glow->color.a > 0.004f;
        if (glow->enabled() != shows) glow->SetEnabled(shows);
    }
    // The notes fall in the column of the key: it tells the controller where it stands once
    // the scene has been laid out.
    if (placed_) return;
    Controller* c = controller.get();
    if (!c || id < 0 || id >= static_cast<int>(c->keyPositions.size())) return;
    c->keyPositions[id] = transform().position();
    placed_ = true;
}

void Key::Inspect(wx::Inspector& ins) const {
    ins.Field("id", id);
    ins.Field("locked", locked);
    ins.Field("presses", presses_);
    ins.Field("lit", anim && anim->IsInState("Key_Anim") && !anim->stateEnded());
}

}  // namespace Piano
