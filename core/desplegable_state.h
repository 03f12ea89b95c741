#pragma once
// The side menu's character index. It sits below the menu because the game base writes it
// when a game starts; the side menu refers to this same variable.
struct DesplegableState {
    static inline int selectedPlayer = 0;
};
