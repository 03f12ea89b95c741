#include "menus/finish_screen_confetti.h"

#include <cmath>

#include "platform/inspector.h"
#include "platform/random.h"
#include "platform/sdl/graphics.h"
#include "platform/time.h"
#include "platform/ui/rect_transform.h"

namespace Menu {

void FinishScreenConfetti::OnEnable() {
    if (colors.empty()) colors = {wx::Color::White()};
    // The rain starts at the first frame, once the rectangle has its laid-out size.
    pieces_.clear();
}

void FinishScreenConfetti::Spawn(Piece& p, bool anywhere) {
    p.speed = wx::Random::Range(fallSpeed.x, fallSpeed.y);
    p.length = wx::Random::Range(pieceSize.x, pieceSize.y);
    p.sway = wx::Random::Range(0.0f, 6.283f);
    p.swayWidth = wx::Random::Range(12.0f, 40.0f);
    p.angle = wx::Random::Range(0.0f, 360.0f);
    p.spin = wx::Random::Range(-220.0f, 220.0f);
    p.flip = wx::Random::Range(0.0f, 6.283f);
    p.dot = wx::Random::Range(0, 4) == 0;
    p.color = wx::Random::Range(0, static_cast<int>(colors.size()));
    float x = wx::Random::Range(area_.x, area_.xMax());
    float top = area_.yMax() + p.length;
    float y = anywhere ? wx::Random::Range(area_.y, top + area_.height * 0.6f) : top;
    p.position = {x, y};
}

void FinishScreenConfetti::Update() {
    if (auto* rt = gameObject()->GetComponent<wx::RectTransform>())
        if (rt->rect().width > 0) area_ = rt->rect();
    if (pieces_.empty() && count > 0) {
        // The first pieces are spread over the whole area, above it too, so the rain starts
        // full and keeps arriving rather than falling as one sheet.
        pieces_.assign(count, Piece{});
        for (Piece& p : pieces_) Spawn(p, true);
        return;
    }
    float dt = wx::Time::deltaTime();
    for (Piece& p : pieces_) {
        p.position.y -= p.speed * dt;
        p.sway += dt * 2.2f;
        p.flip += dt * 5.0f;
        p.angle += p.spin * dt;
        if (p.position.y < area_.y - p.length) Spawn(p, false);
    }
}

void FinishScreenConfetti::DrawUI(wx::UIDrawContext& ctx) {
    if (pieces_.empty() || colors.empty()) return;
    const wx::Affine& m = ctx.localToScreen;
    for (const Piece& p : pieces_) {
        wx::Color c = colors[p.color % colors.size()] * color;
        c.a *= ctx.alpha;
        if (c.a <= 0) continue;
        wx::Vec2 centre{p.position.x + std::sin(p.sway) * p.swayWidth, p.position.y};
        float half = p.length / 2;
        // A strip turning over shows its narrow edge now and then; a dot only spins.
        float w = p.dot ? half : half * (0.25f + 0.75f * std::fabs(std::cos(p.flip)));
        float h = p.dot ? half : half * 0.45f;
        float rad = p.angle * wx::kDeg2Rad;
        wx::Vec2 ax{std::cos(rad), std::sin(rad)}, ay{-ax.y, ax.x};
        wx::Vec2 q[4] = {centre - ax * w - ay * h, centre + ax * w - ay * h,
                         centre + ax * w + ay * h, centre - ax * w + ay * h};
        for (wx::Vec2& v : q) v = m.Apply(v);
        ctx.graphics.FillQuad(q, c);
    }
}

void FinishScreenConfetti::Inspect(wx::Inspector& ins) const {
    ins.Field("pieces", pieces());
}

}  // namespace Menu
