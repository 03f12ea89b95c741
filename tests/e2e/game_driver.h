#pragma once
// Plays the program step by step from another process, as a person at the screen would: it
// starts `wheelix --headless --script -`, sends one automation command at a time and reads the
// scene tree back from `dump -` to decide where to tap next.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/nrbf/user_format.h"

namespace e2e {

class GameDriver {
public:
    // `args` are the program's flags before "--script -".
    GameDriver(const std::string& binary, const std::vector<std::string>& args);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Sends a command line; false once the program has gone. A recorded command is kept in
    // sent(), so that a play found by reading the screen can be written out as a static script.
    bool Send(const std::string& command, bool record = true);
    const std::vector<std::string>& sent() const { return sent_; }
    // The scene tree after everything sent so far; null JSON once the program has gone.
    nlohmann::json Dump();
    // Sends each line in turn; false when any could not be sent.
    bool SendAll(const std::vector<std::string>& commands);
    // Ends the run ("quit") and returns the exit code.
    int Finish();

    // Objects of a dump whose component `type` is present, with that component's fields.
    struct Found {
        std::string path;
        nlohmann::json fields;
    };
    static std::vector<Found> WithComponent(const nlohmann::json& dump, const std::string& type);
    static bool HasObject(const nlohmann::json& dump, const std::string& path);
    // The first object whose path ends with `suffix` (a scene may nest it under any root);
    // empty when there is none.
    static std::string FindPath(const nlohmann::json& dump, const std::string& suffix);

private:
    FILE* in_ = nullptr;   // the program's standard input
    FILE* out_ = nullptr;  // its standard output
    int pid_ = -1;
    bool finished_ = false;
    int code_ = -1;
    std::vector<std::string> sent_;
};

// The commands that take a child from the splash to a game: play in the lobby, the carousel
// turned `character` steps forward (0 is Brann, who stands in front at the start), that
// character's menu and its button `game` (0 to 3), then a second in the game's `scene`.
std::vector<std::string> WalkToGame(int character, int game, const std::string& scene);

// With WHEELIX_WRITE_SCRIPTS=1 in the environment, writes `head`, the commands `game` has
// recorded and "quit" as the end-to-end script `<gameDir>/e2e/<name>.script`; true when written.
// The seed in the head fixes the play, so the script wins the same game again.
bool WriteScriptIfAsked(const GameDriver& game, const std::string& gameDir, const std::string& name,
                        const std::string& head);

// The profile the program saved in the data folder `dataDir`, read back as it would read it.
nrbf::Result<::User> ReadSavedUser(const std::string& dataDir);
// Whether that profile holds `game` among the games won.
bool SavedAsWon(const ::User& user, const std::string& game);

}  // namespace e2e
