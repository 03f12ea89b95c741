#pragma once
// A dot's picture. It lies over its cell and lets presses through to it, since pipes start from
// the cell under a dot; the pair knows each other for the level author's sake.
#include "platform/object.h"

namespace Flow {

class Cell;
class Controller;

class Ball : public wx::Component {
public:
    static inline wx::Ref<Controller> controller;

    wx::Ref<Ball> partner;
    wx::Ref<Cell> cell;
    int id = -1;

    void BallDown();
    void BallEnter() {}
    void Inspect(wx::Inspector& ins) const override;
};

}  // namespace Flow
