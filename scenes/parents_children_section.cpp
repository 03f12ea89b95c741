/*
 * Builds the widgets for adding, picking, naming, recolouring and removing children, and wires
 * them to one Menu::ParentsChildren. ChildrenSection creates that manager first, then lays out the
 * row of slots, the figure and colour buttons, the name field and the confirmation. The parts are
 * stored in the manager's fields as they are made, and the taps come back to its callbacks, with
 * the loop's index where there are several alike. The vectors and the callbacks therefore share
 * one order, which has to be kept. The helpers before it make boxes, SVG blocks, labels, taps and
 * rings.
 */
#include "scenes/parents_children_section.h"

#include <string>

#include "core/children.h"
#include "localization/autotranslated_text.h"
#include "menus/parents_children.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "scenes/character_looks.h"
#include "scenes/child_picture.h"
#include "scenes/children_texts.h"
#include "scenes/overlay_art.h"
#include "scenes/parents_texts.h"
#include "scenes/translated_label.h"

using namespace wx;

namespace scenes::parents {

namespace {

namespace kids = scenes::children;
using scenes::overlays::kInk;

// Places the new object by its top left corner unless another pivot is given. With the anchor {0,
// 1} positions count from the parent's top left, so a y of -28 lies 28 below the top edge.
GameObject* Box(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                Vec2 pivot = {0, 1}) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Set(anchor, pos, size, pivot);
    return go;
}

// Writes the block as SVG text, the face over the base. Both are h - 14 tall but the base starts 6
// lower, so it shows as a lip: at 110 by 114 the face spans y 4 to 104 and the base 10 to 110. A
// null base leaves the lip out, as for the rings and the name field.
SpritePtr Rounded(const std::string& name, int w, int h, const char* fill, const char* base, int r,
                  const char* stroke = kInk, int strokeWidth = 5) {
    const std::string W = std::to_string(w), H = std::to_string(h);
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + W + "\" height=\"" + H + "\">";
    if (base)
        svg += "<rect x=\"4\" y=\"10\" width=\"" + std::to_string(w - 8) + "\" height=\"" +
               std::to_string(h - 14) + "\" rx=\"" + std::to_string(r) + "\" fill=\"" + base +
               "\"/>";
    svg += "<rect x=\"4\" y=\"4\" width=\"" + std::to_string(w - 8) + "\" height=\"" +
           std::to_string(h - 14) + "\" rx=\"" + std::to_string(r) + "\" fill=\"" + fill +
           "\" stroke=\"" + stroke + "\" stroke-width=\"" + std::to_string(strokeWidth) +
           "\"/></svg>";
    // The name says nothing of size or colour, so each different picture needs its own. The prefix
    // keeps "yes" or "confirm" here apart from the page's blocks of the same names.
    return Sprite::FromSvg("parents_children_" + name, svg);
}

// An empty list is passed where the words come from elsewhere, as for a child's name or the plus
// sign. Raycast is off so that the label does not take the tap meant for the button under it.
Text* Words(GameObject* parent, const kids::Texts& texts, float size, bool bold) {
    Text* t = scenes::TranslatedLabel(parent, "Label", texts, size, TextAnchor::MiddleCenter, bold);
    t->gameObject()->GetComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, 10, 10, 10, 6);
    t->raycastTarget = false;
    return t;
}

// Each caller puts an Image on the object first, which gives the Button something for the pointer
// to hit.
template <class F>
void OnTap(GameObject* go, F f) {
    go->AddComponent<Button>()->onClick.Add(std::move(f));
}

// The gold ring round what is picked, drawn behind it.
GameObject* Ring(GameObject* parent, float w, float h) {
    // The art is 20 larger than the tile both ways and the margins of -10 let it reach 10 past
    // each edge, so it keeps its drawn size: a 110 by 114 tile gets a 130 by 134 ring. The
    // sprite's name holds only the width, so tiles of equal width must be equal in height too.
    GameObject* ring =
        scenes::overlays::Picture("Ring", parent,
                                  Rounded("ring_" + std::to_string(int(w)), int(w) + 20,
                                          int(h) + 20, "none", nullptr, 30, "#ffd23f", 9));
    ring->GetComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, -10, -10, -10, -10);
    // First among its siblings, so the picture or figure in the same parent is drawn over it.
    ring->transform().SetAsFirstSibling();
    return ring;
}

}  // namespace

