/*
 * Edits and draws a single line of UTF-8 text around a byte-offset caret. Activation sets the
 * shared focus reference and starts text input; from then on Update handles outside presses, then
 * arrow keys, then passes the frame's typed string to Type. Return, an outside press, disabling or
 * loss of interactable all end in DeactivateInputField, which stops text input and raises
 * onEndEdit. Drawing reads the same caret and blink start, and schedules the next frame the caret
 * needs.
 */
#include "platform/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "platform/frame_demand.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/renderer.h"
#include "platform/sdl/graphics.h"
#include "platform/time.h"

namespace wx {

namespace {

Ref<InputField> gFocused;

bool Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the UTF-8 sequence starting at `i`, 0 when it is malformed or cut short.
size_t SequenceAt(const std::string& s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 0x6, so 2 bytes. A continuation byte
    // matches no case and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if (!Continuation(static_cast<unsigned char>(s[i + k]))) return 0;
    return n;
}

// Steps back over continuation bytes, at most four bytes in all, so malformed text cannot send it
// further. With "aé" (3 bytes) and i = 3, it passes 0xA9 and stops at 1.
size_t PreviousStart(const std::string& s, size_t i) {
    if (i == 0) return 0;
    size_t j = i - 1;
    while (j > 0 && Continuation(static_cast<unsigned char>(s[j])) && i - j < 4) --j;
    return j;
}

size_t NextStart(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    size_t n = SequenceAt(s, i);
    // Moving at least one byte past a malformed one keeps Utf8Length's loop from stalling.
    return i + std::max<size_t>(n, 1);
}

constexpr double kBlinkHalf = 0.53;  // seconds the caret stays shown, then hidden

}  // namespace

int Utf8Length(const std::string& s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); i = NextStart(s, i)) ++n;
    return n;
}

InputField* InputField::focused() {
    return gFocused.get();
}

int InputField::caretPosition() const {
    // `text` is public and may have been shortened since the caret was set, hence the clamp.
    return Utf8Length(text.substr(0, std::min(caret_, text.size())));
}

void InputField::ActivateInputField() {
    if (focused_ || !interactable || !isActiveAndEnabled()) return;
    // The old field must close first: its EndTextInput would otherwise come after this field's
    // BeginTextInput.
    if (InputField* other = gFocused.get(); other && other != this) other->DeactivateInputField();
    focused_ = true;
    gFocused = this;
    caret_ = text.size();
    blinkFrom_ = Time::unscaledTime();
    Input::BeginTextInput();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before onEndEdit, so a handler that deactivates the field again returns at once
    // instead of raising the event twice.
    focused_ = false;
    if (gFocused.get() == this) gFocused = nullptr;
    Input::EndTextInput();
    onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    if (!interactable) {
        DeactivateInputField();
        return;
    }
    // A press anywhere else ends the editing, as leaving a field does on a phone.
    if (Input::GetMouseButtonDown(0)) {
        GameObject* top = EventSystem::RaycastTop(Input::mousePosition());
        if (!top || !top->transform().IsChildOf(&transform())) {
            DeactivateInputField();
            return;
        }
    }
    if (Input::GetKeyDown(Key::Left)) {
        caret_ = PreviousStart(text, caret_);
        blinkFrom_ = Time::unscaledTime();
    }
    if (Input::GetKeyDown(Key::Right)) {
        caret_ = NextStart(text, caret_);
        blinkFrom_ = Time::unscaledTime();
    }
    if (!Input::inputString().empty()) Type(Input::inputString());
}

