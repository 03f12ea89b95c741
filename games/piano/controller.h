#pragma once
// The falling-notes piano: notes of a song fall down the lanes in the song's rhythm and the
// child presses each key as its note reaches the key's zone. A full bar at the end of the song
// wins: the piano plays the song back by itself, lighting its keys. In free mode there is no
// song, only the keys.
#include <string>
#include <vector>

#include "core/level.h"
#include "games/piano/songs_holder.h"
#include "platform/audio/audio_clip.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/sprite.h"

class Hand;
class ManagerSoundSource;
class ProgressBar;

namespace wx {
class ParticleSystem;
}

namespace Piano {

class Key;
class Line;
class Note;
class NoteZone;

class Controller : public Level {
public:
    std::vector<wx::Color> noteColors;
    std::vector<wx::Color> noteOutlines;
    std::vector<wx::AudioClipPtr> noteSounds;
    wx::Ref<wx::GameObject> startPosition;
    std::vector<wx::Ref<Key>> keys;
    std::vector<wx::Ref<NoteZone>> noteZones;
    wx::Template notePrefab;
    wx::Ref<wx::GameObject> loseScreen;
    wx::Ref<wx::GameObject> playButton;
    wx::Ref<ProgressBar> progressBar;
    wx::Ref<wx::ParticleSystem> goodPS, regularPS, badPS, confetisPS;
    // The notes a key sends floating up when it simply plays: on the free keyboard, and on the
    // game's before its play button, where a child's first presses are only music.
    wx::Ref<wx::ParticleSystem> freePS;
    std::vector<int> songsToPlay;
    bool freeMode = false;
    float noteSpeed = 2;
    float gameNegraDuration = 1;
    float playSongNegraDuration = 0.5f;
    float goodDistance = 0.3f;
    float soonDistance = 0.7f;
    float scorePerNote = 1;
    float scoreToWin = 0;
    wx::Ref<Hand> hand;
    std::vector<wx::Ref<Note>> activeNotes;
    std::vector<wx::Vec2> keyPositions;

    // Scene pieces no game logic reads.
    std::vector<wx::Ref<Line>> lines;
    wx::AudioClipPtr sadTrumpet;
    std::vector<wx::SpritePtr> keySprites, lineSprites, noteZoneSprites;

    // The resource the song book is read from.
    std::string songBook = "games/piano/assets/partitures.json";

    Controller();

    void Start2() override;
    void Update2() override;
    void Next2() override;
    void End2() override {}
    void Restart2() override;

    void PlayButtonCallback();
    void StartSong();
    void KeyPressed(int id);
    void MissedNote();
    // A new note of key `id` at the start line; a note that comes `late` seconds after its
    // moment starts that much further down, where it would be had it come on time.
    void CreateNote(int id, double late = 0);
    void LockPiano(bool locked);
    void DoParticleEffect(int n, wx::Vec2 position);

    float currentScore() const { return _score; }
    bool songStarted() const { return startSong; }
    const SongsHolder& songs() const { return songsHolder; }
    // The song of this run, or null before it is chosen (or without a song book).
    const Song* currentSong() const;
    // Where the last press landed, in the world (the bad effect goes there).
    void SetPressPoint(wx::Vec2 world) {
        pressPoint_ = world;
        havePressPoint_ = true;
    }

    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine PlayGame();
    wx::Routine PlaySong();
    wx::Routine LoseScreen();
    void CorrectKey(int id, float distance);
    void WrongKey(int id);
    void SetBar();
    wx::Vec2 PointerWorld() const;
    // Sounds key `k`. A key struck again while it still rings takes its string back, as a
    // piano's hammer does: the old note dies away quickly instead of ringing on against the
    // new one.
    void Strike(int k);
    void FreeKey(int id);

    SongsHolder songsHolder;
    std::vector<wx::Ref<ManagerSoundSource>> ringing_;
    float _score = 0;
    bool startSong = false;
    int song_ = -1;
    bool havePressPoint_ = false;
    wx::Vec2 pressPoint_;
};

}  // namespace Piano
