#pragma once
// The shared multicast callback types: any number of handlers, called in subscription order.
#include <string>

#include "platform/event.h"

namespace wx {
class GameObject;
class Object;
}  // namespace wx
struct Score;
class Level;

struct Events {
    using Void = wx::Event<>;
    using Obj = wx::Event<wx::Object*>;
    using Int = wx::Event<int>;
    using String = wx::Event<const std::string&>;
    using Float = wx::Event<float>;
    using GameObj = wx::Event<wx::GameObject*>;
    using ScoreObj = wx::Event<Score*>;
    using LevelObj = wx::Event<Level*>;
};
