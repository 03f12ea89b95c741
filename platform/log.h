#pragma once
// The program's log. Lines go to stderr and, when set, to a file; tests can capture them.
// The behaviour's diagnostic texts are fixed strings, so they pass through untouched.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wx {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text);         // Info
    static void LogWarning(std::string_view text);  // Warning
    static void LogError(std::string_view text);    // Error
    static void LogDebug(std::string_view text);    // Debug (hidden unless asked for)
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are dropped (default Info).
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Also append every line to this file (empty path: stop). Returns false if it cannot open.
    static bool SetFile(const std::string& path);
    // Keep stderr quiet (tests); lines still reach the file and the listeners.
    static void SetStderr(bool on);

    // Every line that passes the level filter, in order. Returns an id for RemoveListener.
    static int AddListener(std::function<void(const LogLine&)> fn);
    static void RemoveListener(int id);
};

// Records every line logged while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // Texts only, in order.
    std::vector<std::string> texts() const;
    // How many lines are exactly `text`.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int id_;
};

}  // namespace wx
