/*
 * Runs the program as a child process with its standard input and output joined to two pipes. Send
 * writes one command line and flushes it; Dump asks for the scene tree and blocks until one line
 * of JSON comes back, which the static lookups then search for paths to tap. Finish quits, reaps
 * the child and keeps its exit code, after which Send refuses further commands. The free functions
 * build the walk to a game, write recorded commands out as a script and read the saved profile.
 */
#include "tests/e2e/game_driver.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace e2e {

GameDriver::GameDriver(const std::string& binary, const std::vector<std::string>& args) {
    // A program that has gone (it crashed, or another run holds its data folder) must fail the
    // test with what it said, not kill the test with a broken pipe on the next command.
    signal(SIGPIPE, SIG_IGN);
    int toChild[2], fromChild[2];
    // On failure pid_ stays -1 and in_ null, so Send returns false from then on.
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0 && !std::getenv("WHEELIX_E2E_VERBOSE")) dup2(devnull, 2);
        // If the child kept its copy of the writing end, it would never see its own input end.
        close(toChild[1]);
        close(fromChild[0]);
        std::vector<std::string> all = args;
        all.push_back("--script");
        all.push_back("-");
        // argv points into the strings of `all`, so the flags must all be added before the
        // pointers are taken.
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(binary.c_str()));
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached only when execv fails; _exit leaves without running the exit handlers or
        // flushing the buffers copied from the test process.
        _exit(127);
    }
    // The parent drops the child's ends too: holding fromChild[1] open would leave Dump waiting
    // for ever after the child has gone.
    close(toChild[0]);
    close(fromChild[1]);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
}

GameDriver::~GameDriver() {
    // A test that leaves early on a failed assertion does not wait for the play to end; Finish
    // then reaps the killed child.
    if (!finished_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        Finish();
    }
}

bool GameDriver::Send(const std::string& command, bool record) {
    if (!in_ || finished_) return false;
    if (record) sent_.push_back(command);
    if (std::fprintf(in_, "%s\n", command.c_str()) < 0) return false;
    // True means the line reached the pipe, not that the program has carried it out.
    return std::fflush(in_) == 0;
}

bool GameDriver::SendAll(const std::vector<std::string>& commands) {
    bool ok = true;
    // Send stands first so that the later commands are still tried after one fails.
    for (const auto& c : commands) ok = Send(c) && ok;
    return ok;
}

nlohmann::json GameDriver::Dump() {
    // Unrecorded, since looking at the screen is no part of the play that a script repeats.
    if (!Send("dump -", false) || !out_) return nullptr;
    std::string line;
    int c;
    while ((c = std::fgetc(out_)) != EOF && c != '\n') line += static_cast<char>(c);
    if (line.empty()) return nullptr;
    // With exceptions off, a line cut short by a crash gives a discarded value, returned as null.
    auto j = nlohmann::json::parse(line, nullptr, false);
    return j.is_discarded() ? nlohmann::json(nullptr) : j;
}

int GameDriver::Finish() {
    if (finished_) return code_;
    Send("quit", false);
    if (in_) std::fclose(in_);
    in_ = nullptr;
    int status = 0;
    if (pid_ > 0) waitpid(pid_, &status, 0);
    if (out_) std::fclose(out_);
    out_ = nullptr;
    finished_ = true;
    // An exit with 3 gives 3; an end by a signal gives 128, whichever signal it was.
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return code_;
}

std::vector<GameDriver::Found> GameDriver::WithComponent(const nlohmann::json& dump,
                                                         const std::string& type) {
    std::vector<Found> out;
    if (!dump.is_object()) return out;
    // A dump that is an object must hold "objects", and each of those "components": a const lookup
    // does not add a missing key.
    for (const auto& o : dump["objects"])
        for (const auto& c : o["components"])
            if (c.value("type", "") == type)
                out.push_back({o.value("path", ""), c.value("fields", nlohmann::json::object())});
    return out;
}

std::string GameDriver::FindPath(const nlohmann::json& dump, const std::string& suffix) {
    if (!dump.is_object()) return {};
    for (const auto& o : dump["objects"]) {
        std::string p = o.value("path", "");
        // The length test comes first because the unsigned subtraction would wrap on a path
        // shorter than the suffix.
        if (p.size() >= suffix.size() &&
            p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
            return p;
    }
    return {};
}

bool GameDriver::HasObject(const nlohmann::json& dump, const std::string& path) {
    if (!dump.is_object()) return false;
    for (const auto& o : dump["objects"])
        if (o.value("path", "") == path) return true;
    return false;
}

std::vector<std::string> WalkToGame(int character, int game, const std::string& scene) {
    std::vector<std::string> out{"expect-scene Lobby 15", "wait 1", "tap-object Canvas/Play",
                                 "expect-scene Menu 3", "wait 0.8"};
    for (int i = 0; i < character; ++i) {
        // The carousel names the character in front once it has turned to it.
        out.push_back("tap-object PanelBottom/ZoneForward");
        // The log counts from the start position: for character 2 it waits for item 1, then item
        // 2.
        out.push_back("expect-log \"SelectMenuItem: " + std::to_string(i + 1) + "\" 2");
        out.push_back("wait 0.9");
    }
    out.insert(out.end(), {"tap-object ZoneCentre", "expect-scene CharacterMenu 3", "wait 1",
                           "tap-object Canvas/Buttons/Game" + std::to_string(game),
                           "expect-scene " + scene + " 5", "wait 1"});
    return out;
}

bool WriteScriptIfAsked(const GameDriver& game, const std::string& gameDir, const std::string& name,
                        const std::string& head) {
    const char* write = std::getenv("WHEELIX_WRITE_SCRIPTS");
    if (!write || std::string(write) != "1") return false;
    std::ofstream out(gameDir + "/e2e/" + name + ".script");
    out << head;
    for (const auto& c : game.sent()) out << c << "\n";
    // Finish sends its "quit" unrecorded, so the script needs its own.
    out << "quit\n";
    return static_cast<bool>(out);
}

nrbf::Result<::User> ReadSavedUser(const std::string& dataDir) {
    const std::string path = dataDir + "/Saves/UserInfoWheelix.binary";
    std::ifstream in(path, std::ios::binary);
    if (!in) return nrbf::Result<::User>::Fail("no save at " + path);
    // The extra parentheses keep this from being read as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    return nrbf::ParseUser(bytes);
}

bool SavedAsWon(const ::User& user, const std::string& game) {
    const auto& done = user.gamesCompleted;
    return std::find(done.begin(), done.end(), game) != done.end();
}

}  // namespace e2e
