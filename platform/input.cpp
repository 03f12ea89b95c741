#include "platform/input.h"

#include <array>
#include <cctype>
#include <string>

namespace wx {

namespace {

struct InputState {
    std::array<bool, static_cast<size_t>(Key::Count)> held{}, down{}, up{};
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    Vec2 pointer{};
    std::vector<PointerSample> samples;
};

InputState& I() {
    static InputState s;
    return s;
}

size_t Idx(Key k) {
    return static_cast<size_t>(k);
}

const char* const kNames[] = {
    "Unknown", "Escape", "Space", "Return", "Backspace", "Tab", "Left", "Right", "Up", "Down",
    "A",       "B",      "C",     "D",      "E",         "F",   "G",    "H",     "I",  "J",
    "K",       "L",      "M",     "N",      "O",         "P",   "Q",    "R",     "S",  "T",
    "U",       "V",      "W",     "X",      "Y",         "Z",   "0",    "1",     "2",  "3",
    "4",       "5",      "6",     "7",      "8",         "9",   "F1",   "F2",    "F3", "F4",
    "F5",      "F6",     "F7",    "F8",     "F9",        "F10", "F11",  "F12"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Key::Count));

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

Key KeyFromName(std::string_view name) {
    std::string n = Lower(name);
    if (n == "back" || n == "esc") return Key::Escape;
    if (n == "enter") return Key::Return;
    for (size_t i = 1; i < static_cast<size_t>(Key::Count); ++i)
        if (Lower(kNames[i]) == n) return static_cast<Key>(i);
    return Key::Unknown;
}

const char* KeyName(Key key) {
    size_t i = Idx(key);
    return i < static_cast<size_t>(Key::Count) ? kNames[i] : "Unknown";
}

bool Input::GetKeyDown(Key k) {
    return I().down[Idx(k)];
}
bool Input::GetKey(Key k) {
    return I().held[Idx(k)];
}
bool Input::GetKeyUp(Key k) {
    return I().up[Idx(k)];
}

bool Input::anyKeyDown() {
    for (bool b : I().down)
        if (b) return true;
    return I().pointerDown;
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && I().pointerDown;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && I().pointerHeld;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && I().pointerUp;
}
Vec2 Input::mousePosition() {
    return I().pointer;
}
const std::vector<PointerSample>& Input::pointerSamples() {
    return I().samples;
}

void Input::BeginFrame() {
    InputState& s = I();
    s.down.fill(false);
    s.up.fill(false);
    s.pointerDown = s.pointerUp = false;
    s.samples.clear();
}

void Input::OnKey(Key k, bool isDown) {
    if (k == Key::Unknown) return;
    InputState& s = I();
    size_t i = Idx(k);
    if (isDown && !s.held[i]) s.down[i] = true;
    if (!isDown && s.held[i]) s.up[i] = true;
    s.held[i] = isDown;
}

void Input::OnPointer(PointerAction action, Vec2 p) {
    InputState& s = I();
    s.pointer = p;
    if (action == PointerAction::Down) {
        if (s.pointerHeld) return;  // a second finger is not a second press
        s.pointerDown = true;
        s.pointerHeld = true;
    } else if (action == PointerAction::Up) {
        if (!s.pointerHeld) return;
        s.pointerUp = true;
        s.pointerHeld = false;
    }
    s.samples.push_back({action, p});
}

void Input::Reset() {
    I() = InputState{};
}

}  // namespace wx
