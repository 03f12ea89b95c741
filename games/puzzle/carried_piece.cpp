/*
 * Builds and moves a screen-space copy of a list thumbnail: a masking image with a picture layer
 * and an outline layer under it. Create leaves the copy hidden and without sprites, so Copy has to
 * run before the first ShowAt for there to be a piece to see. ShowAt and Hide then only move and
 * toggle it, and the look stays until the next Copy.
 */
#include "games/puzzle/carried_piece.h"

#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"

namespace Puzzle {

CarriedPiece* CarriedPiece::Create(wx::GameObject* parent) {
    wx::GameObject* go = wx::GameObject::Create("Carried", parent);
    go->AddComponent<wx::RectTransform>()->Set({0, 0}, {0, 0}, {100, 100});
    auto* mask = go->AddComponent<wx::Image>();
    mask->raycastTarget = false;
    mask->preserveAspect = true;
    go->AddComponent<wx::Mask>()->showMaskGraphic = true;
    auto* piece = go->AddComponent<CarriedPiece>();
    piece->shape = mask;
    // Both layers stretch to the mask's rectangle, so the new size Copy gives the root reaches
    // them too.
    for (const char* layer : {"Picture", "Outline"}) {
        wx::GameObject* child = wx::GameObject::Create(layer, go);
        child->AddComponent<wx::RectTransform>()->Stretch();
        auto* img = child->AddComponent<wx::Image>();
        img->raycastTarget = false;
        img->preserveAspect = true;
        (layer[0] == 'P' ? piece->picture : piece->outline) = img;
    }
    go->SetActive(false);
    return piece;
}

void CarriedPiece::Copy(const wx::GameObject& thumbnail) {
    auto* from = thumbnail.GetComponent<wx::Image>();
    auto* rt = thumbnail.GetComponent<wx::RectTransform>();
    if (!from || !rt) return;
    if (wx::Image* s = shape.get()) s->sprite = from->sprite;
    // A thumbnail without this child clears the layer, so nothing of the piece copied before stays
    // on it.
    auto copy = [&thumbnail](const char* child, wx::Image* to) {
        wx::Transform* t = thumbnail.transform().Find(child);
        auto* img = t ? t->gameObject()->GetComponent<wx::Image>() : nullptr;
        if (to) to->sprite = img ? img->sprite : nullptr;
    };
    copy("Picture", picture.get());
    copy("Outline", outline.get());
    // The ratio of the two world scales keeps the size on screen: a width of 100 at scale 0.5
    // becomes 50 under a scale of 1.
    wx::Vec2 a = thumbnail.transform().lossyScale(), b = transform().lossyScale();
    if (auto* own = gameObject()->GetComponent<wx::RectTransform>())
        own->sizeDelta = {rt->size().x * a.x / b.x, rt->size().y * a.y / b.y};
}

void CarriedPiece::ShowAt(wx::Vec2 screen) {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    transform().SetPosition(screen);
}

void CarriedPiece::Hide() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

bool CarriedPiece::shown() const {
    return gameObject()->activeInHierarchy();
}

}  // namespace Puzzle
