#pragma once
// Memory played from outside, the way the full loop and the drawing checks go through a game:
// two face-down cards with the same picture are turned, with 30 frames after each so the flips
// are drawn, until the finish screen comes. False if the program goes or it never comes.
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/game_driver.h"

namespace e2e {

inline bool PlayMemory(GameDriver& game) {
    for (int turn = 0; turn < 60; ++turn) {
        nlohmann::json dump = game.Dump();
        if (dump.is_null()) return false;
        if (!GameDriver::FindPath(dump, "FinishScreen/Back").empty()) return true;
        std::map<std::string, std::vector<std::string>> byFace;
        for (const auto& card : GameDriver::WithComponent(dump, "Memory::Card")) {
            if (!card.fields.value("hidden", false) || card.fields.value("blocked", false) ||
                card.fields.value("fliping", false))
                continue;
            byFace[card.fields.value("face", "")].push_back(card.path);
        }
        bool tapped = false;
        for (auto& [face, paths] : byFace) {
            if (paths.size() < 2) continue;
            game.Send("tap-object " + paths[0]);
            game.Send("frames 30");
            game.Send("tap-object " + paths[1]);
            game.Send("frames 30");
            tapped = true;
            break;
        }
        if (!tapped) game.Send("wait 0.5");  // a stage is being dealt
    }
    return false;
}

}  // namespace e2e
