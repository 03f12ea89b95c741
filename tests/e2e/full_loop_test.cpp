// The whole loop a child goes through, played from outside through the automation: splash,
// lobby, the carousel to Pim, Pim's menu, Memory won by tapping matching cards, the finish
// screen, back to the menu with Memory ticked, the language switched to Korean from the side
// menu; then a second start on the same data folder comes up in Korean with Memory kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/nrbf/user_format.h"
#include "platform/storage.h"
#include "tests/e2e/game_driver.h"
#include "tests/e2e/memory_play.h"

namespace {

using e2e::GameDriver;
namespace fs = std::filesystem;

TEST(FullLoop, FromTheSplashThroughMemoryToKoreanAndBack) {
    fs::path data = fs::temp_directory_path() / ("wheelix-full-loop-" + std::to_string(getpid()));
    fs::remove_all(data);
    const std::vector<std::string> flags = {"--headless", "--seed", "3", "--data-dir",
                                            data.string()};
    {
        GameDriver game(WHEELIX_BINARY, flags);
        ASSERT_TRUE(game.Send("expect-scene Lobby 15"));
        game.Send("wait 1");
        game.Send("tap-object Canvas/Play");
        game.Send("expect-scene Menu 3");
        game.Send("wait 0.8");
        for (int i = 0; i < 2; ++i) {  // two characters forward: Pim
            game.Send("tap-object PanelBottom/ZoneForward");
            game.Send("wait 0.9");
        }
        game.Send("tap-object ZoneCentre");
        game.Send("expect-scene CharacterMenu 3");
        game.Send("wait 1");
        game.Send("tap-object Canvas/Buttons/Game1");  // Pim's second game is Memory
        game.Send("expect-scene Memory 3");
        game.Send("wait 1");
        ASSERT_TRUE(e2e::PlayMemory(game)) << "Memory was not won by tapping its cards";

        game.Send("wait 1.5");
        nlohmann::json finish = game.Dump();
        ASSERT_FALSE(GameDriver::FindPath(finish, "FinishScreen/Win").empty()) << "no won view";
        game.Send("tap-object " + GameDriver::FindPath(finish, "FinishScreen/Back"));
        game.Send("expect-scene CharacterMenu 4");
        game.Send("wait 1");
        game.Send("expect-object Canvas/Buttons/Game1/Check");

        // Back to the carousel with the side menu; there it unfolds, its language button opens
        // the panel, and Korean is chosen.
        game.Send("tap-object Desplegable/Back");
        game.Send("expect-scene Menu 4");
        game.Send("wait 1");
        game.Send("tap-object Desplegable/Options");
        game.Send("wait 0.6");
        game.Send("tap-object Desplegable/Language");
        game.Send("wait 1");
        nlohmann::json panel = game.Dump();
        std::string korean = GameDriver::FindPath(panel, "/Languages/ko");
        ASSERT_FALSE(korean.empty()) << "the language panel did not open";
        game.Send("tap-object " + korean);
        game.Send("expect-log \"Language changed to: ko\" 2");
        game.Send("wait 1");
        EXPECT_EQ(game.Finish(), 0) << "an expectation failed (WHEELIX_E2E_VERBOSE=1 shows which)";
    }

    auto bytes = wx::Storage::ReadFile((data / "Saves" / "UserInfoWheelix.binary").string());
    ASSERT_TRUE(bytes);
    auto user =
        nrbf::ParseUser(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    ASSERT_TRUE(user.ok()) << user.error();
    EXPECT_EQ(user.value().Language, "ko");
    const auto& done = user.value().gamesCompleted;
    EXPECT_NE(std::find(done.begin(), done.end(), "Memory"), done.end());
    bool scored = false;
    for (const auto& s : user.value().Scores) scored |= s.level == "Memory" && s.counter >= 1;
    EXPECT_TRUE(scored) << "the won play counts a score for its scene";

    {
        GameDriver again(WHEELIX_BINARY, flags);
        again.Send("expect-log \"LANGUAGE: ko\" 3");
        again.Send("expect-scene Lobby 15");
        EXPECT_EQ(again.Finish(), 0) << "the second start is not in Korean";
    }
    fs::remove_all(data);
}

}  // namespace

namespace {

// 16-bit PCM samples of a plain WAV file (as the program writes with --audio-out).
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

TEST(GameSounds, MemoryIsHeardWithItsMusicItsScoresAndItsWrongAnswers) {
    fs::path dir = fs::temp_directory_path() / ("wheelix-sounds-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string wav = (dir / "run.wav").string(), log = (dir / "run.log").string();
    {
        GameDriver game(WHEELIX_BINARY, {"--headless", "--seed", "4", "--data-dir",
                                         (dir / "data").string(), "--scene", "Memory",
                                         "--audio-out", wav, "--log", log, "--log-level", "debug"});
        ASSERT_TRUE(game.Send("expect-scene Memory 5"));
        game.Send("wait 1");
        // One wrong pair, then the right ones of the first stages.
        nlohmann::json dump = game.Dump();
        std::vector<GameDriver::Found> cards = GameDriver::WithComponent(dump, "Memory::Card");
        ASSERT_GE(cards.size(), 4u);
        for (size_t i = 1; i < cards.size(); ++i)
            if (cards[i].fields.value("face", "") != cards[0].fields.value("face", "")) {
                game.Send("tap-object " + cards[0].path);
                game.Send("frames 30");
                game.Send("tap-object " + cards[i].path);
                game.Send("wait 2");
                break;
            }
        for (int turn = 0; turn < 6; ++turn) {
            dump = game.Dump();
            std::map<std::string, std::vector<std::string>> byFace;
            for (const auto& c : GameDriver::WithComponent(dump, "Memory::Card"))
                if (c.fields.value("hidden", false) && !c.fields.value("blocked", false))
                    byFace[c.fields.value("face", "")].push_back(c.path);
            for (auto& [face, paths] : byFace)
                if (paths.size() >= 2) {
                    game.Send("tap-object " + paths[0]);
                    game.Send("frames 30");
                    game.Send("tap-object " + paths[1]);
                    game.Send("frames 40");
                    break;
                }
        }
        game.Send("wait 1");
        EXPECT_EQ(game.Finish(), 0);
    }
    auto text = wx::Storage::ReadFile(log);
    ASSERT_TRUE(text);
    // Memory scores a pair (it raises no good answer) and raises a wrong answer on a mismatch.
    for (const char* clip : {"play music_game", "play score_points", "play wrong_answer"})
        EXPECT_NE(text->find(std::string("ManagerSound: ") + clip), std::string::npos) << clip;

    int channels = 0, rate = 0;
    std::vector<int16_t> pcm = ReadWav(wav, channels, rate);
    ASSERT_EQ(channels, 2);
    ASSERT_EQ(rate, 44100);
    ASSERT_GT(pcm.size(), static_cast<size_t>(rate * channels * 4)) << "shorter than the run";
    // After the first second, every tenth of a second holds sound (the music under it all),
    // and nothing reaches full scale.
    size_t window = static_cast<size_t>(rate / 10) * 2;
    int silent = 0, windows = 0, peak = 0;
    for (size_t start = static_cast<size_t>(rate) * 2; start + window <= pcm.size();
         start += window) {
        double sum = 0;
        for (size_t i = start; i < start + window; ++i) {
            sum += static_cast<double>(pcm[i]) * pcm[i];
            peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
        }
        ++windows;
        silent += std::sqrt(sum / static_cast<double>(window)) < 100;  // about -50 dBFS
    }
    EXPECT_LT(silent, windows / 20) << silent << " of " << windows << " windows are silent";
    EXPECT_LT(peak, 32000) << "the mix clips";
    fs::remove_all(dir);
}

}  // namespace