void InputField::Type(const std::string& typed) {
    caret_ = std::min(caret_, text.size());
    bool changed = false;
    for (size_t i = 0; i < typed.size();) {
        size_t n = SequenceAt(typed, i);
        if (n == 0) {  // a malformed byte never gets into the text
            ++i;
            continue;
        }
        char c = typed[i];
        // Backspace comes in the typed string, in order with the characters: "ab\bc" typed into an
        // empty field leaves "ac".
        if (c == '\b') {
            if (caret_ > 0) {
                size_t from = PreviousStart(text, caret_);
                text.erase(from, caret_ - from);
                caret_ = from;
                changed = true;
            }
        } else if (c == '\n' || c == '\r') {
            // Listeners get the changed text before onEndEdit; anything typed after the Return is
            // dropped.
            if (changed) onValueChanged.Invoke(text);
            blinkFrom_ = Time::unscaledTime();
            DeactivateInputField();
            return;
        } else if (n > 1 || static_cast<unsigned char>(c) >= 0x20) {
            // A full field skips the character but keeps reading, so a later backspace still
            // works: with limit 3 and "abc", typing "d\be" gives "abe".
            if (c != 0x7F && (characterLimit <= 0 || Utf8Length(text) < characterLimit)) {
                text.insert(caret_, typed, i, n);
                caret_ += n;
                changed = true;
            }
        }
        i += n;
    }
    blinkFrom_ = Time::unscaledTime();
    if (changed) onValueChanged.Invoke(text);
}

void InputField::DrawUI(UIDrawContext& ctx) {
    Color col = drawColor(ctx.alpha);
    if (col.a <= 0) return;
    const Rect& r = ctx.rect;
    float scale = ctx.scale > 0 ? ctx.scale : 1;
    int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    bool showPlaceholder = text.empty() && !focused_;
    const std::string& shown = showPlaceholder ? placeholder : text;
    Color textCol = col;
    if (showPlaceholder) textCol.a *= 0.45f;
    // With a 200-unit rectangle and padding 12, 176 units are free; a caret at 200 shifts the text
    // by 24 and lands on the right inset.
    float left = r.x + padding, right = r.xMax() - padding;
    float caretX = 0;
    if (focused_) {
        caretX =
            ctx.graphics.MeasureText(text.substr(0, std::min(caret_, text.size())), px).x / scale;
    }
    // A long text slides left so the caret stays in view.
    float shift = std::max(0.0f, caretX - (right - left));
    const Affine& m = ctx.localToScreen;
    Rect screen = BoundsOf(m, r);
    ctx.graphics.PushClip(screen);
    if (TextTexture t = ctx.graphics.Text(shown, px); t.texture) {
        float w = t.width / scale, h = t.height / scale;
        float x = left - shift, y = r.y + (r.height - h) / 2;
        Vec2 c[4] = {m.Apply({x, y}), m.Apply({x + w, y}), m.Apply({x + w, y + h}),
                     m.Apply({x, y + h})};
        ctx.graphics.DrawQuad(t.texture, c, {0, 0, 1, 1}, textCol);
    }
    // Shown until 0.53 s, hidden until 1.06 s, then again. At 0.6 s the caret is hidden and the
    // wake-up is set for 1.06 s after the blink start.
    const double blinking = Time::unscaledTime() - blinkFrom_;
    bool blinkOn = std::fmod(blinking, 2 * kBlinkHalf) < kBlinkHalf;
    // The window sleeps between frames: the caret's next turn must wake it.
    if (focused_)
        FrameDemand::At(blinkFrom_ + (std::floor(blinking / kBlinkHalf) + 1) * kBlinkHalf);
    if (focused_ && blinkOn) {
        float x = left - shift + caretX, h = fontSize * 1.1f,
              wCaret = std::max(2.0f, fontSize / 14);
        float y = r.y + (r.height - h) / 2;
        Vec2 c[4] = {m.Apply({x, y}), m.Apply({x + wCaret, y}), m.Apply({x + wCaret, y + h}),
                     m.Apply({x, y + h})};
        ctx.graphics.FillQuad(c, col);
    }
    ctx.graphics.PopClip();
}

void InputField::Inspect(Inspector& ins) const {
    ins.Field("text", text);
    ins.Field("isFocused", focused_);
}

}  // namespace wx
