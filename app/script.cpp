/*
 * Turns script lines into commands and plays them against the running program, one command at a
 * time. A text or file is parsed whole before anything plays, while standard input is queued by a
 * detached thread and parsed line by line. BeforeFrame, called ahead of each frame, fetches a
 * command and hands it to Run until Run says it is complete. Between frames a command's progress
 * lives in step_, startTime_ and current_, a copy that Run may rewrite. A log listener gathers
 * lines in log_ for expect-log, and a failure sets the exit code and asks the application to quit.
 */
#include "app/script.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/dump.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/sdl/graphics.h"
#include "platform/time.h"

namespace app {

using namespace wx;
using Kind = Command::Kind;

namespace {

// Splits on blanks; "double quotes" keep a part whole.
std::vector<std::string> Tokens(const std::string& line, bool& ok) {
    std::vector<std::string> out;
    ok = true;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string tok;
        // A quote counts only at the start of a token, and there is no escape: in ab"c d" the
        // quotes are plain characters and the blank still splits. An empty pair "" gives an empty
        // token.
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                ok = false;
                return out;
            }
            tok = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            size_t end = line.find_first_of(" \t", i);
            if (end == std::string::npos) end = line.size();
            tok = line.substr(i, end - i);
            i = end;
        }
        out.push_back(tok);
    }
    return out;
}

// Numbers of a script are finite and of a sane size: "wait inf" or "frames 3e9" would never end
// or end at once.
constexpr float kMaxNumber = 1e7f;

// Whether the token is written as a number at all ("3", "-0.5", "1e9", "inf", "nan"): such a
// token at the end of an expectation is its timeout, never part of its text. strtod and not
// from_chars, which the browser build's library lacks for floating point.
bool LooksLikeNumber(const std::string& s, double& out) {
    // strtod skips leading white space, so a quoted " 3" would pass as a number without this. An
    // empty string would pass too, as its end pointer already equals the end of the text.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // Something left over, as in "3rd", makes the token text.
    if (end != s.c_str() + s.size()) return false;
    // Past the range of a double ("1e999"): strtod gives an infinity, which is refused below.
    return true;
}

// Writes `out` only on success. Whole numbers within the limit survive the cast unchanged, since a
// float is exact up to 16777216.
bool Number(const std::string& s, float& out) {
    double v = 0;
    if (!LooksLikeNumber(s, v) || !std::isfinite(v) || std::fabs(v) > kMaxNumber) return false;
    out = static_cast<float>(v);
    return true;
}

// A line as an error message shows it: short, and nothing that is not printable.
std::string Shown(const std::string& line) {
    std::string out;
    // Bytes with the high bit set are kept, so UTF-8 letters stay readable; control characters,
    // tabs among them, become '?'.
    for (char c : line.substr(0, 120)) out += (c >= 0x20 && c < 0x7f) || (c & 0x80) ? c : '?';
    return line.size() > 120 ? out + "..." : out;
}

// Joins tokens from `from` up to but not including `to`, with one blank between them; an empty
// range gives an empty string.
std::string Join(const std::vector<std::string>& t, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i) s += (i > from ? " " : "") + t[i];
    return s;
}

// What may follow a command's name, in this order: text, then the required numbers, then the
// optional time. The parser peels them off from the end, which lets text run over several unquoted
// words.
struct CommandShape {
    const char* name;
    Kind kind;
    int numbers;        // trailing numbers required
    bool text;          // a text/path before them
    bool optionalTime;  // expect-*: an optional trailing number of seconds
};

