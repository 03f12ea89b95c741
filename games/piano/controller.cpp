/*
 * Runs a round of the piano from the play button to the verdict. Start2 reads the song book and
 * starts the PlayGame routine, which waits for startSong, drops the notes in rhythm and, once the
 * last has had time to fall, hands over to PlaySong or LoseScreen. Meanwhile presses come in
 * through KeyPressed, which judges them against the front of activeNotes and changes _score, the
 * value the verdict reads. The keys must have had a late update before notes are made, since they
 * write the keyPositions that place them.
 */
#include "games/piano/controller.h"

#include <algorithm>
#include <string>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/manager_sound_source.h"
#include "core/transition.h"
#include "games/piano/key.h"
#include "games/piano/note.h"
#include "games/piano/note_zone.h"
#include "menus/progress_bar.h"
#include "platform/anim/particle_system.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "util/routines.h"
#include "util/utils.h"

namespace Piano {

Controller::Controller() {
    // These handles are static, so all keys and notes share one controller, and the one
    // constructed last takes over.
    Key::controller = this;
    Note::controller = this;
}

void Controller::Start2() {
    // The song is the music here: whatever played in the menus would run against it.
    ManagerSound::StopType(ManagerSound::TYPE_BACKGROUND);
    if (wx::GameObject* b = playButton.get()) b->SetActive(true);
    if (wx::GameObject* l = loseScreen.get()) l->SetActive(false);
    // Sized before any key reports: Key::LateUpdate writes its position only if its id, given
    // below, lies inside this vector.
    keyPositions.assign(keys.size(), wx::Vec2{});
    for (size_t i = 0; i < keys.size(); ++i) {
        if (Key* k = keys[i].get()) k->Initialize(static_cast<int>(i));
    }
    if (!Hand::NeededFor(gameName)) {
        if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
        hand = nullptr;
    }
    if (Hand* h = hand.get()) h->gameObject()->SetActive(false);
    // Free mode needs neither song book nor PlayGame, and the keys already have their ids.
    if (freeMode) return;

    bool ok = false;
    std::string text = wx::Resources::ReadText(songBook, &ok);
    if (!ok) {
        wx::Debug::LogError("Piano: no song book \"partitures\" at " + songBook);
        return;
    }
    songsHolder = SongsHolder::Parse(text, static_cast<int>(keys.size()));
    // An index the book does not hold (a song left out, a scene that lists too many) would
    // address no song.
    int count = static_cast<int>(songsHolder.songs.size());
    auto bad = std::remove_if(songsToPlay.begin(), songsToPlay.end(),
                              [count](int i) { return i < 0 || i >= count; });
    if (bad != songsToPlay.end()) {
        wx::Debug::LogWarning("Piano: songsToPlay names songs the book does not hold");
        songsToPlay.erase(bad, songsToPlay.end());
    }
    if (songsToPlay.empty()) {
        wx::Debug::LogError("Piano: no song to play in the song book " + songBook);
        return;
    }
    Quillon::Utils::ShuffleArray(songsToPlay);
    StartRoutine(PlayGame());
}

void Controller::Update2() {
    // The cap leaves a margin of a fifth. With 10 notes the score stops at 12, so five wrong
    // presses at 0.5 each still bring it to 9.5 and lose the song. While scoreToWin is 0 the score
    // is held at 0.
    _score = std::clamp(_score, 0.0f, 1.2f * scoreToWin);
}

void Controller::Next2() {
    // startSong stays true after the first song, so this round does not wait for the play button
    // again.
    StartRoutine(PlayGame());
}

void Controller::Restart2() {
    wx::Debug::Log("Restarting game...");
    if (wx::GameObject* l = loseScreen.get()) l->SetActive(false);
    Transition::Load(freeMode ? "PianoFree" : "Piano");
}

void Controller::PlayButtonCallback() {
    if (wx::GameObject* b = playButton.get()) b->SetActive(false);
    startSong = true;
}

void Controller::StartSong() {
    startSong = true;
}

const Song* Controller::currentSong() const {
    if (song_ < 0 || song_ >= static_cast<int>(songsHolder.songs.size())) return nullptr;
    return &songsHolder.songs[song_];
}

wx::Routine Controller::PlayGame() {
    // Gives the keys' late updates time to fill keyPositions before CreateNote reads them.
    co_await wx::NextFrame{};
    co_await wx::NextFrame{};
    if (songsToPlay.empty()) co_return;
    // Levels past the end wrap round: with three songs, level 4 takes entry 1. A negative level
    // counts as 0.
    size_t pick = static_cast<size_t>(std::max(currentLevel, 0)) % songsToPlay.size();
    song_ = songsToPlay[pick];
    // A copy, because the routine keeps using the song across its waits.
    const Song song = songsHolder.songs[song_];
    // One point per note, while a good hit earns twice scorePerNote: at the default of 1, five
    // good hits fill the bar of a ten-note song.
    scoreToWin = static_cast<float>(song.notes.size());
    while (!startSong) co_await wx::NextFrame{};

    wx::Ref<Controller> self = this;
    int firstKey = song.notes.front() - 1;
    // Two seconds on, the controller, the hand or the key may be gone, so the callback holds a
    // handle and looks each of them up again.
    StartRoutine(Quillon::Routines::Do(2.0f, [self, firstKey] {
        Controller* c = self.get();
        if (!c) return;
        Hand* h = c->hand.get();
        if (!h || firstKey < 0 || firstKey >= static_cast<int>(c->keys.size())) return;
        Key* k = c->keys[firstKey].get();
        if (!k) return;
        h->gameObject()->SetActive(true);
        h->Pos(k->transform().position());
        h->ClickStatic();
    }));
    LockPiano(false);

    // Each note waits for its own moment from the first one, so the notes keep the song's
    // time however the frames fall.
    double start = wx::Time::time();
    // Beats add up from the start, so one late frame does not push back the notes after it. With
    // lengths 1 and 0.5 and a beat of 1 second, the second note is due at 1 and the wait after it
    // ends at 1.5. The wait returns how far past the due time it resumed, which the next note
    // makes up for.
    double beats = 0;
    double late = 0;
    for (size_t i = 0; i < song.notes.size(); ++i) {
        CreateNote(song.notes[i] - 1, late);
        beats += song.rithm[i];
        late = co_await wx::UntilTime{start + beats * gameNegraDuration};
    }
    float fall = 0;
    if (wx::GameObject* s = startPosition.get(); s && !keyPositions.empty() && noteSpeed > 0)
        fall = (s->transform().position().y - keyPositions[0].y) / noteSpeed;
    // Counted from the due time, not from this frame, hence the minus late. A drop of 8 units at
    // speed 2 adds 4 seconds, so the last note can reach its key before the verdict.
    co_await wx::UntilTime{wx::Time::time() - late + fall};

    if (_score >= scoreToWin) {
        Answer(true);
        StartRoutine(PlaySong());
    } else {
        StartRoutine(LoseScreen());
    }
}

void Controller::CreateNote(int id, double late) {
    if (id < 0 || id >= static_cast<int>(keyPositions.size())) return;
    wx::GameObject* start = startPosition.get();
    float y = start ? start->transform().position().y : 0;
    wx::GameObject* go = wx::Instantiate(notePrefab, gameObject());
    go->transform().SetPosition({keyPositions[id].x, y});
    Note* note = go->GetComponent<Note>();
    if (!note) {
        wx::Destroy(go);
        return;
    }
    // Launched in the past by the delay: at speed 2, a note 0.1 seconds late is already 0.2 units
    // down.
    note->Launch(wx::Time::time() - late);
    note->SetId(id);
    wx::Color background =
        id < static_cast<int>(noteColors.size()) ? noteColors[id] : wx::Color::White();
    wx::Color outline =
        id < static_cast<int>(noteOutlines.size()) ? noteOutlines[id] : wx::Color::White();
    note->SetColor(background, outline);
    // Appending keeps the notes in order of creation, which is why KeyPressed can take the front
    // as the oldest.
    activeNotes.emplace_back(note);
}

// Only the oldest living note can be hit. Pressing the key of a later note counts as wrong, even
// if that note is already in its zone.
void Controller::KeyPressed(int id) {
    wx::Debug::Log("Key pressed in controller: " + std::to_string(id));
    // Expired handles (a note destroyed this frame) are not notes any more.
    std::erase_if(activeNotes, [](const wx::Ref<Note>& n) { return !n; });
    // No song yet (or none at all): every key just plays, nothing is judged.
    if (freeMode || !startSong) {
        FreeKey(id);
        return;
    }
    Note* oldest = activeNotes.empty() ? nullptr : activeNotes.front().get();
    if (oldest && oldest->id == id && id < static_cast<int>(noteZones.size()) && noteZones[id]) {
        // The hint goes at the first press of the right key, even one that comes too soon. If that
        // is before PlayGame's two seconds are up, its callback finds no hand and does nothing.
        if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
        hand = nullptr;
        float distance =
            std::abs(oldest->transform().position().y - noteZones[id]->transform().position().y);
        wx::Debug::Log("d: " + std::to_string(distance));
        Strike(id);
        CorrectKey(id, distance);
        return;
    }
    Strike(id);
    WrongKey(id);
}

void Controller::FreeKey(int id) {
    Strike(id);
    if (id < 0 || id >= static_cast<int>(keys.size()) || !keys[id]) return;
    wx::ParticleSystem* ps = freePS.get();
    if (!ps) return;
    if (id < static_cast<int>(noteColors.size())) ps->startColor = noteColors[id];
    ps->transform().SetPosition(keys[id]->transform().position() + wx::Vec2{0, 1.1f});
    ps->Emit(1);
}

// Needs a living note at the front of activeNotes, which KeyPressed has checked. With the default
// limits a distance of 0.2 earns 2, 0.5 earns 1 and 0.9 counts as wrong. The distance has no sign,
// so above and below the zone score alike.
void Controller::CorrectKey(int id, float distance) {
    wx::Debug::Log("id: " + std::to_string(id) + ", distance: " + std::to_string(distance));
    Note* note = activeNotes.front().get();
    wx::Vec2 at = note->transform().position();
    float gain = 0;
    if (distance < goodDistance) {
        wx::Debug::Log("Well done!");
        DoParticleEffect(0, at);
        gain = 2 * scorePerNote;
    } else if (distance < soonDistance) {
        wx::Debug::Log("Not bad!");
        DoParticleEffect(1, at);
        gain = scorePerNote;
    } else {
        wx::Debug::Log("Too soon!");
        // The note stays in activeNotes, so the same note can still be hit by a later press.
        WrongKey(id);
        return;
    }
    _score += gain;
    SetBar();
    // Removes only the handle. The pointer taken above still serves for Play.
    activeNotes.erase(activeNotes.begin());
    note->Play();
}

void Controller::WrongKey(int /*id*/) {
    wx::Debug::Log("WRONG!");
    DoParticleEffect(2, PointerWorld());
    // May go below zero here; Update2 brings it back into range.
    _score -= 0.5f * scorePerNote;
    SetBar();
    Answer(false);
}

// Costs as much as a wrong press but shows no effect and gives no answer. The note's handle is
// left in the list, and KeyPressed drops it once it has expired.
void Controller::MissedNote() {
    _score -= 0.5f * scorePerNote;
    SetBar();
}

void Controller::Strike(int k) {
    if (k < 0 || k >= static_cast<int>(noteSounds.size())) {
        // The sound manager reports the missing clip.
        ManagerSound::PlayEffect(nullptr);
        return;
    }
    // Grown on first use to one slot per sound, so k, checked above, is a valid index here too.
    if (ringing_.size() < noteSounds.size()) ringing_.resize(noteSounds.size());
    if (ManagerSoundSource* old = ringing_[k].get()) old->Stop(0.05f);
    ringing_[k] = ManagerSound::PlayEffect(noteSounds[k]);
}

void Controller::SetBar() {
    if (ProgressBar* b = progressBar.get())
        b->SetAmount(scoreToWin > 0 ? _score / scoreToWin : 0.0f);
}

// A key pressed through KeyDown alone sets no press point, so until one has been set the mouse
// position stands in.
wx::Vec2 Controller::PointerWorld() const {
    if (havePressPoint_) return pressPoint_;
    wx::Camera* cam = wx::Camera::main();
    return cam ? cam->ScreenToWorldPoint(wx::Input::mousePosition()) : wx::Vec2{};
}

// Locking stops KeyDown but not KeyPlayback, so PlaySong can still light locked keys.
void Controller::LockPiano(bool locked) {
    for (auto& k : keys) {
        if (Key* key = k.get()) key->locked = locked;
    }
}

void Controller::DoParticleEffect(int n, wx::Vec2 position) {
    auto burst = [position](const wx::Ref<wx::ParticleSystem>& ps, int count) {
        if (wx::ParticleSystem* p = ps.get()) {
            p->transform().SetPosition(position);
            p->Emit(count);
        }
    };
    switch (n) {
        case 0:
            burst(goodPS, 1);
            burst(confetisPS, 10);
            break;
        case 1:
            burst(regularPS, 1);
            break;
        case 2:
            burst(badPS, 1);
            break;
        default:
            break;
    }
}

wx::Routine Controller::PlaySong() {
    LockPiano(true);
    const Song* s = currentSong();
    if (!s) co_return;
    const Song song = *s;
    wx::Debug::Log("Playing song: " + song.name);
    co_await wx::Seconds{0.2f};
    double start = wx::Time::time();
    double beats = 0;
    for (size_t i = 0; i < song.notes.size(); ++i) {
        int k = song.notes[i] - 1;
        Strike(k);
        if (k >= 0 && k < static_cast<int>(keys.size()) && keys[k]) keys[k]->KeyPlayback();
        beats += song.rithm[i];
        // The last note's length is waited out too, so End does not cut in as it is struck.
        co_await wx::UntilTime{start + beats * playSongNegraDuration};
    }
    End(true);
}

wx::Routine Controller::LoseScreen() {
    wx::Debug::Log("LOSE");
    co_await wx::NextFrame{};
    End(false);
}

void Controller::Inspect(wx::Inspector& ins) const {
    Level::Inspect(ins);
    ins.Field("freeMode", freeMode);
    ins.Field("startSong", startSong);
    ins.Field("_score", _score);
    ins.Field("scoreToWin", scoreToWin);
    ins.Field("noteSpeed", noteSpeed);
    ins.Field("gameNegraDuration", gameNegraDuration);
    ins.Field("playSongNegraDuration", playSongNegraDuration);
    ins.Field("goodDistance", goodDistance);
    ins.Field("soonDistance", soonDistance);
    ins.Field("activeNotes", static_cast<int>(activeNotes.size()));
    ins.Field("songs", static_cast<int>(songsHolder.songs.size()));
    ins.Field("hasHand", static_cast<bool>(hand));
}

}  // namespace Piano
