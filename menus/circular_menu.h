#pragma once
// The main menu: a carousel of the five characters standing on a circle around a vertical axis,
// turned by dragging or by the two arrows, and the tower of seventeen sections in the middle,
// one lit for every game won. With every game won the tower opens the final game instead.
#include <memory>
#include <string>
#include <vector>

#include "core/game_keys.h"
#include "platform/anim/animation_curve.h"
#include "platform/audio/audio_clip.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace Menu {

// A point about the carousel's pivot: x right, y up, z away from the viewer.
struct CarouselPoint {
    float x = 0, y = 0, z = 0;
    bool operator==(const CarouselPoint&) const = default;
};

class CircularMenuItem;

class CircularMenu : public wx::Component {
public:
    static constexpr int kSections = GameKeys::kCount;
    // Section index to the game whose win lights it.
    static constexpr const auto& kSectionGames = GameKeys::kAll;
    static constexpr const char* kMenuIntroPlayed = "MenuIntroPlayed";
    static constexpr const char* kFinalGameCompleted = "FinalGameCompleted";

    float scrollSensitivity = 0.1f;
    float autoScrollSpeed = 0.42f;
    bool smoothScroll = true;
    wx::AnimationCurve speedCurve;
    float dragThreshold = 0.42f;
    wx::AudioClipPtr backgroundMusic;
    wx::AudioClipPtr introNarration;
    bool fakeAllGamesCompleted = false;
    wx::Vec2 towerFinalPosition{0, 0};
    std::vector<wx::Ref<wx::GameObject>> menuItems;
    wx::Ref<wx::GameObject> itemsParent;
    std::vector<wx::Ref<wx::GameObject>> finalButtonSections;
    wx::Ref<wx::GameObject> towerAnimatedLight;
    wx::Ref<wx::GameObject> towerStaticLight;
    wx::Ref<wx::GameObject> panelBottom;
    wx::Ref<wx::GameObject> towerButton;
    wx::Ref<wx::GameObject> tintScreen;

    bool moving = false;
    bool dragging = false;

    static inline int selectedItem = 0;
    static inline bool playMusic = false;
    static inline bool dontOpenAfterMovement = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ZoneDown(int id);
    void ZoneDrag(int id);
    void ZoneUp(int id);
    void SelectMenuItem(int index);
    void FinalGameButton();
    void TestMenuView(bool b);
    // Stands the items on a circle of radius `r`, each keeping its place on it: the circle
    // follows the screen's width when the window changes shape.
    void SetRadius(float r);
    // Taps on the items themselves are taken by the click zones.
    void OverMenuItem(int /*id*/) {}

    float deltaSum() const { return deltaSum_; }
    float itemOffset() const { return itemOffset_; }
    bool openFinalGame() const { return openFinalGame_; }
    bool menuBlocked() const { return menuBlocked_; }
    float totalDrag() const { return totalDrag_; }

    // The carousel's arithmetic, kept apart so it can be checked on its own.
    // Nearest item to a turn; a turn exactly between two items goes to the even index.
    static int SnapIndex(float deltaSum, float itemOffset, int count);
    // Which way and how far an animated move to `index` turns: the short way, and at exactly
    // 180 degrees (and at 0) the negative way.
    static void MoveAngle(float deltaSum, float itemOffset, int index, int& direction,
                          float& angle);
    static float positiveAngle(float a);
    // The arrows wrap by the fixed count of five characters.
    static int PreviousItem(int selected);
    static int NextItem(int selected);
    // `p` turned by `degrees` about the up axis; a positive angle turns +z toward +x.
    static CarouselPoint TurnAboutUp(CarouselPoint p, float degrees);

    void Inspect(wx::Inspector& ins) const override;

private:
    void MoveMenuInstant(int index);
    wx::Routine MenuMovement(int index);
    void SetUpCentralButton();
    void TurnItems(float degrees);
    void ColourSections(bool allLit);
    void ShowCarousel(bool show);
    void SetLights(bool animated, bool staticLight, bool tint);
    bool AllGamesWon() const;
    CircularMenuItem* Item(int k) const;
    wx::Vec2 PointerPosition() const;

    // Calls into the overlays that plug in around the menu; each does nothing until its
    // class is in.
    void SetDesplegableOptions();
    bool LenguageOpened() const;
    void ClearLenguageOpened();

    float deltaSum_ = 0;
    float itemOffset_ = 72;
    CarouselPoint itemInitialPos_;
    wx::Vec2 prevMousePos_;
    wx::Vec2 deltaPos_;
    float totalDrag_ = 0;
    bool openFinalGame_ = false;
    bool menuBlocked_ = false;
};

}  // namespace Menu
