#pragma once
// A parent's fresh start: the progress is erased and the program behaves as on its first run
// (a new profile, the language guessed from the device, the first-run flags gone), after the old
// profile is kept aside as a dated copy in the save folder. The device's settings (volumes,
// limit, lock) are not progress and stay.
#include <string>

class FreshStart {
public:
    // Returns the copy's path ("-" when there was no profile on disk yet), or empty when the
    // copy could not be made; nothing is erased then.
    static std::string Run();
    // "YYYY-MM-DD-HHMMSS", local time; tests set another clock.
    static std::string Stamp();
};
