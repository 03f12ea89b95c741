#pragma once
// A multicast callback list: handlers run in subscription order; raising with none does nothing.
// Handlers may add or remove handlers while it is raised; those changes apply from the next raise.
#include <functional>
#include <utility>
#include <vector>

namespace wx {

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;
    using Id = int;

    Id Add(Fn fn) {
        Id id = next_++;
        handlers_.push_back({id, std::move(fn)});
        return id;
    }
    void Remove(Id id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->id == id) {
                handlers_.erase(it);
                return;
            }
    }
    void Clear() { handlers_.clear(); }
    int count() const { return static_cast<int>(handlers_.size()); }
    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        auto copy = handlers_;
        for (auto& h : copy) h.fn(args...);
    }

private:
    struct Entry {
        Id id;
        Fn fn;
    };
    std::vector<Entry> handlers_;
    Id next_ = 1;
};

}  // namespace wx
