#include "core/back_key.h"

#include <utility>

BackKey::Id BackKey::Opened(std::function<void()> close) {
    const Id id = next_++;
    open_.push_back({id, std::move(close)});
    return id;
}

void BackKey::Closed(Id id) {
    for (auto it = open_.begin(); it != open_.end(); ++it)
        if (it->id == id) {
            open_.erase(it);
            return;
        }
}

bool BackKey::CloseTopmost() {
    if (open_.empty()) return false;
    // Taken off first: the panel's close usually reports itself closed, and may open another.
    Panel top = std::move(open_.back());
    open_.pop_back();
    if (top.close) top.close();
    return true;
}
