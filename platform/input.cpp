#include "platform/input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace wx {

namespace {

constexpr int kButtons = 3;
constexpr int kNoFinger = -1;

struct Finger {
    int id;
    Vec2 position, frameStart;
    bool began = false, moved = false, ended = false;
};

struct InputState {
    std::array<bool, static_cast<size_t>(Key::Count)> held{}, down{}, up{};
    std::array<bool, kButtons> buttonHeld{}, buttonDown{}, buttonUp{};
    // Button 0 is shared by the mouse and the primary finger: whichever pressed it first owns
    // it until it lets go, so a finger never takes over a mouse press or the other way round.
    bool mouseHoldsPrimary = false;
    int primaryFinger = kNoFinger;
    Vec2 pointer{};
    std::vector<PointerSample> samples;
    std::vector<Finger> fingers;  // in the order they went down
    std::string typed;
    int textInputDepth = 0;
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
    return I().down[Idx(k)] && (!keyFilter || keyFilter(k));
}
bool Input::GetKey(Key k) {
    return I().held[Idx(k)] && (!keyFilter || keyFilter(k));
}
bool Input::GetKeyUp(Key k) {
    return I().up[Idx(k)] && (!keyFilter || keyFilter(k));
}

bool Input::anyKeyDown() {
    for (bool b : I().down)
        if (b) return true;
    for (bool b : I().buttonDown)
        if (b) return true;
    return false;
}

bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kButtons && I().buttonDown[static_cast<size_t>(button)];
}
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kButtons && I().buttonHeld[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kButtons && I().buttonUp[static_cast<size_t>(button)];
}
Vec2 Input::mousePosition() {
    return I().pointer;
}
const std::vector<PointerSample>& Input::pointerSamples() {
    return I().samples;
}

int Input::touchCount() {
    return static_cast<int>(I().fingers.size());
}

Touch Input::GetTouch(int index) {
    const auto& fingers = I().fingers;
    if (index < 0 || index >= static_cast<int>(fingers.size()))
        return Touch{0, {}, {}, TouchPhase::Canceled};
    const Finger& f = fingers[static_cast<size_t>(index)];
    TouchPhase phase = f.ended   ? TouchPhase::Ended
                       : f.began ? TouchPhase::Began
                       : f.moved ? TouchPhase::Moved
                                 : TouchPhase::Stationary;
    return {f.id, f.position, f.began ? Vec2{} : f.position - f.frameStart, phase};
}

const std::string& Input::inputString() {
    return I().typed;
}

void Input::BeginTextInput() {
    ++I().textInputDepth;
}

void Input::EndTextInput() {
    if (I().textInputDepth > 0) --I().textInputDepth;
}

bool Input::textInputWanted() {
    return I().textInputDepth > 0;
}

void Input::BeginFrame() {
    InputState& s = I();
    s.down.fill(false);
    s.up.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.samples.clear();
    s.typed.clear();
    std::erase_if(s.fingers, [](const Finger& f) { return f.ended; });
    for (Finger& f : s.fingers) {
        f.began = f.moved = false;
        f.frameStart = f.position;
    }
}

void Input::OnKey(Key k, bool isDown) {
    if (k == Key::Unknown) return;
    InputState& s = I();
    size_t i = Idx(k);
    if (isDown && !s.held[i]) {
        s.down[i] = true;
        // Text fields read editing keys in order with the typed text.
        if (k == Key::Backspace) s.typed += '\b';
        if (k == Key::Return) s.typed += '\n';
    }
    if (!isDown && s.held[i]) s.up[i] = true;
    s.held[i] = isDown;
}

void Input::OnPointer(PointerAction action, Vec2 p, int button) {
    InputState& s = I();
    if (action == PointerAction::Move) {
        if (s.primaryFinger != kNoFinger) return;  // the finger leads the pointer meanwhile
        s.pointer = p;
        s.samples.push_back({action, p, 0, false, -1});
        return;
    }
    if (button < 0 || button >= kButtons) return;
    auto b = static_cast<size_t>(button);
    if (button == 0 && s.primaryFinger != kNoFinger) return;  // a finger holds the press
    if (action == PointerAction::Down) {
        if (s.buttonHeld[b]) return;
        s.buttonDown[b] = s.buttonHeld[b] = true;
        if (button == 0) s.mouseHoldsPrimary = true;
    } else {
        if (!s.buttonHeld[b]) return;
        s.buttonUp[b] = true;
        s.buttonHeld[b] = false;
        if (button == 0) s.mouseHoldsPrimary = false;
    }
    s.pointer = p;
    s.samples.push_back({action, p, button, false, -1});
}

// The primary pointer is the first finger down; it stays so until it lifts, even when others
// went down after it, so a second finger never moves or re-presses it. Once it lifts, the
// fingers still down stay secondary (promoting one would jump the pointer across the screen
// mid-gesture); the next finger to go down becomes the primary.
void Input::OnTouch(int id, PointerAction action, Vec2 p) {
    InputState& s = I();
    auto it = std::find_if(s.fingers.begin(), s.fingers.end(),
                           [id](const Finger& f) { return f.id == id && !f.ended; });
    if (action == PointerAction::Down) {
        if (it != s.fingers.end()) {
            action = PointerAction::Move;  // a repeated down: the finger is already there
        } else {
            s.fingers.push_back({id, p, p, true, false, false});
            it = s.fingers.end() - 1;
        }
    } else if (it == s.fingers.end()) {
        return;  // never seen going down (it began before we were listening)
    }
    Finger& f = *it;
    if (action == PointerAction::Move) {
        if (f.position != p) f.moved = true;
        f.position = p;
    } else if (action == PointerAction::Up) {
        f.position = p;
        f.ended = true;
    }
    if (action == PointerAction::Down) {
        if (s.primaryFinger != kNoFinger || s.mouseHoldsPrimary) return;
        s.primaryFinger = id;
        s.buttonDown[0] = s.buttonHeld[0] = true;
    } else if (id != s.primaryFinger) {
        return;
    } else if (action == PointerAction::Up) {
        s.primaryFinger = kNoFinger;
        s.buttonUp[0] = true;
        s.buttonHeld[0] = false;
    }
    s.pointer = p;
    s.samples.push_back({action, p, 0, true, id});
}

void Input::OnText(std::string_view utf8) {
    I().typed += utf8;
}

void Input::Reset() {
    I() = InputState{};
}

}  // namespace wx
