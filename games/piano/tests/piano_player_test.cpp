// A child at the piano, played from outside through the automation: from the splash through
// the lobby, the carousel and Sola's menu to the piano; it watches the notes fall and presses
// each key as its note reaches the ring above it, passes the song and hears the playback. The
// sound of the run (--audio-out) must hold the song's pitches in order on the playback's beat,
// and the falling notes must keep the song's time over the whole song. A second run presses
// nothing and reaches the lose view.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "core/nrbf/user_format.h"
#include "platform/storage.h"
#include "tests/e2e/game_driver.h"

namespace {

using e2e::GameDriver;
namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr double kPi = 3.14159265358979323846;

const json* Object(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o.value("path", "") == path) return &o;
    return nullptr;
}

bool Has(const json& dump, const std::string& suffix) {
    for (const auto& o : dump["objects"]) {
        std::string p = o.value("path", "");
        if (p.size() >= suffix.size() &&
            p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    }
    return false;
}

const json* Fields(const json& dump, const std::string& path, const std::string& type) {
    const json* o = Object(dump, path);
    if (!o) return nullptr;
    for (const auto& c : (*o)["components"])
        if (c.value("type", "") == type) return &c["fields"];
    return nullptr;
}

// From the splash to the piano, as a child goes: play in the lobby, one step of the carousel
// to Sola, her menu, her first game.
bool WalkToPiano(GameDriver& r) {
    return r.SendAll(e2e::WalkToGame(1, 0, "Piano"));
}

struct Seen {
    double due;  // when the note left the start line, from where it was first seen
    int column;
};

struct Play {
    bool won = false;
    bool lost = false;
    std::vector<Seen> notes;
    std::vector<double> pressTimes;
    double playbackStart = -1;  // game time the first key lit by itself
    double negra = 0, playNegra = 0;
};

// Watches the notes and presses each key as its note reaches the ring above it.
Play PlayPiano(GameDriver& game, bool press) {
    GameDriver& r = game;
    Play run;
    r.Send("tap-object PlayButton/Button");
    std::vector<double> keyX;
    std::vector<std::string> keyPath;
    double zoneY = 0, startY = 0, speed = 0;
    double lastDue = -1e9;
    bool settled = false;
    for (int frame = 0; frame < 60 * 150; ++frame) {
        json dump = game.Dump();
        if (dump.is_null()) break;
        if (Has(dump, "FinishScreen") && !settled) {
            // The finish screen shows its won or lost view once it has started.
            settled = true;
            r.Send("frames 10");
            continue;
        }
        if (Has(dump, "FinishScreen/Win")) {
            run.won = true;
            break;
        }
        if (Has(dump, "FinishScreen/Lose")) {
            run.lost = true;
            break;
        }
        double now = dump.value("time", 0.0);
        if (keyX.empty()) {
            for (const auto& k : GameDriver::WithComponent(dump, "Piano::Key")) {
                keyPath.push_back(k.path);
                keyX.push_back((*Object(dump, k.path))["position"][0]);
            }
            const json* zone = Object(dump, "Piano/Lanes/Zone1");
            const json* start = Object(dump, "Piano/StartLine");
            const json* c = Fields(dump, "Piano", "Piano::Controller");
            if (!zone || !start || !c) break;
            zoneY = (*zone)["position"][1];
            startY = (*start)["position"][1];
            speed = c->value("noteSpeed", 0.0);
            run.negra = c->value("gameNegraDuration", 0.0);
            run.playNegra = c->value("playSongNegraDuration", 0.0);
        }
        // The notes on screen: the lowest is the oldest.
        const json* lowest = nullptr;
        for (const auto& o : dump["objects"]) {
            if (o.value("path", "") != "Piano/Note") continue;
            double y = o["position"][1];
            double due = now - (startY - y) / speed;
            if (due > lastDue + 0.05) {
                lastDue = due;
                double x = o["position"][0];
                int col = 0;
                for (size_t i = 0; i < keyX.size(); ++i)
                    if (std::abs(keyX[i] - x) < std::abs(keyX[col] - x)) col = static_cast<int>(i);
                run.notes.push_back({due, col});
            }
            if (!lowest || y < (*lowest)["position"][1].get<double>()) lowest = &o;
        }
        if (run.playbackStart < 0 && !run.notes.empty()) {
            for (size_t i = 0; i < keyPath.size(); ++i) {
                const json* k = Fields(dump, keyPath[i], "Piano::Key");
                const json* a = Fields(dump, keyPath[i], "Animator");
                if (k && a && k->value("locked", false) && k->value("lit", false)) {
                    run.playbackStart = now - a->value("normalizedTime", 0.0) * 0.4;
                    break;
                }
            }
        }
        double above = lowest ? (*lowest)["position"][1].get<double>() - zoneY : 1e9;
        if (press && above <= 0.1 && above > -0.3) {
            double x = (*lowest)["position"][0];
            for (size_t i = 0; i < keyX.size(); ++i) {
                if (std::abs(keyX[i] - x) < 0.05) {
                    r.Send("tap-object " + keyPath[i]);
                    // The press is judged in the next frame.
                    run.pressTimes.push_back(now + 1.0 / 60);
                }
            }
        } else {
            r.Send("frames 1");
        }
    }
    return run;
}

std::vector<int16_t> ReadWav(const std::string& path, int& channels, int& rate) {
    auto bytes = wx::Storage::ReadFile(path);
    std::vector<int16_t> out;
    if (!bytes || bytes->size() < 44) return out;
    const auto* b = reinterpret_cast<const uint8_t*>(bytes->data());
    channels = b[22] | (b[23] << 8);
    rate = b[24] | (b[25] << 8) | (b[26] << 16) | (b[27] << 24);
    out.resize((bytes->size() - 44) / 2);
    std::memcpy(out.data(), b + 44, out.size() * 2);
    return out;
}

// Power at `f` of the mono mix over [from, from + length) seconds (Goertzel, Hann window).
double Power(const std::vector<float>& mono, int rate, double from, double length, double f) {
    size_t a = static_cast<size_t>(std::max(0.0, from * rate));
    size_t n = static_cast<size_t>(length * rate);
    if (a + n > mono.size()) return 0;
    double w = 2 * kPi * f / rate, coeff = 2 * std::cos(w), s1 = 0, s2 = 0;
    for (size_t i = 0; i < n; ++i) {
        double hann = 0.5 - 0.5 * std::cos(2 * kPi * i / (n - 1));
        double s = mono[a + i] * hann + coeff * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

// The pitch that came in at `t`: how much the spectrum rose from just before to just after,
// summed over a tone's first three partials, is largest at its fundamental. (A key struck again
// while it still rings rises most in its upper partials, which die sooner.) Candidates run from
// 200 to 700 Hz: the keys lie from 261 to 523 Hz.
double OnsetPitch(const std::vector<float>& mono, int rate, double t) {
    auto rise = [&](double f) {
        return std::max(
            0.0, Power(mono, rate, t + 0.015, 0.15, f) - Power(mono, rate, t - 0.16, 0.15, f));
    };
    double best = 0, bestF = 0;
    for (double f = 200; f <= 700; f += 1) {
        double score = rise(f) + rise(2 * f) + rise(3 * f);
        if (score > best) {
            best = score;
            bestF = f;
        }
    }
    return bestF;
}

double KeyFrequency(int key) {
    static const int semis[] = {0, 2, 4, 5, 7, 9, 11, 12};  // C4 .. C5
    return 261.6256 * std::pow(2.0, semis[key - 1] / 12.0);
}

struct SongBook {
    std::map<std::string, std::pair<std::vector<int>, std::vector<double>>> songs;
};

SongBook ReadBook() {
    SongBook book;
    std::ifstream in(std::string(WHEELIX_GAME_DIR) + "/assets/partitures.json");
    json doc = json::parse(in, nullptr, false);
    for (const auto& s : doc["songs"])
        book.songs[s["name"]] = {s["notes"].get<std::vector<int>>(),
                                 s["rithm"].get<std::vector<double>>()};
    return book;
}

std::string SongOfLog(const std::string& log) {
    const std::string tag = "Playing song: ";
    size_t at = log.find(tag);
    if (at == std::string::npos) return {};
    size_t end = log.find('\n', at);
    return log.substr(at + tag.size(), end - at - tag.size());
}

bool ProfileSays(const fs::path& data, bool won) {
    if (!fs::exists(data / "Saves" / "UserInfoWheelix.binary")) return !won;
    auto user = e2e::ReadSavedUser(data.string());
    return user.ok() && e2e::SavedAsWon(user.value(), "Piano") == won;
}

TEST(PianoPlayer, WatchesTheNotesPassesTheSongAndHearsItPlayedBack) {
    fs::path dir = fs::temp_directory_path() / ("wheelix-piano-player-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string wav = (dir / "run.wav").string(), logPath = (dir / "run.log").string();
    Play run;
    {
        GameDriver game(WHEELIX_BINARY,
                        {"--headless", "--seed", "3", "--data-dir", (dir / "data").string(),
                         "--audio-out", wav, "--log", logPath, "--log-level", "debug"});
        ASSERT_TRUE(WalkToPiano(game));
        run = PlayPiano(game, true);
        game.Send("expect-object FinishScreen/Win 3");
        game.Send("wait 1");
        EXPECT_EQ(game.Finish(), 0) << "an expectation failed (WHEELIX_E2E_VERBOSE=1 shows which)";
    }
    ASSERT_TRUE(run.won) << "the song was not passed";
    EXPECT_TRUE(ProfileSays(dir / "data", true));

    auto logText = wx::Storage::ReadFile(logPath);
    ASSERT_TRUE(logText);
    std::string name = SongOfLog(*logText);
    SongBook book = ReadBook();
    ASSERT_TRUE(book.songs.count(name)) << "no playback of a song of the book: '" << name << "'";
    const auto& [keys, rithm] = book.songs[name];

    // The falling notes: every note of the song, in its column, leaving the start line on the
    // song's beat from the first one; the last is as close to its moment as the first.
    ASSERT_EQ(run.notes.size(), keys.size());
    double beats = 0, worst = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(run.notes[i].column, keys[i] - 1) << "note " << i;
        double expected = run.notes[0].due + beats * run.negra;
        worst = std::max(worst, std::abs(run.notes[i].due - expected));
        beats += rithm[i];
    }
    EXPECT_LT(worst, 0.002) << "the notes drift from the song's beat";
    EXPECT_EQ(run.pressTimes.size(), keys.size());

    // The playback, heard: each note of the song sounds at its moment with its own pitch.
    int channels = 0, rate = 0;
    std::vector<int16_t> pcm = ReadWav(wav, channels, rate);
    ASSERT_EQ(channels, 2);
    ASSERT_EQ(rate, 44100);
    std::vector<float> mono(pcm.size() / 2);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = (pcm[2 * i] + pcm[2 * i + 1]) / 65536.0f;
    ASSERT_GT(run.playbackStart, 0);
    // The first playback note's onset in the mix, against the frame that played it: the sound
    // leaves the mixer within a frame of its key lighting.
    // Power at the first note's own pitch, 10 ms at a time: the good-answer chime that rings
    // just before lies far above the keys.
    double f0 = KeyFrequency(keys[0]);
    double quiet = Power(mono, rate, run.playbackStart - 0.06, 0.01, f0);
    double onset = -1;
    for (double t = run.playbackStart - 0.04; t < run.playbackStart + 0.1; t += 0.001)
        if (Power(mono, rate, t, 0.01, f0) > 20 * quiet + 1e-3) {
            onset = t;
            break;
        }
    ASSERT_GT(onset, 0) << "no onset near the first playback note";
    double latency = onset - run.playbackStart;
    // Loopback mixing puts a frame's new sounds at the start of the frame's block of samples,
    // so the note is heard up to a frame before that frame's clock time, never later.
    std::printf("[ piano ] the first playback note is in the mix %.1f ms from its frame\n",
                latency * 1000);
    EXPECT_LT(std::abs(latency), 0.03);

    beats = 0;
    int wrong = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        double t = onset + beats * run.playNegra;
        double f = OnsetPitch(mono, rate, t);
        double want = KeyFrequency(keys[i]);
        bool right = std::abs(f - want) / want < 0.03;
        wrong += !right;
        EXPECT_TRUE(right) << "note " << i << " at " << t << " s: heard " << f << " Hz, key "
                           << keys[i] << " is " << want << " Hz";
        beats += rithm[i];
    }
    EXPECT_EQ(wrong, 0);
    fs::remove_all(dir);
}

TEST(PianoPlayer, PressingNothingReachesTheLoseView) {
    fs::path dir = fs::temp_directory_path() / ("wheelix-piano-idle-" + std::to_string(getpid()));
    fs::remove_all(dir);
    {
        GameDriver game(WHEELIX_BINARY,
                        {"--headless", "--seed", "3", "--data-dir", (dir / "data").string()});
        ASSERT_TRUE(WalkToPiano(game));
        Play run = PlayPiano(game, false);
        EXPECT_TRUE(run.lost);
        EXPECT_FALSE(run.won);
        EXPECT_EQ(game.Finish(), 0);
    }
    EXPECT_TRUE(ProfileSays(dir / "data", false));
    fs::remove_all(dir);
}

}  // namespace
