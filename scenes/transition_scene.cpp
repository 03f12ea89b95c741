// The curtain scene: a canvas above every other one holding the curtain figure. It is laid over the
// current screen by Transition::Load and removes itself once the next screen is showing.
#include <string>

#include "core/transition.h"
#include "platform/anim/skeleton_data.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scenes.h"

using namespace wx;

namespace {

// Above anything a screen or overlay puts up.
constexpr int kCurtainOrder = 30000;

void Build(Scene) {
    GameObject* root = GameObject::Create("Transition");
    root->AddComponent<Canvas>()->sortingOrder = kCurtainOrder;
    // The curtain figure covers the whole screen when closed; a clear image under it takes
    // every press while the curtain is there, so nothing can be tapped mid-change.
    GameObject* curtain = GameObject::Create("Curtain", root);
    curtain->AddComponent<RectTransform>()->Stretch();
    auto* blocker = curtain->AddComponent<Image>();
    blocker->color = Color::Clear();
    auto* spine = curtain->AddComponent<SkeletonGraphic>();
    spine->raycastTarget = false;
    spine->skeletonData = SkeletonData::Figure("transition");
    spine->fit = SkeletonGraphic::Fit::Cover;
    root->AddComponent<Transition>()->spine = spine;
}

}  // namespace

namespace scenes {

void RegisterTransition() {
    SceneManager::Register("Transition", Build);
}

}  // namespace scenes