// Names must stay distinct: the lookup does not stop at a match, so a later duplicate would win.
// Run relies on these counts when it indexes a command's numbers.
const CommandShape kShapes[] = {
    {"wait", Kind::Wait, 1, false, false},
    {"frames", Kind::Frames, 1, false, false},
    {"key", Kind::Key, 0, true, false},
    {"tap", Kind::Tap, 2, false, false},
    {"press", Kind::Press, 2, false, false},
    {"move", Kind::Move, 2, false, false},
    {"release", Kind::Release, 2, false, false},
    {"rtap", Kind::RightTap, 2, false, false},
    {"touch-down", Kind::TouchDown, 3, false, false},
    {"touch-move", Kind::TouchMove, 3, false, false},
    {"touch-up", Kind::TouchUp, 3, false, false},
    {"text", Kind::Text, 0, true, false},
    {"drag", Kind::Drag, 5, false, false},
    {"tap-object", Kind::TapObject, 0, true, false},
    {"drag-object", Kind::DragObject, 3, true, false},
    {"expect-scene", Kind::ExpectScene, 0, true, true},
    {"expect-log", Kind::ExpectLog, 0, true, true},
    {"expect-object", Kind::ExpectObject, 0, true, true},
    {"expect-no-object", Kind::ExpectNoObject, 0, true, true},
    {"screenshot", Kind::Screenshot, 0, true, false},
    {"dump", Kind::Dump, 0, true, false},
    {"resize", Kind::Resize, 2, false, false},
    {"quit", Kind::Quit, 0, false, false},
};

}  // namespace

// Works from both ends: the first token picks the shape, then time and numbers are taken from the
// back and what remains is the text. Both a skipped line and a bad one return nullopt, so callers
// must look at `error` to tell them apart.
std::optional<Command> ParseCommand(const std::string& raw, int lineNo, std::string& error) {
    error.clear();
    std::string line = raw;
    // Every carriage return at the end: a command's text must not depend on how many there
    // were, nor read differently from its own source.
    while (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    // A '#' starts a comment only as the first visible character; further along it belongs to the
    // arguments. Past this test the line has a visible character, so t[0] exists once the quotes
    // are known to be closed.
    if (first == std::string::npos || line[first] == '#') return std::nullopt;
    bool ok = true;
    auto t = Tokens(line, ok);
    auto bad = [&](const std::string& why) {
        error =
            "line " + std::to_string(lineNo) + ": " + Shown(why) + ": " + Shown(line.substr(first));
        return std::nullopt;
    };
    if (!ok) return bad("unclosed quote");
    const CommandShape* spec = nullptr;
    for (const CommandShape& s : kShapes)
        if (t[0] == s.name) spec = &s;
    if (!spec) return bad("unknown command '" + t[0] + "'");
    Command c;
    c.kind = spec->kind;
    c.line = lineNo;
    c.source = line.substr(first);
    size_t end = t.size();
    double written = 0;
    // More than two tokens are needed, so that the time never eats the only text: "expect-log 5"
    // looks for "5", while "expect-log 5 3" looks for "5" for up to 3 seconds.
    if (spec->optionalTime && end > 2 && LooksLikeNumber(t[end - 1], written)) {
        float secs = 0;
        // A token written as a number but out of range, such as "inf" or "1e999", is an error here
        // and does not slip into the text.
        if (!Number(t[end - 1], secs))
            return bad("'" + t[end - 1] + "' is not a number of seconds of a sane size");
        if (secs < 0) return bad("seconds must not be negative");
        c.timeout = secs;
        --end;
    }
    // Must come before the subtraction below: it ensures that numStart is at least 1, or 2 with
    // text, where the unsigned value could otherwise wrap round.
    if (static_cast<int>(end) - 1 < spec->numbers + (spec->text ? 1 : 0))
        return bad("missing arguments");
    // For "drag-object Canvas/My Card 300 200 0.5" there are 6 tokens and 3 numbers, so numStart
    // is 3 and tokens 1 and 2 become the text "Canvas/My Card".
    size_t numStart = end - spec->numbers;
    for (size_t i = numStart; i < end; ++i) {
        float v = 0;
        if (!Number(t[i], v)) return bad("'" + t[i] + "' is not a number of a sane size");
        c.numbers.push_back(v);
    }
    if (spec->text) {
        // Several blanks between unquoted words shrink to one here; text that needs them exactly
        // has to be quoted.
        c.text = Join(t, 1, numStart);
    } else if (numStart != 1) {
        // "wait 1 2" ends up here: numStart is 2, which leaves the "1" with no place.
        return bad("too many arguments");
    }
    // Ranges are checked here so that Run can index and cast the numbers without checking again.
    switch (c.kind) {
        case Kind::Key:
            if (KeyFromName(c.text) == Key::Unknown) return bad("unknown key '" + c.text + "'");
            break;
        case Kind::Wait:
        case Kind::Frames:
            if (c.numbers[0] < 0) return bad("must not be negative");
            break;
        case Kind::Drag:
            // The fifth number is the duration, after the start and end points. In drag-object it
            // is the third, as the object supplies the start.
            if (c.numbers[4] < 0) return bad("seconds must not be negative");
            break;
        case Kind::Resize:
            // Within what a window manager would give: a phone's height up to an 8K display.
            for (float v : c.numbers)
                if (v < 200 || v > 8192 || v != static_cast<int>(v))
                    return bad("a size is whole pixels from 200 to 8192");
            break;
        case Kind::DragObject:
            if (c.numbers[2] < 0) return bad("seconds must not be negative");
            break;
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
            // Run casts the finger to int, so a fraction would silently become another finger.
            if (c.numbers[0] < 0 || c.numbers[0] != static_cast<int>(c.numbers[0]))
                return bad("a finger is a whole number from 0");
            break;
        default:
            break;
    }
    return c;
}

std::unique_ptr<ScriptRunner> ScriptRunner::FromText(const std::string& text,
                                                     const std::string& label, std::string& error) {
    // The constructor is private, which std::make_unique could not reach.
    auto r = std::unique_ptr<ScriptRunner>(new ScriptRunner());
    r->label_ = label;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so messages give the line number an editor
        // shows.
        ++n;
        std::string err;
        auto c = ParseCommand(line, n, err);
        if (!err.empty()) {
            // One bad line rejects the whole script before any command has played.
            error = label + " " + err;
            return nullptr;
        }
        if (c) r->commands_.push_back(*c);
    }
    // The listener holds a plain pointer to the runner. The runner stays at one heap address while
    // its unique_ptr is handed on, and the destructor removes the listener.
    r->logListener_ =
        Debug::AddListener([raw = r.get()](const LogLine& l) { raw->log_.push_back(l.text); });
    return r;
}

