/*
 * Rewrites the x of each key from the first key's x, its index and the spacing, leaving the other
 * coordinates alone. Nothing moves while the first key is missing.
 */
#include "util/keys_positioner.h"

void KeysPositioner::Update() {
    if (keys.empty() || !keys[0]) return;
    float x0 = keys[0]->transform().localPosition.x;
    for (size_t i = 0; i < keys.size(); ++i) {
        wx::GameObject* key = keys[i].get();
        // A missing key still uses up its index: from x0 = 1 with spacing 2, keys 0 and 2 land on
        // 1 and 5.
        if (!key) continue;
        key->transform().localPosition.x = x0 + spacing * static_cast<float>(i);
    }
}
