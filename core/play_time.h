#pragma once
// The day's play-time count and its limit. Only time inside a game counts. When the limit runs
// out during a game, the game ends as any play ends (its finish screen, the profile saved); once
// that screen has been seen, the rest screen ("Rest") stays over everything until a parent
// answers the gate. The count starts again on the next local day.
#include <functional>
#include <string>

#include "platform/object.h"

class Level;

class PlayTime : public wx::Component {
public:
    // Seconds the finish screen is seen before the rest screen covers it (scene data).
    float restDelay = 4;
    // Seconds of play between two writes of the count (a crash loses at most this much).
    float saveEvery = 15;

    // The local date as "YYYY-MM-DD"; tests set another clock.
    static inline std::function<std::string()> Today;
    static std::string LocalDate();

    // Today's seconds of play (read from the settings file on first use).
    static double Played();
    // Whether a limit is set and today's play has reached it.
    static bool Exhausted();
    // A parent answered the gate: play goes on with a fresh count for the day.
    static void Grant();
    // Adds play time (the frame's real seconds while a game runs) and writes it now and then.
    static void Add(double seconds);
    static bool Save();
    static void ResetForTests();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    // Today's count, as read from the file and since changed.
    static void Sync();

    wx::Ref<Level> playing_;
    bool ended_ = false;
    double sinceEnd_ = 0;
    bool requested_ = false;
    double sinceRequest_ = 0;
    double unsaved_ = 0;
    int startId_ = 0, endId_ = 0;
    static inline double played_ = 0;
    static inline std::string day_;
    static inline bool read_ = false;
};