std::unique_ptr<ScriptRunner> ScriptRunner::FromFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // With an error code the test does not throw; a missing path or a directory simply gives
    // false.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "the script '" + Shown(path) + "' is not a file";
        return nullptr;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read script '" + Shown(path) + "'";
        return nullptr;
    }
    std::stringstream ss;
    // An empty file sets the fail bit on `ss`, but str() still gives an empty text, hence a script
    // without commands.
    ss << in.rdbuf();
    return FromText(ss.str(), path, error);
}

// With blockWhenIdle, NextCommand stops the calling thread until a line or the end of input
// arrives; without it, frames go on while the queue is empty.
std::unique_ptr<ScriptRunner> ScriptRunner::FromStdin(bool blockWhenIdle) {
    auto r = std::unique_ptr<ScriptRunner>(new ScriptRunner());
    r->label_ = "stdin";
    r->fromStdin_ = true;
    r->block_ = blockWhenIdle;
    ScriptRunner* raw = r.get();
    r->logListener_ = Debug::AddListener([raw](const LogLine& l) { raw->log_.push_back(l.text); });
    // The thread takes its own shared_ptr to the queue, which keeps the queue alive even when the
    // runner is gone first.
    r->reader_ = std::thread([in = r->in_] {
        std::string line;
        while (std::getline(std::cin, line)) {
            // Locked only after getline returns, so a frame that looks at the queue never waits
            // for someone to type.
            std::lock_guard<std::mutex> lock(in->mu);
            in->lines.push_back(line);
            in->cv.notify_all();
        }
        std::lock_guard<std::mutex> lock(in->mu);
        // Set under the mutex, so a waiting NextCommand cannot miss it between testing its
        // condition and going to sleep.
        in->eof = true;
        in->cv.notify_all();
    });
    // The reader may sit in a blocking read at exit; the process ends it.
    r->reader_.detach();
    return r;
}

ScriptRunner::~ScriptRunner() {
    // Zero means no listener was registered, as when FromText gave up on a bad line.
    if (logListener_) Debug::RemoveListener(logListener_);
}

// Ends the run but not the calling function: callers still have to return, and BeforeFrame looks
// at finished_ before it trusts Run's result.
void ScriptRunner::Fail(int code, const std::string& message) {
    std::fprintf(stderr, "wheelix: %s\n", message.c_str());
    std::fflush(stderr);
    exitCode_ = code;
    finished_ = true;
    Application::Quit();
}

