#pragma once
// One card of the pairs game. It is dealt by the controller, turns face up when tapped and
// reports back once the turn has finished; the controller decides what happens next.
#include <functional>
#include <string>

#include "platform/event_system.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/sprite.h"

namespace wx {
class Animator;
}

namespace Memory {

class Controller;

class Card : public wx::Component, public wx::IPointerDownHandler, public wx::IPointerUpHandler {
public:
    int id = 0;
    int pos = 0;
    bool hidden = true;
    bool blocked = false;
    wx::Ref<Controller> controller;
    wx::Ref<wx::GameObject> front;
    wx::Ref<wx::GameObject> back;
    wx::Ref<wx::Animator> anim;
    float flipRevealTime = 0.4f;
    float flipCoverTime = 0.2f;
    bool fliping = false;

    // Deals the card face down and in play, showing `image` once it turns.
    void SetImage(int id, int pos, const wx::SpritePtr& image, Controller* controller);
    // Face down at once, unrotated.
    void TurnBack();
    // Face down and out of play.
    void Hide();
    void startFlipBack();

    // A press that began on the card and was released on it.
    // A press that began on the card turns it when it is released, wherever the finger is then.
    void OnPointerDown(wx::PointerEventData& e) override;
    void OnPointerUp(wx::PointerEventData& e) override;

    // Degrees about the card's vertical axis: 0 shows the back, 180 the face.
    float rotation() const { return rotation_; }
    // Name of the picture dealt to the card, so an automation script can pair the cards.
    const std::string& face() const { return face_; }

    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Flip(float time, bool reveal, std::function<void()> callback);
    void SetRotation(float degrees);
    void ShowFront(bool shown);

    float rotation_ = 0;
    std::string face_;
};

}  // namespace Memory
