#pragma once
// The child lock a parent turns on: in a game, the keys that end a play (W, L) and the game's
// own keys that solve one read as not pressed; Escape on the lobby asks the parental gate before
// the program quits; the side menu's back button wants a hold instead of a tap. Off, everything
// behaves as without it.
#include "platform/input.h"

class ChildLock {
public:
    static bool On();
    // Whether the lock holds the screen now: on, and a game is open (the menus around the games
    // stay as a child knows them).
    static bool HoldsGame();
    // Puts the lock between the keyboard and the screens (once, at start-up).
    static void Install();
    // Whether the screens may see this key now.
    static bool KeyAllowed(wx::Key key);
    // How long the back button is held to leave a game while locked.
    static inline float holdSeconds = 1;
};