// Script coordinates count y from the top, the input's from the bottom: at a height of 750, y 100
// becomes 650. The height is read at each call, so a resize is taken into account.
Vec2 ScriptRunner::ToScreen(float x, float y) const {
    return {x, static_cast<float>(Screen::height()) - y};
}

// False means there is nothing to run now: the script is over, standard input is idle, or a bad
// line has called Fail. BeforeFrame tells these apart.
bool ScriptRunner::NextCommand() {
    if (!fromStdin_) {
        if (next_ >= commands_.size()) return false;
        // A copy, because Run rewrites the command as it goes.
        current_ = commands_[next_++];
        return true;
    }
    while (true) {
        std::string line;
        {
            std::unique_lock<std::mutex> lock(in_->mu);
            if (in_->lines.empty()) {
                if (in_->eof) return false;
                if (!block_) return false;
                // Waiting releases the mutex, so the reader can add lines meanwhile. Waking with
                // an empty queue means the input has ended.
                in_->cv.wait(lock, [&] { return !in_->lines.empty() || in_->eof; });
                if (in_->lines.empty()) return false;
            }
            line = in_->lines.front();
            in_->lines.pop_front();
        }
        // The lock is already released here, so the reader is not held up by parsing.
        ++stdinLine_;
        std::string err;
        auto c = ParseCommand(line, stdinLine_, err);
        if (!err.empty()) {
            Fail(2, label_ + " " + err);
            return false;
        }
        if (c) {
            current_ = *c;
            return true;
        }
    }
}

// Runs on through commands that need no frame, such as an expectation met at once or a dump, and
// returns as soon as one has to let a frame pass.
void ScriptRunner::BeforeFrame(Graphics* g) {
    while (!finished_) {
        if (!current_) {
            if (!NextCommand()) {
                if (finished_) return;
                bool done;
                {
                    // The reader thread writes both fields, so they are read under its mutex. A
                    // line that arrived since NextCommand looked keeps `done` false and is taken
                    // on the next frame.
                    std::lock_guard<std::mutex> lock(in_->mu);
                    done = !fromStdin_ || (in_->eof && in_->lines.empty());
                }
                if (done) {
                    finished_ = true;
                    // Running out of commands closes a headless program only; one with a window
                    // stays open for use.
                    if (g && g->headless()) Application::Quit();
                }
                return;
            }
            // Both are reset before the first Run: step_ 0 is how a command knows its opening
            // frame.
            step_ = 0;
            startTime_ = Time::unscaledTime();
        }
        bool complete = Run(g);
        if (finished_) return;
        if (!complete) {
            ++step_;
            return;  // let a frame pass
        }
        // Input commands end the frame even when complete, so a press and a following move are not
        // squeezed into one. A command that has already waited ends it too. "wait 0" does neither,
        // and the next command runs at once. This must be worked out before current_ is cleared.
        bool consumedFrame =
            step_ > 0 || current_->kind == Kind::Key || current_->kind == Kind::Tap ||
            current_->kind == Kind::Press || current_->kind == Kind::Move ||
            current_->kind == Kind::Release || current_->kind == Kind::RightTap ||
            current_->kind == Kind::TouchDown || current_->kind == Kind::TouchMove ||
            current_->kind == Kind::TouchUp || current_->kind == Kind::Text;
        current_.reset();
        if (consumedFrame) return;
    }
}