void ChildrenSection(GameObject* content, GameObject* page) {
    GameObject* host = GameObject::Create("Manager", content);
    host->AddComponent<RectTransform>()->Stretch();
    auto* manager = host->AddComponent<Menu::ParentsChildren>();
    // The taps keep this Ref instead of the bare pointer and ask it each time, so a tap that finds
    // no manager does nothing.
    Ref<Menu::ParentsChildren> ref(manager);
    // Gives the manager the way to put a child's picture in a holder. Its raycast is off so that a
    // tap on it still reaches the tile's button.
    manager->makePicture = [](GameObject* holder, int figure, int colour) {
        GameObject* pic = kids::Picture("Picture", holder, figure, colour, 104);
        pic->GetComponent<Image>()->raycastTarget = false;
    };

    // The row of children, and the place of a new one after them.
    const float step = 128;
    // All kMax slots are made up front and pushed in order, so slots[i] is the one whose tap calls
    // CallbackSelect(i). The first starts at x 34 and the second at 162; the names, 124 wide,
    // still clear each other by 4.
    for (int i = 0; i < Children::kMax; ++i) {
        GameObject* slot =
            Box("Child" + std::to_string(i + 1), content, {0, 1}, {34 + i * step, -28}, {116, 160});
        GameObject* holder = Box("Tile", slot, {0.5f, 1}, {0, 0}, {110, 114}, {0.5f, 1});
        // Fully transparent: it is there to give the tile's button an area to tap.
        holder->AddComponent<Image>()->color = Color{1, 1, 1, 0};
        OnTap(holder, [ref, i] {
            if (auto* m = ref.get()) m->CallbackSelect(i);
        });
        GameObject* ring = Ring(holder, 110, 114);
        GameObject* art = Box("Art", holder, {0, 0}, {0, 0}, {0, 0});
        art->GetComponent<RectTransform>()->Stretch();
        GameObject* name = Box("Name", slot, {0.5f, 0}, {0, 0}, {124, 42}, {0.5f, 0});
        Text* t = Words(name, {}, 26, true);
        t->wrap = false;
        manager->slots.push_back({slot, art, ring, t});
    }
    GameObject* add = Box("Add", content, {0, 1}, {0, -28}, {110, 114});
    add->AddComponent<Image>()->sprite = Rounded("add", 110, 114, "#fff8ec", "#e2d6c2", 30);
    OnTap(add, [ref] {
        if (auto* m = ref.get()) m->CallbackAdd();
    });
    GameObject* plus = Box("Plus", add, {0.5f, 1}, {0, -6}, {100, 80}, {0.5f, 1});
    Words(plus, {}, 72, true)->text = "+";
    // Sitting 46 below the tile brings this label level with the children's names: 28 + 114 + 46 =
    // 188, the same as 28 + 160 at the bottom of a slot.
    GameObject* addLabel = Box("Name", add, {0.5f, 0}, {0, -46}, {124, 42}, {0.5f, 0});
    Words(addLabel, kids::kAdd, 26, true);
    manager->addButton = add;

    GameObject* divider = Box("Divider", content, {0, 1}, {30, -206}, {900, 6});
    divider->AddComponent<Image>()->color = Color::Hex("#e2d6c2");

    // The picked child's character, colour and name.
    for (int f = 0; f < Children::kFigures; ++f) {
        // The same f picks the look, the place in figureRings and the number sent to
        // CallbackFigure, so kLooks must hold at least kFigures entries.
        const auto& look = scenes::looks::kLooks[f];
        GameObject* b = Box(std::string("Figure") + look.name, content, {0, 1},
                            {44.0f + f * 118, -236}, {100, 104});
        b->AddComponent<Image>()->sprite =
            Rounded(std::string("figure_") + look.figure, 100, 104, "#fff8ec", "#e2d6c2", 26);
        OnTap(b, [ref, f] {
            if (auto* m = ref.get()) m->CallbackFigure(f);
        });
        manager->figureRings.push_back(Ring(b, 100, 104));
        GameObject* fig = Box("Figure", b, {0, 0}, {0, 0}, {0, 0});
        fig->GetComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, 10, 14, 10, 8);
        auto* sg = fig->AddComponent<SkeletonGraphic>();
        sg->skeletonData = SkeletonData::Figure(look.figure);
        sg->startingAnimation = "idle";
        sg->raycastTarget = false;
    }
    for (int c = 0; c < Children::kColours; ++c) {
        const kids::Colour& colour = kids::kColours[c];
        GameObject* b =
            Box("Colour" + std::to_string(c), content, {0, 1}, {44.0f + c * 100, -372}, {84, 88});
        // A radius of 42 is more than half of the 76 by 74 face, so SVG cuts it down to half and
        // the button comes out almost round.
        b->AddComponent<Image>()->sprite = Rounded(std::string("colour_") + std::to_string(c), 84,
                                                   88, colour.main, colour.dark, 42);
        OnTap(b, [ref, c] {
            if (auto* m = ref.get()) m->CallbackColour(c);
        });
        manager->colourRings.push_back(Ring(b, 84, 88));
    }

    GameObject* field = Box("NameField", content, {0, 1}, {44, -490}, {460, 84});
    field->AddComponent<Image>()->sprite = Rounded("field", 460, 84, "#ffffff", nullptr, 22);
    auto* input = field->AddComponent<InputField>();
    input->fontSize = 38;
    input->padding = 22;
    input->characterLimit = 20;
    input->color = Color::Hex(kInk);
    input->placeholder = "…";
    // No change handler is added here; the manager gets the field itself.
    manager->nameField = input;

    GameObject* remove = Box("Remove", content, {0, 1}, {560, -486}, {330, 96});
    remove->AddComponent<Image>()->sprite = Rounded("remove", 330, 96, "#f06543", "#c9472b", 34);
    OnTap(remove, [ref] {
        if (auto* m = ref.get()) m->CallbackRemove();
    });
    Words(remove, kids::kRemove, 36, true);
    manager->removeButton = remove;

    // The confirmation covers the whole page until it is answered.
    GameObject* confirm = GameObject::Create("ConfirmChild", page);
    // The margins of -8 carry the shade 8 past each edge of the page, so no strip of it is left
    // uncovered.
    confirm->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, -8, -8, -8, -8);
    Color shade = Color::Hex(kInk);
    shade.a = 0.55f;
    confirm->AddComponent<Image>()->color = shade;
    GameObject* card = Box("Card", confirm, {0.5f, 0.5f}, {0, 0}, {680, 360}, {0.5f, 0.5f});
    card->AddComponent<Image>()->sprite = Rounded("confirm", 680, 360, "#fff8ec", "#e2d6c2", 36);
    GameObject* ask = Box("Ask", card, {0.5f, 1}, {0, -36}, {600, 150}, {0.5f, 1});
    Words(ask, kids::kRemoveAsk, 40, true);
    // Both answers go to one callback, true to remove and false to keep. The centres lie 150
    // either side of the middle and the buttons are 260 wide, which leaves 40 between them.
    GameObject* yes = Box("Yes", card, {0.5f, 0}, {-150, 44}, {260, 110}, {0.5f, 0});
    yes->AddComponent<Image>()->sprite = Rounded("yes", 260, 110, "#f06543", "#c9472b", 34);
    OnTap(yes, [ref] {
        if (auto* m = ref.get()) m->CallbackConfirmRemove(true);
    });
    Words(yes, kids::kRemove, 36, true);
    GameObject* no = Box("No", card, {0.5f, 0}, {150, 44}, {260, 110}, {0.5f, 0});
    no->AddComponent<Image>()->sprite = Rounded("no", 260, 110, "#5cc060", "#3f9a45", 34);
    OnTap(no, [ref] {
        if (auto* m = ref.get()) m->CallbackConfirmRemove(false);
    });
    Words(no, kNo, 36, true);
    manager->confirm = confirm;
    // Hidden from the start: the manager itself starts only once its section is opened.
    confirm->SetActive(false);
}

}  // namespace scenes::parents
