#pragma once
// The automation: plays a script of commands (a file, or standard input as it arrives) against
// the running program, one frame at a time, as a person would with a finger and a keyboard.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/math.h"

namespace wx {
class Graphics;
}

namespace app {

struct Command {
    enum class Kind {
        Wait,
        Frames,
        Key,
        Tap,
        Press,
        Move,
        Release,
        RightTap,
        TouchDown,
        TouchMove,
        TouchUp,
        Text,
        Drag,
        TapObject,
        DragObject,
        ExpectScene,
        ExpectLog,
        ExpectObject,
        ExpectNoObject,
        Screenshot,
        Dump,
        Resize,
        Quit
    };
    Kind kind;
    int line = 0;
    std::string source;          // the line as written
    std::string text;            // key name, path, scene name, log text, file name
    std::vector<float> numbers;  // coordinates, seconds, frame counts
    double timeout = 0;          // expect-*: how long to keep checking
};

// Parses one line. Returns nullopt for blank lines and comments (error stays empty), or for a
// bad line with `error` set to a one-line message.
std::optional<Command> ParseCommand(const std::string& line, int lineNo, std::string& error);

class ScriptRunner {
public:
    // `path` "-" reads standard input. `label` names the script in messages.
    static std::unique_ptr<ScriptRunner> FromFile(const std::string& path, std::string& error);
    static std::unique_ptr<ScriptRunner> FromText(const std::string& text, const std::string& label,
                                                  std::string& error);
    static std::unique_ptr<ScriptRunner> FromStdin(bool blockWhenIdle);
    ~ScriptRunner();

    // Before each frame: runs commands until one needs frames to pass; feeds the input.
    void BeforeFrame(wx::Graphics* g);
    bool finished() const { return finished_; }
    // 0 when every command passed; 1 after a failed expectation; 2 after a bad line.
    int exitCode() const { return exitCode_; }

private:
    ScriptRunner() = default;
    bool NextCommand();
    // Runs the current command for this frame; true when it is complete.
    bool Run(wx::Graphics* g);
    void Fail(int code, const std::string& message);
    wx::Vec2 ToScreen(float x, float y) const;

    std::string label_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    // Standard input.
    bool fromStdin_ = false, block_ = false;
    std::thread reader_;
    // What the standard-input reader hands over. The reader is detached and may outlive the
    // runner (it can sit in a read at exit), so it shares this, never the runner itself.
    struct StdinQueue {
        std::mutex mu;
        std::condition_variable cv;
        std::deque<std::string> lines;
        bool eof = false;
    };
    std::shared_ptr<StdinQueue> in_ = std::make_shared<StdinQueue>();
    int stdinLine_ = 0;

    std::optional<Command> current_;
    int step_ = 0;          // frames spent on the current command
    double startTime_ = 0;  // real (simulated) seconds when it began
    size_t logMark_ = 0;    // expect-log searches from here
    int logListener_ = 0;
    std::vector<std::string> log_;
    bool finished_ = false;
    int exitCode_ = 0;
};

}  // namespace app
