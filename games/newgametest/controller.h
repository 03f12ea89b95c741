#pragma once
// The template of a mini-game: a controller wired to its card component the way every game is,
// with no play of its own. Its play starts, raises the start event and then waits for the
// level operations (the W and L keys, or a caller) to end it.
#include "core/level.h"

namespace NewGameTest {

class Controller : public Level {
public:
    Controller();

    void Awake() override;
    void Start2() override {}
    void Update2() override {}
    void End2() override {}
    void Restart2() override {}
};

}  // namespace NewGameTest
