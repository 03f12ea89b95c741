#pragma once
// Simon: four coloured buttons light up one after another, each with its own note; the child
// repeats the series, which grows by one step each time it is repeated right. The first time
// through the game ends won after `iterations` series; once won on this device it runs on and
// on, and ends at the first wrong press made after `iterations` series. Sola cheers and frowns.
#include <string>
#include <vector>

#include "core/level.h"
#include "platform/audio/audio_clip.h"
#include "platform/object.h"
#include "platform/routine.h"

class Hand;
class ProgressBar;

namespace wx {
class SkeletonAnimation;
}

namespace Simon {

class SimonButton;

class Controller : public Level {
public:
    // The preference that says the game has been won on this device.
    static constexpr const char* kCompletedKey = "SimonCompleted";

    float timeBetweenLights = 0.9f;
    int startSeriesLength = 1;
    std::vector<wx::Ref<SimonButton>> buttons;
    std::vector<wx::AudioClipPtr> sounds;
    wx::Ref<wx::GameObject> playButton;
    wx::Ref<wx::GameObject> tintScreen;
    wx::Ref<wx::SkeletonAnimation> spine;
    wx::Ref<ProgressBar> progressBar;
    wx::Ref<Hand> hand;

    Controller();

    void Start2() override;
    void Update2() override {}
    void End2() override;
    void Restart2() override;

    void Play();
    void ClickButton(int id);

    const std::vector<int>& series() const { return serie; }
    bool showingSeries() const { return playingSerie; }
    bool waiting() const { return waitingForPlayer; }
    int checkIndex() const { return serieCheckIndex; }
    int completed() const { return seriesCompleted; }
    bool endless() const { return infiniteGame; }

    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine RestartGame();
    wx::Routine PlaySerie();
    void CheckPress(int id);
    void SerieComplete();
    // Ends the run a second from now, once however many presses ask for it.
    void EndSoon();
    void Animate(const char* name);
    int RandomButton() const;

    std::vector<int> serie;
    bool playingSerie = true;
    bool waitingForPlayer = false;
    int serieCheckIndex = 0;
    int seriesCompleted = 0;
    bool infiniteGame = false;
    bool endScheduled_ = false;
    RoutineId serieRoutine_ = 0;
};

}  // namespace Simon
