// "Who is playing?": the children's pictures on a sky over a meadow, big and in one or two
// rows, the child who played last first and ringed, each name under its picture.
#include <string>
#include <vector>

#include "core/children.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "localization/autotranslated_text.h"
#include "menus/children_chooser.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/child_picture.h"
#include "scenes/children_texts.h"
#include "scenes/overlay_art.h"
#include "scenes/scenes.h"

using namespace wx;

namespace {

// The hills are ellipses centred below the picture's bottom edge at 750, so only their tops show:
// the left one begins at 820 - 190 = 630, the right one at 840 - 200 = 640.
const char* kBackdrop =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1334" height="750" preserveAspectRatio="none">
<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fd0ff"/><stop offset="1" stop-color="#e3f4ff"/></linearGradient></defs>
<rect width="1334" height="750" fill="url(#s)"/>
<ellipse cx="250" cy="820" rx="620" ry="190" fill="#8fd47a"/>
<ellipse cx="1100" cy="840" rx="640" ry="200" fill="#7cc866"/>
<g fill="#ffffff" opacity="0.85"><ellipse cx="170" cy="120" rx="90" ry="34"/><ellipse cx="220" cy="100" rx="60" ry="36"/>
<ellipse cx="1160" cy="90" rx="100" ry="36"/><ellipse cx="1110" cy="72" rx="58" ry="34"/></g></svg>)svg";

// The ring round the child who played last.
const char* kRing = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="280" height="290">
<rect x="8" y="8" width="264" height="274" rx="70" fill="none" stroke="#ffd23f" stroke-width="14"/>
<rect x="8" y="8" width="264" height="274" rx="70" fill="none" stroke="#3b2e4a" stroke-width="3" opacity="0.5"/></svg>)svg";

// Sets up the camera and the canvas, then the chooser, and last one slot for each child. The
// chooser has to exist before the loop, because each picture's button calls back into it and each
// slot adds an entry to its choices.
void Build(Scene) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->AddComponent<Camera>();
    Wallet::Create();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>()->matchWidthOrHeight = 1;
    GameObject* back = GameObject::Create("Backdrop", canvas);
    back->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, -8, -8, -8, -8);
    auto* bi = back->AddComponent<Image>();
    bi->sprite = Sprite::FromSvg("children_backdrop", kBackdrop);
    // The backdrop covers the whole canvas, so it is kept from catching the pointer.
    bi->raycastTarget = false;

    GameObject* title = GameObject::Create("Question", canvas);
    title->AddComponent<RectTransform>()->Set({0.5f, 1}, {0, -70}, {1000, 100});
    auto* t = title->AddComponent<Text>();
    t->fontSize = 64;
    t->bold = true;
    t->bestFit = true;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::Hex(scenes::overlays::kInk);
    // Entry 1 is the "en" one, so the table must keep English second for this starting text; the
    // whole table goes to the AutotranslatedText.
    t->text = scenes::children::kWhoIsPlaying[1].Text;
    title->AddComponent<AutotranslatedText>()->translations = scenes::children::kWhoIsPlaying;

    GameObject* host = GameObject::Create("Children");
    auto* chooser = host->AddComponent<Menu::ChildrenChooser>();
    chooser->question = ManagerSound::NarrationKey("who_is_playing");
    chooser->BackgroundClip = ProgramSounds::MenuMusic();
    chooser->chosenSound = ProgramSounds::LoadShared().scorePointsSound;

    const std::vector<int> order = Children::ChoiceOrder();
    const int n = static_cast<int>(order.size());
    // Up to three in a row; four make two rows of two.
    const int perRow = n <= 3 ? n : (n == 4 ? 2 : 3);
    // Rounds up so that a part-filled last row counts: five children at three a row give (5 + 2) /
    // 3 = 2.
    const int rows = (n + perRow - 1) / perRow;
    const float size = rows == 1 ? 280 : 210;
    const float stepX = size + (rows == 1 ? 110 : 80);
    // A picture is 250/240 as tall as it is wide, and the extra 70 leaves room for the name: 210
    // gives 218.75 + 70 = 288.75.
    const float stepY = size * 250 / 240 + 70;
    // Two rows are centred on -20: the first at -20 + 144.375 = 124.375, the second one step lower
    // at -164.375.
    const float top = rows == 1 ? -40 : -20 + stepY / 2;
    GameObject* grid = GameObject::Create("Pictures", canvas);
    grid->AddComponent<RectTransform>()->Stretch();
    for (int i = 0; i < n; ++i) {
        // A number with no child behind it is skipped while i still moves on, so its place stays
        // empty and the others keep theirs.
        const Children::Child* child = Children::Find(order[i]);
        if (!child) continue;
        const int row = i / perRow;
        // The last row holds only what is left over and is centred by its own count: with five
        // children it has 5 - 3 = 2.
        const int inRow = row == rows - 1 ? n - row * perRow : perRow;
        const int col = i % perRow;
        // With a step of 290, a row of three sits at -290, 0 and 290, and a row of two at -145 and
        // 145.
        const float x = (col - (inRow - 1) / 2.0f) * stepX;
        const float y = top - row * stepY;
        const std::string name = "Child" + std::to_string(child->number);
        GameObject* slot = GameObject::Create(name, grid);
        slot->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {x, y}, {size, size + 60});
        // A lone child gets no ring, having nobody to be told apart from. The ring is created
        // before the picture so that it is drawn under it.
        if (i == 0 && n > 1) {
            GameObject* ring =
                scenes::overlays::Picture("Ring", slot, Sprite::FromSvg("children_ring", kRing));
            ring->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0, 30},
                                                     {size * 1.17f, size * 1.21f});
        }
        GameObject* pic =
            scenes::children::Picture("Picture", slot, child->figure, child->colour, size);
        pic->GetComponent<RectTransform>()->Set({0.5f, 1}, {0, 0}, {size, size * 250 / 240},
                                                {0.5f, 1});
        // The button and the chooser hang from separate objects, so the button keeps a Ref and
        // checks it on each tap. The number is copied so that the tap does not depend on the child
        // pointer found in this loop.
        Ref<Menu::ChildrenChooser> ref(chooser);
        const int number = child->number;
        pic->AddComponent<Button>()->onClick.Add([ref, number] {
            if (Menu::ChildrenChooser* c = ref.get()) c->ChooseCallback(number);
        });
        chooser->choices.push_back({number, pic->GetComponent<RectTransform>()});
        if (!child->name.empty()) {
            GameObject* label = GameObject::Create("Name", slot);
            label->AddComponent<RectTransform>()->Set({0.5f, 0}, {0, -6}, {size + 60, 58},
                                                      {0.5f, 0});
            auto* lt = label->AddComponent<Text>();
            lt->text = child->name;
            lt->fontSize = rows == 1 ? 46 : 38;
            lt->bold = true;
            lt->bestFit = true;
            // The name stays on one line, in a box 60 wider than the picture; in a single row that
            // is 340 within a step of 390, so neighbouring names do not meet.
            lt->wrap = false;
            lt->alignment = TextAnchor::MiddleCenter;
            lt->color = Color::Hex(scenes::overlays::kInk);
            lt->raycastTarget = false;
        }
    }
}

}  // namespace

namespace scenes {

void RegisterChildren() {
    SceneManager::Register("Children", Build);
}

}  // namespace scenes
