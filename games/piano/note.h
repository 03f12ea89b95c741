#pragma once
// A falling note in the column of its key. It falls at the controller's speed from the
// moment it was due, so a song's notes keep their spacing; one that passes its key is missed.
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/sprite.h"

namespace wx {
class SpriteRenderer;
}

namespace Piano {

class Controller;

class Note : public wx::Component {
public:
    static inline wx::Ref<Controller> controller;

    wx::Ref<wx::SpriteRenderer> noteBackground, noteOutline, noteSpriteRenderer;
    std::vector<wx::SpritePtr> noteSprites;
    int id = -1;

    void SetId(int newId);
    void SetColor(wx::Color background, wx::Color outline);
    // Hit: the note is gone.
    void Play();
    // Starts the fall from the start line at the game time `time`.
    void Launch(double time);

    void Update() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    double launched_ = 0;
    float startY_ = 0;
    bool launchedSet_ = false;
};

}  // namespace Piano
