#include "core/play_time.h"

#include "core/level.h"
#include "core/manager_scenes.h"
#include "core/parents_settings.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/settings_file.h"
#include "platform/time.h"
#include "util/local_time.h"

std::string PlayTime::LocalDate() {
    if (Today) return Today();
    return Quillon::LocalTime("%Y-%m-%d");
}

void PlayTime::Sync() {
    std::string today = LocalDate();
    if (!read_) {
        read_ = true;
        wx::SettingsFile& f = ParentsSettings::File();
        day_ = f.GetString(ParentsSettings::kPlayTimeSection, "date", today);
        // A day is at most 86400 seconds; anything else in the file is not a count.
        played_ = f.GetNumber(ParentsSettings::kPlayTimeSection, "seconds", 0, 0, 86400);
    }
    if (day_ != today) {
        day_ = today;
        played_ = 0;
    }
}

double PlayTime::Played() {
    Sync();
    return played_;
}

bool PlayTime::Exhausted() {
    return ParentsSettings::limitMinutes > 0 && Played() >= ParentsSettings::limitMinutes * 60.0;
}

void PlayTime::Add(double seconds) {
    Sync();
    played_ += seconds;
}

void PlayTime::Grant() {
    Sync();
    played_ = 0;
    wx::Debug::Log("PlayTime: a parent lets play go on");
    Save();
}

bool PlayTime::Save() {
    Sync();
    wx::SettingsFile& f = ParentsSettings::File();
    f.Set(ParentsSettings::kPlayTimeSection, "date", day_);
    f.Set(ParentsSettings::kPlayTimeSection, "seconds", played_);
    std::string error;
    if (f.Save(&error)) return true;
    wx::Debug::LogError("Play time could not be saved: " + error);
    return false;
}

void PlayTime::ResetForTests() {
    played_ = 0;
    day_.clear();
    read_ = false;
    Today = nullptr;
}

void PlayTime::Awake() {
    startId_ = Level::OnStart.Add([this](Level* l) {
        playing_ = l;
        ended_ = false;
    });
    endId_ = Level::OnEnd.Add([this](Level*) {
        playing_ = nullptr;
        ended_ = true;
        sinceEnd_ = 0;
        Save();
        unsaved_ = 0;
    });
}

void PlayTime::OnDestroy() {
    Level::OnStart.Remove(startId_);
    Level::OnEnd.Remove(endId_);
}

void PlayTime::Update() {
    // Real time: a paused game still holds the child at the screen.
    const double dt = wx::Time::unscaledDeltaTime();
    Level* level = playing_.get();
    if (level && level->gameFinished) level = nullptr;
    if (level) {
        Add(dt);
        unsaved_ += dt;
        if (unsaved_ >= saveEvery) {
            Save();
            unsaved_ = 0;
        }
        if (Exhausted()) {
            wx::Debug::Log("PlayTime: the day's play time is over");
            // As any play ends: the finish screen, the profile saved. The rest screen follows.
            level->End(false);
        }
        return;
    }
    sinceEnd_ += dt;
    sinceRequest_ += dt;
    // Never over a parent at their page.
    if (!Exhausted() || ManagerScenes::activeScene == "Parents") return;
    if (wx::FindObject("Rest")) {
        requested_ = false;
        return;
    }
    // A finish screen is seen before the rest screen covers it; on any other screen (a start
    // on a day already used up, a screen left under the rest) the rest screen comes at once.
    if (ended_ && sinceEnd_ < restDelay) return;
    if (requested_ && sinceRequest_ < 1) return;
    ended_ = false;
    requested_ = true;
    sinceRequest_ = 0;
    wx::Debug::Log("PlayTime: time to rest");
    ManagerScenes::LoadSceneAdditiveMerge("Rest");
}

void PlayTime::Inspect(wx::Inspector& ins) const {
    ins.Field("played", played_);
    ins.Field("limitMinutes", ParentsSettings::limitMinutes);
    ins.Field("exhausted", Exhausted());
}
