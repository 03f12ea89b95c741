#pragma once
// Tracing letters: a letter lies on the board with its first guide pointer showing. The child
// presses it and drags along the stroke, leaving a trail of brush dots; each pointer reached
// shows the next one, an end pointer ends the stroke and the next stroke starts from its own
// start pointer. Going the wrong way or leaving the letter flashes the whole trail in the error
// colour and takes the section back. After `iterations` different letters the play is won.
#include <vector>

#include "core/level.h"
#include "games/tracing/pointer_type.h"
#include "platform/audio/audio_clip.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

class Hand;
class ProgressBar;

namespace Tracing {

class Pointers;

class Controller : public Level {
public:
    wx::Ref<Hand> hand;
    // One dot of the trail.
    wx::Template brush;
    // Holds one group per traced section; each group holds its dots.
    wx::Ref<wx::GameObject> brushParent;
    float minDistance = 0.1f;
    float maxDistance = 1;
    float maxAngle = 60;
    // A finger lifted mid-section takes it up again only by a press this close to the way
    // still to go, from the trail's end to the pointer showing (world units).
    float continueDistance = 0.6f;
    wx::Color rightColor{0.29f, 0.64f, 0.94f, 1};
    wx::Color errorColor{0.94f, 0.4f, 0.26f, 1};
    std::vector<wx::Template> items;
    bool canPaint = false;
    wx::Ref<ProgressBar> progressBar;
    wx::AudioClipPtr pointerSound;

    Controller();

    void Start2() override;
    void Update2() override;
    void Next2() override;
    void End2() override {}
    void Restart2() override;

    void NextPointer(bool isClicked);
    // The finger left the letter: the section is redone, unless a pointer was just passed or
    // the finger is one that went down away from the section.
    void RedoSection();
    static bool Approximately(wx::Vec2 me, wx::Vec2 other, float allowedDifference);
    void ReturnSubMenu();

    wx::GameObject* itemUsing() const { return itemUsing_.get(); }
    int index() const { return index_; }
    int counterLetters() const { return counterLetters_; }
    bool needRedo() const { return needRedo_; }
    bool buttPressed() const { return buttPressed_; }
    bool firstPoint() const { return firstPoint_; }
    bool strayPress() const { return strayPress_; }
    const std::vector<int>& itemIndexUsed() const { return itemIndexUsed_; }
    const std::vector<wx::Vec2>& positions() const { return positions_; }
    Pointers* PointerAt(int i) const;
    int pointerCount() const { return static_cast<int>(pointers_.size()); }
    // Dots on the board, all sections.
    int DotCount() const;

    void Inspect(wx::Inspector& ins) const override;

private:
    void LoadLetter();
    void AddDot(wx::Vec2 p);
    void FillGap(wx::Vec2 a, wx::Vec2 b);
    void ColorDots(wx::Color c);
    void ShowPointer(int i, bool shown);
    // Whether a press at `p` lies on what is left of the section being traced.
    bool OnTheWay(wx::Vec2 p) const;
    // Turns pointer `i` to face the one after it; the angle in degrees.
    float FaceNext(int i);
    wx::Routine GoBack();
    wx::Routine NextLabel();
    wx::Routine WinLater();

    std::vector<int> itemIndexUsed_;
    wx::Ref<wx::GameObject> itemUsing_;
    std::vector<wx::Ref<Pointers>> pointers_;
    int index_ = 0;
    int counterLetters_ = 0;
    bool needRedo_ = false;
    bool firstPoint_ = true;
    bool buttPressed_ = false;
    bool goingBack_ = false;
    // The finger went down again away from the section it had left: it traces nothing until
    // it is lifted.
    bool strayPress_ = false;
    std::vector<wx::Vec2> positions_;
    wx::Vec2 expectDir_{0, 0};
};

}  // namespace Tracing
