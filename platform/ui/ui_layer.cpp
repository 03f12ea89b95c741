/*
 * Walks the object trees under the root canvases to lay them out, draw them and find what lies
 * under a point. Layout goes from parent to child, because each rectangle depends on the one
 * above. Drawing and hit testing read the rectangles it left behind, so it has to run before them.
 * Both visit an object's own graphics before its children and canvases in the same order, so
 * whatever is drawn later also ranks higher for the pointer.
 */
#include "platform/ui/ui_layer.h"

#include <algorithm>

#include "platform/effects/mask_compositor.h"
#include "platform/effects/sprite_mask.h"
#include "platform/event_system.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/sdl/graphics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace wx {

namespace {

// An inactive object ends the search, but a disabled canvas does not: canvases below it can still
// be found as roots.
void CollectCanvases(GameObject* go, std::vector<Canvas*>& out) {
    if (!go->activeSelf()) return;
    if (auto* c = go->GetComponent<Canvas>(); c && c->enabled()) {
        out.push_back(c);
        return;  // nested canvases draw with their parent
    }
    for (auto& ch : go->transform().children()) CollectCanvases(ch.get(), out);
}

Rect OwnRect(GameObject* go, const Rect& parentRect) {
    if (auto* rt = go->GetComponent<RectTransform>()) {
        // The fitter goes first so that a size it sets is already used by this Layout.
        if (auto* fit = go->GetComponent<ContentSizeFitter>(); fit && fit->enabled())
            fit->Fit(parentRect);
        rt->Layout(parentRect);
        return rt->rect();
    }
    // A plain object passes its parent's rectangle through, in its own space.
    Vec2 p = go->transform().localPosition;
    // With a parent rectangle starting at x -50 and the object at 20, the same edge is at -70 in
    // the object's space.
    return {parentRect.x - p.x, parentRect.y - p.y, parentRect.width, parentRect.height};
}

void LayoutTree(GameObject* go, const Rect& rect) {
    // The group acts before the children are laid out, so what it sets on them counts in this same
    // pass.
    if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled())
        group->SetLayout(rect);
    // Walks by index and reads the size anew each step, so no iterator is held while layout code
    // runs.
    for (size_t i = 0; i < go->transform().children().size(); ++i) {
        GameObject* ch = go->transform().children()[i].get();
        if (!ch->activeSelf()) continue;
        LayoutTree(ch, OwnRect(ch, rect));
    }
}

Rect RectOf(GameObject* go) {
    if (auto* rt = go->GetComponent<RectTransform>()) return rt->rect();
    if (auto* c = go->GetComponent<Canvas>()) return c->rect();
    return {};
}

// Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
float GroupAlpha(GameObject* go, float alpha) {
    if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled())
        alpha *= mathf::Clamp01(g->alpha);
    return alpha;
}

void DrawTree(Graphics& gfx, GameObject* go, float alpha, float scale) {
    if (!go->activeSelf()) return;
    alpha = GroupAlpha(go, alpha);
    // A fully transparent group skips its whole subtree. HitTree does not look at alpha; there,
    // blocksRaycasts decides.
    if (alpha <= 0) return;
    Affine m = go->transform().localToWorld();
    Rect rect = RectOf(go);
    Mask* mask = go->GetComponent<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            // Hides the graphics on the mask's own object only; the children are still drawn
            // through the mask below.
            if (mask && !mask->showMaskGraphic) continue;
            UIDrawContext ctx{gfx, m, rect, alpha, scale};
            g->DrawUI(ctx);
        }
    }
    // Wrapped in a function so that DrawMasked can draw the children as part of its own work.
    auto children = [&] {
        for (size_t i = 0; i < go->transform().children().size(); ++i)
            DrawTree(gfx, go->transform().children()[i].get(), alpha, scale);
    };
    auto* clip = go->GetComponent<RectMask2D>();
    if (clip && !clip->enabled()) clip = nullptr;
    // Pushed after the object's own graphics, so the clip applies to the children and a mask but
    // not to them. It is the box around the transformed rectangle, and needs the matching PopClip
    // at the end.
    if (clip) MaskCompositor::PushClip(gfx, BoundsOf(m, rect));
    if (mask) {
        UIDrawContext ctx{gfx, m, rect, alpha, scale};
        mask->DrawMasked(ctx, children);
    } else {
        children();
    }
    if (clip) MaskCompositor::PopClip(gfx);
}

// Whether the subtree below `go` is cut to its rectangle.
bool Clips(GameObject* go) {
    auto* r = go->GetComponent<RectMask2D>();
    auto* m = go->GetComponent<Mask>();
    return (r && r->enabled()) || (m && m->enabled());
}

// `depth` is shared by the whole walk and grows with each eligible graphic, hit or not, so a
// larger value means drawn later.
void HitTree(GameObject* go, Vec2 screen, double& depth, std::vector<RaycastResult>& out) {
    if (!go->activeSelf()) return;
    if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts) return;
    Rect rect = RectOf(go);
    Vec2 local = go->transform().localToWorld().Inverse().Apply(screen);
    for (auto& c : go->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        depth += 1;
        if (g->HitTest(local, rect)) out.push_back({go, depth});
    }
    // Tested after the object's own graphics, which are not cut, and in local space, so it follows
    // a rotated rectangle.
    if (Clips(go) && !rect.Contains(local)) return;
    for (auto& ch : go->transform().children()) HitTree(ch.get(), screen, depth, out);
}

class UIRaycaster : public PointerRaycaster {
public:
    int priority() const override { return 0; }
    void Raycast(Vec2 screen, std::vector<RaycastResult>& out) override {
        // Counts on from one canvas to the next, so canvases later in the sorting order win.
        double depth = 0;
        for (Canvas* c : UILayer::Canvases()) HitTree(c->gameObject(), screen, depth, out);
    }
};

}  // namespace

std::vector<Canvas*> UILayer::Canvases() {
    std::vector<Canvas*> out;
    for (Scene s : SceneManager::LoadedScenes())
        for (GameObject* r : s.GetRootGameObjects()) CollectCanvases(r, out);
    // Stable, so canvases with equal sortingOrder keep the order of their scenes and hierarchy.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void UILayer::Layout() {
    for (Canvas* c : Canvases()) {
        // Fit comes before rect() is read, as the whole tree is laid out from that rectangle.
        c->Fit();
        LayoutTree(c->gameObject(), c->rect());
    }
}

void UILayer::Render(Graphics& g) {
    for (Canvas* c : Canvases()) DrawTree(g, c->gameObject(), 1.0f, c->scaleFactor());
}

// Gives the box around the rectangle of the last layout. `out` is left untouched when the result
// is false.
bool UILayer::ScreenRect(const GameObject* go, Rect& out) {
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) return false;
    if (!go->GetComponentInParent<Canvas>()) return false;
    out = BoundsOf(go->transform().localToWorld(), rt->rect());
    return true;
}

void UILayer::Install() {
    // Static because the event system is handed its address, which must stay valid after this
    // call.
    static UIRaycaster raycaster;
    EventSystem::AddRaycaster(&raycaster);
    // Sprites that take part in masking are hidden until a mask shows them.
    SpriteMask::Install();
}

}  // namespace wx
