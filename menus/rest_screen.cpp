/*
 * Keeps a rest screen up until the parental gate is passed. Start quiets the game and takes the
 * back key, LateUpdate holds the figure's sleeping face, and CallbackParents is the way out: it
 * grants more play time and destroys the screen.
 */
#include "menus/rest_screen.h"

#include "core/back_key.h"
#include "core/main.h"
#include "core/manager_sound.h"
#include "core/play_time.h"
#include "links/parental_control.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/inspector.h"
#include "platform/log.h"

namespace Menu {

void RestScreen::Start() {
    wx::Debug::Log("RestScreen: shown");
    ManagerSound::StopType(ManagerSound::TYPE_BACKGROUND);
    ManagerSound::StopType(ManagerSound::TYPE_NARRATION);
    if (narration) ManagerSound::PlayNarration(narration);
    if (wx::SkeletonGraphic* f = figure.get()) f->animationState().SetAnimation(0, "idle", true);
    HoldBackKey();
}

void RestScreen::HoldBackKey() {
    // The back key cannot take the child past the rest: each press is taken, and the rest
    // stays the topmost panel for the next one.
    backKey_ = BackKey::Opened([this] { HoldBackKey(); });
}

// Applied every frame rather than once in Start, so that attachments set by the idle animation do
// not stay.
void RestScreen::LateUpdate() {
    wx::SkeletonGraphic* f = figure.get();
    if (!f || !f->skeletonData) return;
    auto& slots = f->skeleton().slots();
    // The names are in the data and the attachments on the live slots; both lists are matched by
    // index.
    const auto& data = f->skeletonData->slots;
    for (size_t i = 0; i < slots.size() && i < data.size(); ++i) {
        if (data[i].name == "eyes") slots[i].attachment = data[i].FindAttachment("eyes_closed");
        if (data[i].name == "mouth") slots[i].attachment = data[i].FindAttachment("mouth_o");
    }
}

void RestScreen::OnDestroy() {
    BackKey::Closed(backKey_);
}

void RestScreen::CallbackParents() {
    if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->clickButtonMenu);
    // The callback holds its own reference to the root and does not use this component, so it can
    // run after the component is gone. Without a screen set, the component's own object is the
    // root.
    wx::Ref<wx::GameObject> root = screen ? screen : wx::Ref<wx::GameObject>(gameObject());
    ParentalControl::Open([root] {
        PlayTime::Grant();
        ManagerSound::StopType(ManagerSound::TYPE_NARRATION);
        if (wx::GameObject* r = root.get()) wx::Destroy(r);
    });
}

void RestScreen::Inspect(wx::Inspector& ins) const {
    ins.Field("played", PlayTime::Played());
}

}  // namespace Menu
