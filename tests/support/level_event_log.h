#pragma once
// The level events of a play, in the order they were raised, named "start", "next", "end",
// "score", "good" and "wrong", from its creation until it goes.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/level.h"

namespace coretest {

class LevelEventLog {
public:
    LevelEventLog() {
        Hook(Level::OnStart, "start");
        Hook(Level::OnNext, "next");
        Hook(Level::OnEnd, "end");
        Hook(Level::OnScore, "score");
        Hook(Level::OnAnswerGood, "good");
        Hook(Level::OnAnswerWrong, "wrong");
    }
    ~LevelEventLog() {
        for (auto& [event, id] : subs_) event->Remove(id);
    }
    LevelEventLog(const LevelEventLog&) = delete;
    LevelEventLog& operator=(const LevelEventLog&) = delete;

    std::vector<std::string> events;
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
    void Clear() { events.clear(); }

private:
    void Hook(Level::LevelEvent& e, std::string name) {
        subs_.emplace_back(&e, e.Add([this, name](Level*) { events.push_back(name); }));
    }
    std::vector<std::pair<Level::LevelEvent*, int>> subs_;
};

}  // namespace coretest
