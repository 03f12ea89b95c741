/*
 * Sends each log line through one level filter and then to up to three places: stderr, an appended
 * file and the registered listeners. The shorthand calls all end in Write, which reads its
 * settings from a single shared state. LogCapture is itself a listener that registers on
 * construction and leaves on destruction.
 */
#include "platform/log.h"

#include <cstdio>
#include <fstream>
#include <utility>

namespace wx {
namespace {

struct LogState {
    LogLevel level = LogLevel::Info;
    bool toStderr = true;
    std::ofstream file;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void(const LogLine&)>>> listeners;
};

// Built on first use, so logging from another static's constructor finds it ready.
LogState& State() {
    static LogState s;
    return s;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "[debug] ";
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (level < s.level) return;
    if (s.toStderr) {
        // A string_view need not end in a zero byte, so the length goes in as the precision.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file.is_open()) {
        s.file << Prefix(level) << text << '\n';
        // Flushed per line, so what was logged before a crash is already out of the stream's
        // buffer.
        s.file.flush();
    }
    if (!s.listeners.empty()) {
        LogLine line{level, std::string(text)};
        // A listener may remove itself while we walk: iterate over a copy.
        auto listeners = s.listeners;
        // A listener removed by an earlier one during this walk still gets this line, as the copy
        // holds it.
        for (auto& [id, fn] : listeners) fn(line);
    }
}

void Debug::Log(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}
void Debug::LogDebug(std::string_view text) {
    Write(LogLevel::Debug, text);
}

void Debug::SetLevel(LogLevel level) {
    State().level = level;
}
LogLevel Debug::Level() {
    return State().level;
}

// The old file is closed first, so a failed open leaves no file logging at all.
bool Debug::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::out | std::ios::app);
    return s.file.is_open();
}

void Debug::SetStderr(bool on) {
    State().toStderr = on;
}

int Debug::AddListener(std::function<void(const LogLine&)> fn) {
    LogState& s = State();
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(fn));
    return id;
}

void Debug::RemoveListener(int id) {
    auto& l = State().listeners;
    std::erase_if(l, [id](const auto& p) { return p.first == id; });
}

LogCapture::LogCapture() {
    // The callback holds `this`, so the capture must stay at one address, hence the deleted
    // copies.
    id_ = Debug::AddListener([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Debug::RemoveListener(id_);
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& l : lines_) out.push_back(l.text);
    return out;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_) n += (l.text == text);
    return n;
}

}  // namespace wx
