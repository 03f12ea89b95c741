/*
 * Holds the parents' choices in static fields and mirrors them to one settings file object, opened
 * on first use and shared with the play-time count. Load fills the fields from the file and pushes
 * the volumes to the sound manager; the setters change a field first and then write all five
 * values back through Save. A failed write leaves the new value in force for the running program.
 */
#include "core/parents_settings.h"

#include <algorithm>
#include <memory>

#include "core/manager_sound.h"
#include "platform/log.h"
#include "platform/settings_file.h"

namespace {

std::unique_ptr<wx::SettingsFile>& FilePtr() {
    static std::unique_ptr<wx::SettingsFile> file;
    return file;
}

}  // namespace

wx::SettingsFile& ParentsSettings::File() {
    auto& f = FilePtr();
    if (!f) {
        f = std::make_unique<wx::SettingsFile>();
        f->Load();
    }
    return *f;
}

// Resetting the file object invalidates references obtained earlier from File() and drops values
// set on it but not saved.
void ParentsSettings::Load() {
    // The data folder may have been chosen since the last read (the command line, a test).
    FilePtr().reset();
    wx::SettingsFile& f = File();
    music = f.GetInt(kSection, "music", 100, 0, 100);
    voice = f.GetInt(kSection, "voice", 100, 0, 100);
    effects = f.GetInt(kSection, "effects", 100, 0, 100);
    limitMinutes = f.GetInt(kSection, "limit_minutes", 0, 0, 60);
    // The range check alone lets through values that are no choice: 20 lies within 0 to 60 but is
    // not in kLimits, so it is reported and becomes 0, no limit.
    if (std::find(kLimits.begin(), kLimits.end(), limitMinutes) == kLimits.end()) {
        f.ReportRejected(kSection, "limit_minutes");
        limitMinutes = 0;
    }
    childLock = f.GetBool(kSection, "child_lock", false);
    ApplyVolumes();
}

bool ParentsSettings::Save() {
    wx::SettingsFile& f = File();
    f.Set(kSection, "music", music);
    f.Set(kSection, "voice", voice);
    f.Set(kSection, "effects", effects);
    f.Set(kSection, "limit_minutes", limitMinutes);
    f.Set(kSection, "child_lock", childLock);
    std::string error;
    if (f.Save(&error)) return true;
    wx::Debug::LogError("Parents' settings could not be saved: " + error);
    return false;
}

void ParentsSettings::ApplyVolumes() {
    // The cast comes before the division: 50 gives 0.5, where integer division would give 0 for
    // everything below 100.
    ManagerSound::SetLevel(ManagerSound::TYPE_BACKGROUND, float(music) / 100);
    ManagerSound::SetLevel(ManagerSound::TYPE_NARRATION, float(voice) / 100);
    ManagerSound::SetLevel(ManagerSound::TYPE_EFFECT, float(effects) / 100);
}

int ParentsSettings::Volume(int type) {
    if (type == ManagerSound::TYPE_BACKGROUND) return music;
    if (type == ManagerSound::TYPE_NARRATION) return voice;
    return effects;
}

void ParentsSettings::SetVolume(int type, int percent, bool save) {
    percent = std::clamp(percent, 0, 100);
    if (type == ManagerSound::TYPE_BACKGROUND)
        music = percent;
    else if (type == ManagerSound::TYPE_NARRATION)
        voice = percent;
    else
        effects = percent;
    ApplyVolumes();
    // With save false the level is already heard and kept in the field, so the next Save from any
    // setter writes it too.
    if (save) Save();
}

void ParentsSettings::SetLimit(int minutes) {
    // A value outside kLimits is ignored: the old limit stays and nothing is written.
    if (std::find(kLimits.begin(), kLimits.end(), minutes) == kLimits.end()) return;
    limitMinutes = minutes;
    wx::Debug::Log("Parents: play-time limit " + std::to_string(minutes) + " minutes");
    Save();
}

void ParentsSettings::SetChildLock(bool on) {
    childLock = on;
    wx::Debug::Log(std::string("Parents: child lock ") + (on ? "on" : "off"));
    Save();
}

void ParentsSettings::ResetForTests() {
    music = voice = effects = 100;
    limitMinutes = 0;
    childLock = false;
    FilePtr().reset();
}
