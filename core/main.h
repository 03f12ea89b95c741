#pragma once
// The application's root object. It lives in the first scene, survives every change of scene
// and runs the program's start-up once; afterwards it turns the events of whichever game is
// playing into sounds, saved progress and the finish screen.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/level.h"
#include "core/singleton.h"
#include "platform/math.h"

namespace wx {
class AudioClip;
class GameObject;
}  // namespace wx
namespace Menu {
class Desplegable;
}
struct User;

class Main : public Singleton<Main> {
public:
    static inline const std::string GameName = "Wheelix";
    static constexpr int MaximumMoney = 99;
    static inline const std::vector<std::string> Languages = {"es", "en", "de", "fr", "pt",
                                                              "la", "ru", "it", "ko"};
    static inline bool ads_enabled = false;

    // Volume ceilings handed to the sound manager.
    float globalSound = 1;
    float backgroundMusic = 1;
    float narrations = 1;
    float effects = 1;
    // How far the music is lowered under a narration (dB), and how long it glides there.
    float narrationDuckDb = -12;
    float narrationDuckSeconds = 0.3f;
    std::shared_ptr<wx::AudioClip> scorePointsSound;
    std::shared_ptr<wx::AudioClip> goodAnswer;
    std::shared_ptr<wx::AudioClip> wrongAnswer;
    std::shared_ptr<wx::AudioClip> clickButtonMenu;
    // The profile the user manager loaded; it keeps ownership.
    User* UserInfo = nullptr;
    // Template of one playing sound.
    wx::Ref<wx::GameObject> SoundSource;
    wx::Color wrongColor{1, 0, 0, 1};
    wx::Color wrongColorStart{1, 0, 0, 0};

    void StartLevelEvents();
    void CreateDesplegable();

    void OnStartLevel(Level* level);
    void OnRestartLevel(Level* level);
    void OnScoreLevel(Level* level);
    void OnCongratsLevel(Level* level);
    void OnEndLevel(Level* level);
    void OnAnswerGoodLevel(Level* level);
    void OnAnswerWrongLevel(Level* level);

    void OnClickLenguage(Menu::Desplegable* desplegable);
    void OnClickBack(Menu::Desplegable* desplegable);

    void Inspect(wx::Inspector& ins) const override;

protected:
    void OnAwakeCallback() override;
    void OnDestroy() override;

private:
    // Calls into the managers and screens that plug in around the core, each where its call
    // belongs in the start-up and the handlers.
    User* LoadUser();
    void SetMoney();
    void InitSound();
    void MuteSound();
    void InitRatios();
    void SubscribeDesplegable();
    void UnsubscribeDesplegable();
    void StopSoundType(int type);
    void PlayBackground(const std::shared_ptr<wx::AudioClip>& clip);
    void PlayNarration(const std::shared_ptr<wx::AudioClip>& clip);
    void PlayEffect(const std::shared_ptr<wx::AudioClip>& clip);
    void FlashWrong();
    void DesplegableOnStartLevel(Level* level);
    void ScoreLevel(int score, const std::string& level);
    void DataSave();
    void SetFinishScreenLevel(Level* level);

    // The sound manager's kinds.

    std::vector<std::pair<Level::LevelEvent*, int>> levelSubscriptions_;
    // The level whose finish screen is over the game, until it restarts or goes.
    wx::Ref<Level> finishShownFor_;
    std::vector<int> desplegableSubscriptions_;
};