bool ScriptRunner::Run(Graphics* g) {
    // A reference, so changes to the kind, numbers or timeout last into the command's later
    // frames.
    Command& c = *current_;
    double elapsed = Time::unscaledTime() - startTime_;
    std::string where = label_ + " line " + std::to_string(c.line) + " (" + c.source + ")";
    // An inactive object, or one under an inactive parent, counts as absent.
    auto findActive = [&](const std::string& path) -> GameObject* {
        GameObject* go = FindObject(path);
        return go && go->activeInHierarchy() ? go : nullptr;
    };
    auto centerOf = [&](GameObject* go, Vec2& out) {
        Rect r;
        if (!ScriptRectOf(go, r)) return false;
        out = {r.x + r.width / 2, r.y + r.height / 2};
        return true;
    };
    switch (c.kind) {
        case Kind::Wait:
            // The tiny slack absorbs rounding in summed frame times; without it a wait could last
            // one frame too long.
            return elapsed + 1e-9 >= c.numbers[0];
        case Kind::Frames:
            // "frames 3" is incomplete on steps 0, 1 and 2 and completes on step 3. A fraction is
            // cut off.
            return step_ >= static_cast<int>(c.numbers[0]);
        case Kind::Key: {
            Key k = KeyFromName(c.text);
            // Down and up go out on different frames, so the program gets a frame with the key
            // held.
            if (step_ == 0) {
                Input::OnKey(k, true);
                return false;
            }
            Input::OnKey(k, false);
            return true;
        }
        case Kind::Tap:
        case Kind::TapObject: {
            // tap-object arrives without numbers, so they are read only if present; the zeros are
            // replaced by the object's centre below.
            Vec2 p{c.numbers.size() >= 2 ? c.numbers[0] : 0,
                   c.numbers.size() >= 2 ? c.numbers[1] : 0};
            if (c.kind == Kind::TapObject) {
                GameObject* go = findActive(c.text);
                if (!go || !centerOf(go, p)) {
                    Fail(1,
                         where + ": no active object with a screen rectangle at '" + c.text + "'");
                    return true;
                }
                // From here on it is a plain tap at a fixed point. The release lands where the
                // press did, even if the press moved, hid or removed the object.
                c.numbers = {p.x, p.y};
                c.kind = Kind::Tap;
            }
            if (step_ == 0) {
                // The pointer is moved there first, so the press does not come from its old
                // position.
                Input::OnPointer(PointerAction::Move, ToScreen(p.x, p.y));
                Input::OnPointer(PointerAction::Down, ToScreen(p.x, p.y));
                return false;
            }
            Input::OnPointer(PointerAction::Up, ToScreen(p.x, p.y));
            return true;
        }
        case Kind::Press:
            // Nothing lifts the button here: it stays down across later `move` commands until
            // `release`.
            Input::OnPointer(PointerAction::Move, ToScreen(c.numbers[0], c.numbers[1]));
            Input::OnPointer(PointerAction::Down, ToScreen(c.numbers[0], c.numbers[1]));
            return true;
        case Kind::Move:
            Input::OnPointer(PointerAction::Move, ToScreen(c.numbers[0], c.numbers[1]));
            return true;
        case Kind::Release:
            Input::OnPointer(PointerAction::Up, ToScreen(c.numbers[0], c.numbers[1]));
            return true;
        case Kind::RightTap: {
            Vec2 p = ToScreen(c.numbers[0], c.numbers[1]);
            if (step_ == 0) {
                Input::OnPointer(PointerAction::Move, p);
                Input::OnPointer(PointerAction::Down, p, 1);
                return false;
            }
            Input::OnPointer(PointerAction::Up, p, 1);
            return true;
        }
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp: {
            PointerAction a = c.kind == Kind::TouchDown   ? PointerAction::Down
                              : c.kind == Kind::TouchMove ? PointerAction::Move
                                                          : PointerAction::Up;
            // The first number is the finger, the other two its position; several fingers can be
            // down at once by using different numbers.
            Input::OnTouch(static_cast<int>(c.numbers[0]), a, ToScreen(c.numbers[1], c.numbers[2]));
            return true;
        }
        case Kind::Text:
            // Typed as a keyboard composes it; editing keys go through `key`.
            Input::OnText(c.text);
            return true;
        case Kind::Drag:
        case Kind::DragObject: {
            if (c.kind == Kind::DragObject) {
                GameObject* go = findActive(c.text);
                Vec2 from;
                if (!go || !centerOf(go, from)) {
                    Fail(1,
                         where + ": no active object with a screen rectangle at '" + c.text + "'");
                    return true;
                }
                // The braces copy the old values before the vector changes. An object centred at
                // 100,50 with "300 200 0.5" gives 100, 50, 300, 200, 0.5, the same layout as
                // `drag`, and the object is not looked up again.
                c.numbers = {from.x, from.y, c.numbers[0], c.numbers[1], c.numbers[2]};
                c.kind = Kind::Drag;
            }
            Vec2 a{c.numbers[0], c.numbers[1]}, b{c.numbers[2], c.numbers[3]};
            float secs = c.numbers[4];
            if (step_ == 0) {
                Input::OnPointer(PointerAction::Move, ToScreen(a.x, a.y));
                Input::OnPointer(PointerAction::Down, ToScreen(a.x, a.y));
                return false;
            }
            // A duration of 0 counts as arrived, which also avoids dividing by it. Going from
            // 100,50 to 300,200 in 0.5 s, an elapsed 0.125 s gives t 0.25 and the point 150,87.5.
            float t = secs > 0 ? static_cast<float>(elapsed / secs) : 1.0f;
            if (t < 1) {
                Vec2 p = Vec2::Lerp(a, b, t);
                Input::OnPointer(PointerAction::Move, ToScreen(p.x, p.y));
                return false;
            }
            // Arrive, then lift on the next frame so the last move is seen on its own.
            if (c.timeout == 0) {
                Input::OnPointer(PointerAction::Move, ToScreen(b.x, b.y));
                // For a drag the timeout serves as an "arrived" mark: the parser leaves it 0 for
                // both drag commands. step_ could not tell, as the number of frames depends on the
                // time each one takes.
                c.timeout = 1;
                return false;
            }
            Input::OnPointer(PointerAction::Up, ToScreen(b.x, b.y));
            return true;
        }
        case Kind::ExpectScene:
        case Kind::ExpectLog:
        case Kind::ExpectObject:
        case Kind::ExpectNoObject: {
            bool ok = false;
            std::string seen;
            if (c.kind == Kind::ExpectScene) {
                seen = SceneManager::GetActiveScene().name();
                ok = seen == c.text;
                seen = "the active scene is '" + seen + "'";
            } else if (c.kind == Kind::ExpectLog) {
                // The search covers lines logged before this command began, back to the last
                // match. Moving the mark past a match means that two equal expectations need two
                // lines, and that expectations must follow the order of the log.
                for (size_t i = logMark_; i < log_.size(); ++i)
                    if (log_[i].find(c.text) != std::string::npos) {
                        logMark_ = i + 1;
                        ok = true;
                        break;
                    }
                seen = "no such line in the log";
            } else {
                bool found = findActive(c.text) != nullptr;
                ok = c.kind == Kind::ExpectObject ? found : !found;
                seen = found ? "it is there" : "no active object there";
            }
            if (ok) return true;
            // Tested after the check itself, so a timeout of 0 still gets one look at the current
            // state.
            if (elapsed + 1e-9 >= c.timeout) {
                // The time is cut to tenths and then to four characters: 2.37 s shows as "2.30",
                // 12.37 s as "12.3".
                Fail(1, where + ": failed after " +
                            std::to_string(static_cast<int>(elapsed * 10) / 10.0).substr(0, 4) +
                            " s: " + seen);
                return true;
            }
            return false;
        }
        case Kind::Screenshot:
            if (!g || !g->Screenshot(c.text)) Fail(1, where + ": cannot write the screenshot");
            return true;
        case Kind::Dump: {
            std::string json = DumpJson();
            if (c.text == "-") {
                std::fwrite(json.data(), 1, json.size(), stdout);
                std::fputc('\n', stdout);
                // Flushed so that a program reading the output through a pipe gets the dump while
                // this one is still running.
                std::fflush(stdout);
            } else {
                std::ofstream out(c.text, std::ios::binary);
                out << json << '\n';
                // A stream that failed to open stays failed through the write, so this also
                // catches a path that cannot be opened.
                if (!out) Fail(1, where + ": cannot write the dump");
            }
            return true;
        }
        case Kind::Resize:
            // One frame passes, so a window's resize event is taken in before the next command.
            if (step_ == 0) {
                // The parser let through only whole sizes, so the casts lose nothing. After a Fail
                // the false below does not matter, as finished_ is looked at first.
                if (!g ||
                    !g->Resize(static_cast<int>(c.numbers[0]), static_cast<int>(c.numbers[1])))
                    Fail(1, where + ": cannot resize");
                return false;
            }
            return true;
        case Kind::Quit:
            // Stops the commands after it from running and leaves the exit code at 0. Unlike
            // reaching the script's end, it also closes a program with a window.
            finished_ = true;
            Application::Quit();
            return true;
    }
    return true;
}

}  // namespace app
