#pragma once
// The curtain through which almost every change of screen goes: it is laid over the current
// screen, closes, loads the next screen behind itself in single mode, opens and removes itself.
#include <string>

#include "platform/anim/skeleton_graphic.h"
#include "platform/object.h"
#include "platform/routine.h"

class Transition : public wx::Component {
public:
    // The curtain; its animations "in" (closing) and "out" (opening) play on track 0.
    wx::Ref<wx::SkeletonGraphic> spine;
    // The scene the next curtain opens on.
    static inline std::string sceneToLoad = "Menu";

    // Lays the curtain scene over the current screen; its routine loads `scene`.
    static void Load(const std::string& scene);

    void Start() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Curtain();
    void Play(const char* animation);
    wx::GameObject* CurtainObject() const;
};
