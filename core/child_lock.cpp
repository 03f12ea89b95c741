#include "core/child_lock.h"

#include "core/game_keys.h"
#include "core/manager_scenes.h"
#include "core/parents_settings.h"
#include "platform/ui/input_field.h"

bool ChildLock::On() {
    return ParentsSettings::childLock;
}

bool ChildLock::HoldsGame() {
    const std::string& scene = ManagerScenes::activeScene;
    return On() && (GameKeys::IsGame(scene) || scene == GameKeys::kFinal);
}

void ChildLock::Install() {
    wx::Input::keyFilter = [](wx::Key k) { return KeyAllowed(k); };
}

bool ChildLock::KeyAllowed(wx::Key key) {
    if (key == wx::Key::Escape) return true;
    // Letters typed into a text field (the maze editor's name) are text, not a game's keys.
    if (wx::InputField::focused()) return true;
    return !HoldsGame();
}
