#pragma once
// The back key (Escape, a phone's back button) closes the topmost open panel before it goes back
// a screen: the screens ask here first, and the panels say here when they open and close.
#include <functional>
#include <vector>

class BackKey {
public:
    using Id = int;
    // A panel opened; `close` shuts it as its own close button would.
    static Id Opened(std::function<void()> close);
    // It closed (by any way): the back key no longer reaches it. Unknown ids are ignored.
    static void Closed(Id id);
    // Closes the topmost open panel and returns true; false when none is open, and the key
    // then does what the screen does with it.
    static bool CloseTopmost();
    static bool AnyOpen() { return !open_.empty(); }
    static void ResetForTests() { open_.clear(); }

private:
    struct Panel {
        Id id;
        std::function<void()> close;
    };
    static inline std::vector<Panel> open_;
    static inline Id next_ = 1;
};
