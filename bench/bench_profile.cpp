// The profile's save and load as the program runs them: serialised, written to a temporary file,
// flushed to disk and renamed over the old one; read back and parsed. The folder is a fresh one
// under the system's temporary directory, so the figures are those of that file system.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/game_keys.h"
#include "core/manager_user.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace {

namespace fs = std::filesystem;

// A player who has won every game, several times each.
User FullProfile() {
    User user;
    user.Language = "es";
    user.Money = 99;
    for (const char* game : GameKeys::kAll) {
        user.gamesCompleted.push_back(game);
        user.Scores.emplace_back(game, 1, 12);
    }
    user.Items = {1, 2, 3};
    user.Advertisment = false;
    return user;
}

class Folder {
public:
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "wheelix-bench-profile-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path_ = tmpl;
        wx::Storage::SetPersistentDataPath(path_);
        wx::Debug::SetStderr(false);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
        wx::Debug::SetStderr(true);
        ManagerUser::ResetForTests();
    }
    bool ok() const { return !path_.empty(); }

private:
    std::string path_;
};

void BM_DataSave(benchmark::State& state) {
    Folder folder;
    if (!folder.ok()) return state.SkipWithError("no temporary folder");
    ManagerUser::ResetForTests();
    ManagerUser::UserInfo = FullProfile();
    for (auto _ : state) {
        if (!ManagerUser::DataSave()) return state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(ManagerUser::SavePath()));
}
BENCHMARK(BM_DataSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DataLoad(benchmark::State& state) {
    Folder folder;
    if (!folder.ok()) return state.SkipWithError("no temporary folder");
    ManagerUser::ResetForTests();
    ManagerUser::UserInfo = FullProfile();
    if (!ManagerUser::DataSave()) return state.SkipWithError("save failed");
    for (auto _ : state) {
        const User& user = ManagerUser::DataLoad();
        if (user.gamesCompleted.size() != 17) return state.SkipWithError("not the saved profile");
        benchmark::DoNotOptimize(&user);
    }
}
BENCHMARK(BM_DataLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
