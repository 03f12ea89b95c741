#pragma once
// What a parent sets on the parents' page: the volume of each kind of sound, the play-time limit
// and the child lock. Kept in the device's settings file (never in the profile's save file),
// checked on reading, and applied to the sound manager.
#include <array>
#include <string>

namespace wx {
class SettingsFile;
}

class ParentsSettings {
public:
    // The limits a parent can choose, in minutes of play a day (0 is no limit).
    static constexpr std::array<int, 5> kLimits = {0, 15, 30, 45, 60};
    // The file's section for these settings, and for the day's play-time count.
    static inline const std::string kSection = "parents";
    static inline const std::string kPlayTimeSection = "play_time";

    // Percentages, 0 to 100.
    static inline int music = 100, voice = 100, effects = 100;
    static inline int limitMinutes = 0;
    static inline bool childLock = false;

    // Reads the settings file (values out of range give their defaults, with a log line) and
    // applies the volumes. Called once the sound manager has started.
    static void Load();
    // Writes the settings into their section of the file; false (logged) when it cannot.
    static bool Save();
    static void ApplyVolumes();

    // Each sets, applies and saves at once (a slider being dragged saves when it is let go).
    // `type` is a ManagerSound kind.
    static void SetVolume(int type, int percent, bool save = true);
    static int Volume(int type);
    static void SetLimit(int minutes);
    static void SetChildLock(bool on);

    // The open settings file (loaded by Load).
    static wx::SettingsFile& File();
    // Tests: defaults, and the file read again from the current data folder.
    static void ResetForTests();
};
