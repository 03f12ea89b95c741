#include "games/memory/card.h"

#include <cmath>
#include <utility>

#include "core/manager_sound.h"
#include "games/memory/controller.h"
#include "platform/inspector.h"
#include "platform/math.h"
#include "platform/renderer.h"
#include "platform/time.h"

namespace Memory {

void Card::SetImage(int newId, int newPos, const wx::SpritePtr& image, Controller* owner) {
    id = newId;
    pos = newPos;
    controller = owner;
    face_ = image ? image->name : std::string();
    if (wx::GameObject* f = front.get()) {
        if (auto* r = f->GetComponent<wx::SpriteRenderer>()) r->sprite = image;
    }
    blocked = false;
    TurnBack();
}

void Card::TurnBack() {
    // A turn still running would go on moving the card after it was laid down.
    StopAllRoutines();
    fliping = false;
    hidden = true;
    SetRotation(0);
    ShowFront(false);
}

void Card::Hide() {
    TurnBack();
    blocked = true;
}

void Card::startFlipBack() {
    StartRoutine(Flip(flipCoverTime, false, nullptr));
}

void Card::OnPointerDown(wx::PointerEventData& /*e*/) {}

void Card::OnPointerUp(wx::PointerEventData& /*e*/) {
    Controller* c = controller.get();
    if (!c || blocked || !hidden || fliping || c->gameFinished) return;
    int cardId = id, cardPos = pos;
    wx::Ref<Controller> owner = c;
    StartRoutine(Flip(flipRevealTime, true, [owner, cardId, cardPos] {
        if (Controller* ctl = owner.get()) ctl->FlipCard(cardId, cardPos);
    }));
}

wx::Routine Card::Flip(float time, bool reveal, std::function<void()> callback) {
    if (reveal) {
        if (Controller* c = controller.get()) ManagerSound::PlayEffect(c->cardFlipSound);
    }
    hidden = !reveal;
    fliping = true;
    float t = 0;
    bool swapped = false;
    while (t < time) {
        SetRotation(reveal ? 180 * t / time : 180 - 180 * t / time);
        if (!swapped && t > time / 2) {
            ShowFront(reveal);
            swapped = true;
        }
        co_await wx::NextFrame{};
        t += wx::Time::deltaTime();
    }
    SetRotation(reveal ? 180 : 0);
    // A turn shorter than a frame never reached its half-way point.
    ShowFront(reveal);
    if (callback) callback();
    fliping = false;
}

void Card::SetRotation(float degrees) {
    rotation_ = degrees;
    // Seen from the front, a turn about the vertical axis narrows the card to a line and
    // widens it again; it rises a little towards the viewer on the way.
    float rad = degrees * wx::kDeg2Rad;
    float width = std::fabs(std::cos(rad));
    float lift = 1 + 0.08f * std::sin(rad);
    for (wx::GameObject* side : {front.get(), back.get()}) {
        if (side) side->transform().localScale = {width * lift, lift};
    }
}

void Card::ShowFront(bool shown) {
    if (wx::GameObject* f = front.get()) f->SetActive(shown);
    if (wx::GameObject* b = back.get()) b->SetActive(!shown);
}

void Card::Inspect(wx::Inspector& ins) const {
    ins.Field("id", id);
    ins.Field("pos", pos);
    ins.Field("face", face_);
    ins.Field("hidden", hidden);
    ins.Field("blocked", blocked);
    ins.Field("fliping", fliping);
    ins.Field("rotation", rotation_);
    ins.Field("flipRevealTime", flipRevealTime);
    ins.Field("flipCoverTime", flipCoverTime);
}

}  // namespace Memory
