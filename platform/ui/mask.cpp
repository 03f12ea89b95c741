/*
 * Draws a masked element's children through MaskCompositor, using the Graphic on the same object
 * as the shape. Before composing, Signature hashes the drawing state and the object tree under the
 * mask, so that an unchanged picture can be reused from cache_. SignTree gives up on a graphic
 * whose state it does not know, and the signature is then 0.
 */
#include "platform/ui/mask.h"

#include <typeinfo>

#include "platform/effects/mask_compositor.h"
#include "platform/renderer.h"
#include "platform/sdl/graphics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace wx {

namespace {

// False when something under the mask cannot be told unchanged (then it is composed anew).
bool SignTree(SignatureHash& h, const GameObject* go) {
    // An inactive object adds nothing, so switching it on or off changes the hash through its ID.
    if (!go->activeSelf()) return true;
    h.Add(static_cast<uint64_t>(go->GetInstanceID()));
    h.Add(go->transform().localToWorld());
    if (auto* rt = go->GetComponent<RectTransform>()) h.Add(rt->rect());
    for (auto& c : go->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) h.Add(g->alpha);
        auto* gr = dynamic_cast<const Graphic*>(c.get());
        if (!gr) continue;
        h.Add(gr->color);
        h.Add(gr->tintColor);
        // The exact type is required because a derived class may draw from fields not hashed here.
        // Such a class, like any other Graphic, ends in the `return false` below.
        if (auto* img = dynamic_cast<const Image*>(gr); img && typeid(*img) == typeid(Image)) {
            h.Add(static_cast<uint64_t>(img->sprite ? img->sprite->id() : 0));
            // The factor leaves room for the smaller value, so different pairs cannot give the
            // same number.
            h.Add(static_cast<uint64_t>(img->type) * 16 + static_cast<uint64_t>(img->fillMethod));
            h.Add(img->fillAmount);
            h.Add(static_cast<uint64_t>(img->fillOrigin) * 4 + img->fillClockwise * 2 +
                  img->preserveAspect);
        } else if (auto* t = dynamic_cast<const Text*>(gr); t && typeid(*t) == typeid(Text)) {
            h.Add(t->text);
            h.Add(t->fontSize);
            h.Add(static_cast<uint64_t>(t->alignment) * 8 + t->bold * 4 + t->wrap * 2 + t->bestFit);
        } else {
            return false;
        }
    }
    for (auto& ch : go->transform().children())
        if (!SignTree(h, ch.get())) return false;
    return true;
}

}  // namespace

// Constructor and destructor are defined here because unique_ptr needs the complete ComposeCache,
// which the header only declares.
Mask::Mask() : cache_(std::make_unique<ComposeCache>()) {}
Mask::~Mask() = default;

uint64_t Mask::Signature(const UIDrawContext& ctx) const {
    SignatureHash h;
    h.Add(ctx.alpha);
    h.Add(ctx.scale);
    // A picture composed for one render target is not taken for another.
    h.Add(ctx.graphics.target());
    if (!SignTree(h, gameObject())) return 0;
    return h.value();
}

void Mask::DrawMasked(UIDrawContext& ctx, const std::function<void()>& drawChildren) {
    Graphic* shape = gameObject()->GetComponent<Graphic>();
    // Without an enabled shape there is nothing to limit by, so the children are drawn unmasked.
    if (!shape || !shape->isActiveAndEnabled()) {
        drawChildren();
        return;
    }
    Rect bounds = BoundsOf(ctx.localToScreen, ctx.rect);
    MaskCompositor::Compose(
        ctx.graphics, bounds, MaskCompositor::Mode::Inside, drawChildren,
        [&] {
            // The shape counts whatever its colour: draw it opaque white.
            Color keepColor = shape->color, keepTint = shape->tintColor;
            // DrawUI reads the component's own colours, so they are replaced for the call and put
            // back afterwards. The signature is an argument of Compose and so is computed before
            // this runs, from the real colours.
            shape->color = Color::White();
            shape->tintColor = Color::White();
            UIDrawContext shapeCtx{ctx.graphics, ctx.localToScreen, ctx.rect, 1.0f, ctx.scale};
            shape->DrawUI(shapeCtx);
            shape->color = keepColor;
            shape->tintColor = keepTint;
        },
        *cache_, Signature(ctx));
}

// The copy gets an empty cache of its own from the constructor.
std::unique_ptr<Component> Mask::Clone() const {
    auto c = std::make_unique<Mask>();
    c->showMaskGraphic = showMaskGraphic;
    return c;
}

}  // namespace wx
