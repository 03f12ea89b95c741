#pragma once
// The base of every mini-game controller: the round counter, the score, the finished and won
// flags and the character shown, plus the eight process-wide events through which the rest of
// the program follows whichever game is playing.
#include <memory>
#include <string>

#include "platform/event.h"
#include "platform/object.h"

namespace wx {
class AudioClip;
}

class Level : public wx::Component {
public:
    using LevelEvent = wx::Event<Level*>;

    std::string gameName;
    int iterations = 5;
    int currentLevel = 0;
    bool gameFinished = false;
    bool victory = false;
    int character = 0;
    int score = 0;
    int congratsGap = 40;
    int currentGap = 0;
    std::shared_ptr<wx::AudioClip> backgroundSound;
    bool playInstructionOnEnter = true;
    std::shared_ptr<wx::AudioClip> instructionSound;
    // What the finish screen does for a game it knows not by name: switch on the game's own
    // confetti over a won play (the jigsaw's, over its finished picture), and move its confetti
    // to where a travelling camera looks (the helicopter's).
    wx::Ref<wx::GameObject> finishConfetti;
    bool finishFollowsCamera = false;

    static inline LevelEvent OnStart;
    static inline LevelEvent OnEnd;
    static inline LevelEvent OnNext;
    static inline LevelEvent OnRestart;
    static inline LevelEvent OnScore;
    static inline LevelEvent OnCongrats;
    static inline LevelEvent OnAnswerGood;
    static inline LevelEvent OnAnswerWrong;

    // Hooks of the games, in the order the base calls them.
    virtual void Start2() {}
    virtual void Update2() {}
    virtual void Next2() {}
    virtual void End2() {}
    virtual void Restart2() {}

    void Start() final;
    void Update() final;

    void Next();
    void End(bool victory);
    void Restart();
    void AddScore(int value);
    void Answer(bool good);

    void Inspect(wx::Inspector& ins) const override;
};
