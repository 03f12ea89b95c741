// Saving and loading the profile of a player who has won every game.
#include <benchmark/benchmark.h>

#include "core/game_keys.h"
#include "core/nrbf/user_format.h"

namespace {

// Times the two directions of the profile format on one filled user: SerializeUser makes the bytes
// afresh in each iteration, while ParseUser reads the same prepared bytes again and again, so
// building the profile stays outside both timings.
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

void BM_SerializeUser(benchmark::State& state) {
    const User user = FullProfile();
    for (auto _ : state) benchmark::DoNotOptimize(nrbf::SerializeUser(user));
}
BENCHMARK(BM_SerializeUser);

void BM_ParseUser(benchmark::State& state) {
    const auto bytes = nrbf::SerializeUser(FullProfile());
    // Size of one serialised profile, not a total over the iterations.
    state.counters["bytes"] = static_cast<double>(bytes.size());
    for (auto _ : state) {
        auto user = nrbf::ParseUser(bytes);
        if (!user.ok()) state.SkipWithError(user.error().c_str());
        benchmark::DoNotOptimize(user);
    }
}
BENCHMARK(BM_ParseUser);

}  // namespace
