// The curtain scene: a canvas above every other one holding two red drapes. It is laid over the
// current screen by Transition::Load and removes itself once the next screen is showing.
#include <string>

#include "core/transition.h"
#include "core/transition_curtain.h"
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

// A velvet drape: shaded folds, a gold trim on its inner edge and a gold hem.
std::string Drape(bool trimOnRight) {
    std::string folds;
    for (int i = 0; i < 10; ++i)
        folds += "<rect x=\"" + std::to_string(i * 72) +
                 "\" y=\"0\" width=\"72\" height=\"800\" fill=\"url(#fold)\"/>";
    std::string trimX = trimOnRight ? "688" : "0";
    std::string tasselX = trimOnRight ? "660" : "60";
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="720" height="800">
<defs><linearGradient id="fold" x1="0%" y1="0%" x2="100%" y2="0%">
<stop offset="0%" stop-color="#8e1b2a"/><stop offset="45%" stop-color="#e0484f"/>
<stop offset="55%" stop-color="#d63c45"/><stop offset="100%" stop-color="#8e1b2a"/></linearGradient>
<linearGradient id="gold" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0%" stop-color="#ffe08a"/><stop offset="100%" stop-color="#e0a526"/></linearGradient></defs>
)svg" + folds +
           R"svg(
<rect x=")svg" +
           trimX + R"svg(" y="0" width="32" height="800" fill="url(#gold)"/>
<rect x="0" y="740" width="720" height="60" fill="url(#gold)"/>
<path d="M0 740 Q 36 770 72 740 T 144 740 T 216 740 T 288 740 T 360 740 T 432 740 T 504 740 T 576 740 T 648 740 T 720 740" fill="none" stroke="#b57d12" stroke-width="6"/>
<circle cx=")svg" +
           tasselX + R"svg(" cy="420" r="26" fill="url(#gold)" stroke="#b57d12" stroke-width="5"/>
<path d="M)svg" +
           tasselX +
           R"svg( 446 l -18 70 h 36 Z" fill="#e8b23a" stroke="#b57d12" stroke-width="4" stroke-linejoin="round"/>
</svg>)svg";
}

GameObject* Panel(const char* name, GameObject* parent, bool left) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // Each drape covers its half of the screen and a little of the other, with bleed above
    // and below for screens taller than the reference.
    if (left) {
        rt->Stretch({0, 0}, {0.5f, 1}, 0, -30, -16, -30);
    } else {
        rt->Stretch({0.5f, 0}, {1, 1}, -16, -30, 0, -30);
    }
    auto* img = go->AddComponent<Image>();
    img->sprite = Sprite::FromSvg(left ? "curtain_left" : "curtain_right", Drape(left));
    img->raycastTarget = false;
    return go;
}

void Build(Scene) {
    GameObject* root = GameObject::Create("Transition");
    root->AddComponent<Canvas>()->sortingOrder = kCurtainOrder;
    auto* curtain = root->AddComponent<TransitionCurtain>();
    curtain->color = Color::Clear();
    curtain->left = Panel("Left", root, true)->GetComponent<RectTransform>();
    curtain->right = Panel("Right", root, false)->GetComponent<RectTransform>();
    root->AddComponent<Transition>()->spine = curtain;
}

}  // namespace

namespace scenes {

void RegisterTransition() {
    SceneManager::Register("Transition", Build);
}

}  // namespace scenes
