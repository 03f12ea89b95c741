#pragma once
// A button that, while `wanted` says so, acts only after a press held for `holdSeconds`: a ring
// around it fills as it is held and empties when the finger lifts early. A child's quick tap
// does nothing; a parent's deliberate hold goes through.
#include <functional>

#include "platform/event_system.h"
#include "platform/object.h"

namespace wx {
class Image;
}

namespace Menu {

class HoldRing : public wx::Component,
                 public wx::IPointerDownHandler,
                 public wx::IPointerUpHandler,
                 public wx::IPointerExitHandler {
public:
    float holdSeconds = 1;
    // The ring (a radially filled picture), empty until a hold starts.
    wx::Ref<wx::Image> ring;
    // Whether a hold is needed now; a plain tap does the job otherwise.
    std::function<bool()> wanted;
    // Runs once when a hold reaches holdSeconds.
    std::function<void()> onHeld;

    bool holding() const { return holding_; }
    float progress() const { return held_ / holdSeconds; }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(wx::PointerEventData& e) override;
    void OnPointerUp(wx::PointerEventData& e) override;
    void OnPointerExit(wx::PointerEventData& e) override;
    void Inspect(wx::Inspector& ins) const override;

private:
    void Release();
    void ShowRing(float fill);

    bool holding_ = false;
    float held_ = 0;
};

}  // namespace Menu
