#pragma once
// One program per data folder: a second one would write its profile over the first one's. The
// first holds a lock in the folder with its process number beside it; a second start asks it
// to bring its window to the front and ends, and says so in the child's language when it
// cannot ask.
#include <string>

namespace app {

class SingleInstance {
public:
    enum class Outcome { First, Unlocked, AlreadyRunning };

    // Takes the folder's lock (kept for the life of the process, however it ends). `why` says
    // what went wrong when the folder cannot be locked at all (Unlocked: played anyway).
    static Outcome Acquire(const std::string& folder, std::string& why);
    // Asks the program holding `folder`'s lock to come to the front; false when it cannot be
    // asked (an older program, another user's).
    static bool AskToRaise(const std::string& folder);
    // Whether a second start asked since the last call (from the frame, on the main thread).
    static bool TakeRaiseRequest();
    // "Wheelix is already open." in `language` (one of the nine; English otherwise).
    static std::string AlreadyOpenText(const std::string& language);
    // The language of the profile saved in the data folder, read without touching it; the
    // device's when there is none.
    static std::string ChildLanguage();
};

}  // namespace app
