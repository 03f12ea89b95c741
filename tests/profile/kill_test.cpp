// A process killed at any moment of a save leaves the old profile or the new one, whole; what it
// left half written is gone after the next start.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "tests/profile/profile_fixture.h"

namespace profiletest {
namespace {

class KillTest : public ProfileTest {};

TEST_F(KillTest, AKillDuringASaveLeavesTheOldOrTheNewProfile) {
    User u;
    u.Language = "de";
    u.gamesCompleted = {"Memory", "Maze"};
    u.Scores = {Score("Memory", 4, 9)};
    Write(SaveFile(), Serialize(u));
    Restart();
    User off = ManagerUser::UserInfo, on = off;
    off.Muted = false;
    on.Muted = true;

    std::mt19937 rng(5);
    int leftovers = 0;
    for (int round = 0; round < 250; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves as fast as it can, as a child tapping the mute button would not.
            for (;;) {
                ManagerUser::UserInfo.Muted = !ManagerUser::UserInfo.Muted;
                ManagerUser::DataSave();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200 + rng() % 3000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        auto onDisk = Parse(Read(SaveFile()));
        ASSERT_TRUE(onDisk.has_value()) << "round " << round << ": the file is not a whole profile";
        EXPECT_TRUE(*onDisk == off || *onDisk == on) << "round " << round;
        for (const auto& name : SaveFolderNames())
            if (name.rfind(".UserInfoWheelix.binary.", 0) == 0) ++leftovers;
    }
    Restart();
    for (const auto& name : SaveFolderNames())
        EXPECT_NE(name.rfind(".UserInfoWheelix.binary.", 0), 0u) << name << " left after a start";
    // How often a kill found a save half done (summed over the rounds), for whoever looks.
    RecordProperty("rounds_with_leftovers", leftovers);
}

}  // namespace
}  // namespace profiletest
