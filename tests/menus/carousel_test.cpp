// The carousel: its arithmetic (snap, the short-way turn, arrow wrap) on its own, then the same
// rules through the zones, a drag fed as pointer input, and the tower's three states.
#include <cmath>
#include <functional>

#include "localization/lenguage.h"
#include "menus/circular_menu.h"
#include "menus/circular_menu_decor.h"
#include "platform/input.h"
#include "platform/log.h"
#include "tests/menus/menus_fixture.h"

namespace {

using Menu::CircularMenu;
using menustest::MenusTest;

// The index is -deltaSum / 72 rounded to the nearest whole number, then folded into 0..4, so item
// i is centred when deltaSum is -72 * i. -110 gives 1.53 and so item 2; 30 gives -0.42 and so item
// 0; 40 gives -0.56, which rounds to -1 and folds to 4.
TEST(CarouselMath, SnapsToNearestWithTiesToEvenThenWraps) {
    struct Case {
        float deltaSum;
        int expected;
    };
    // The ties tell rounding to even from rounding halves up: -36 is 0.5 and must give 0, not 1;
    // -324 is 4.5 and must give 4, where rounding up would reach 5 and fold to item 0. -252 is 3.5
    // and reaches 4 from below.
    const Case cases[] = {
        {0, 0},    {-72, 1},  {-100, 1}, {-110, 2}, {-288, 4},
        {-360, 0}, {30, 0},   {40, 4},  // a little back past item 0 wraps to item 4
        {-36, 0},  {-108, 2}, {-180, 2}, {-252, 4}, {-324, 4},  // exactly between: the even one
        {36, 0},   {108, 3},                                    // -1.5 goes to -2, which wraps to 3
        {-396, 1},                                              // 5.5 goes to 6, which wraps to 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(CircularMenu::SnapIndex(c.deltaSum, 72, 5), c.expected)
            << "deltaSum " << c.deltaSum;
}

// The turn still to make is a = deltaSum + 72 * index, taken modulo the full circle and then the
// shorter way round. For deltaSum 0 and index 3, a is 216, so the turn is 360 - 216 = 144 in
// direction -1. Both a zero turn and a half circle report -1, so the direction is never 0.
TEST(CarouselMath, TurnsTheShortWayAndNegativeAtExactly180) {
    struct Case {
        float deltaSum;
        int index;
        int direction;
        float angle;
    };
    const Case cases[] = {
        {0, 0, -1, 0},                                           // already there: nothing to turn
        {-72, 1, -1, 0},                                         // the same, about another item
        {0, 1, 1, 72},                                           // a = 72: forward
        {-72, 0, -1, 72},                                        // a = -72: backward
        {0, 2, 1, 144},                                          // a = 144
        {0, 3, -1, 144},                                         // a = 216: the short way back
        {0, 4, -1, 72},                                          // a = 288
        {-180, 0, -1, 180},                                      // a = -180 exactly
        {180, 0, -1, 180},                                       // a = 180 exactly
        {-200, 0, 1, 160},                                       // a < -180 turns forward
        {-20, 0, -1, 20},                                        // a drag left a little short
        {20, 0, 1, 20},     {-108, 0, -1, 108}, {0, 7, 1, 144},  // 504 mod 360 = 144
    };
    for (const Case& c : cases) {
        // Neither start value can be a right answer, since directions are 1 or -1 and angles are
        // not negative. A MoveAngle that left an output unwritten would fail here.
        int direction = 0;
        float angle = -1;
        CircularMenu::MoveAngle(c.deltaSum, 72, c.index, direction, angle);
        EXPECT_EQ(direction, c.direction) << c.deltaSum << " to " << c.index;
        EXPECT_NEAR(angle, c.angle, 1e-3f) << c.deltaSum << " to " << c.index;
        EXPECT_GE(angle, 0);
        EXPECT_LE(angle, 180);
    }
}

// Stepping back from item 0 is the delicate case: -1 % 5 is -1 in C++, so a bare remainder would
// give an index outside the carousel.
TEST(CarouselMath, ArrowsWrapByFive) {
    EXPECT_EQ(CircularMenu::PreviousItem(0), 4);
    EXPECT_EQ(CircularMenu::PreviousItem(3), 2);
    EXPECT_EQ(CircularMenu::NextItem(4), 0);
    EXPECT_EQ(CircularMenu::NextItem(1), 2);
    // Angles fold into the range from 0 up to but not including 360: -90 becomes 270, and two full
    // circles become 0, not 360.
    EXPECT_FLOAT_EQ(CircularMenu::positiveAngle(-90), 270);
    EXPECT_FLOAT_EQ(CircularMenu::positiveAngle(720), 0);
}

// A quarter turn about the vertical axis takes +z onto +x and leaves the height alone. The cosine
// of 90 degrees is not exactly zero in floating point, so x and z get a tolerance while y must
// match.
TEST(CarouselMath, PositiveTurnMovesFrontTowardPlusX) {
    Menu::CarouselPoint p = CircularMenu::TurnAboutUp({0, 2, 1}, 90);
    EXPECT_NEAR(p.x, 1, 1e-6f);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_NEAR(p.z, 0, 1e-6f);
}

TEST_F(MenusTest, OpensOnTheRememberedItemWithoutAnimation) {
    // The selected item is shared by the class and read while the menu starts, so it has to be set
    // before BuildMenu.
    CircularMenu::selectedItem = 2;
    BuildMenu();
    // Two items of 72 degrees each, turned backward: -72 * 2 = -144. The carousel is placed there
    // directly, which is why nothing is moving.
    EXPECT_FLOAT_EQ(menu->deltaSum(), -144);
    EXPECT_FLOAT_EQ(menu->itemOffset(), 72);
    EXPECT_FALSE(menu->moving);
    // Item 2 stands in front, item 3 to its right (positive x), items stay upright.
    EXPECT_NEAR(ItemAt(2)->point().x, 0, 1e-4f);
    EXPECT_NEAR(ItemAt(2)->point().z, -kRadius, 1e-4f);
    EXPECT_GT(ItemAt(3)->point().x, 1);
    EXPECT_LT(ItemAt(1)->point().x, -1);
    EXPECT_FLOAT_EQ(ItemAt(3)->transform().localRotation, 0);
}

// Item 3 rests at deltaSum -216, so its remaining turn is -216 + 72 * 3 = 0 and the whole move,
// with its ending, runs inside ZoneUp. No frame is stepped in this test, so a move that waited for
// the next update would fail it.
TEST_F(MenusTest, CentreTapAtRestOpensAtOnceAndOnlyOnce) {
    CircularMenu::selectedItem = 3;
    BuildMenu();
    wx::LogCapture log;
    menu->ZoneUp(0);
    // The move has angle 0: it ends inside the call and asks for the character menu.
    EXPECT_TRUE(log.Contains("MenuMovement END"));
    EXPECT_EQ(Menu::CharacterMenu::_characterToOpen, 3);
    EXPECT_EQ(Transition::sceneToLoad, "CharacterMenu");
    EXPECT_TRUE(menu->menuBlocked());
    // The first tap may have logged the same selection, so the capture is emptied before checking
    // that the blocked menu selects nothing. Zone 0 would pick item 3 again and zone 2 its
    // neighbour, item 4.
    log.Clear();
    menu->ZoneUp(0);
    menu->ZoneUp(2);
    EXPECT_FALSE(log.Contains("SelectMenuItem: 3"));
    EXPECT_FALSE(log.Contains("SelectMenuItem: 4"));
}

// Zone 1 steps to the previous item and zone 2 to the next. From item 0 the left arrow wraps to 4,
// and from there the right arrow wraps back to 0. Unlike a centre tap, neither move asks for a
// character, so the request stays at -1.
TEST_F(MenusTest, ArrowsTurnWithoutOpeningAndWrap) {
    BuildMenu();
    menu->ZoneUp(1);
    EXPECT_TRUE(menu->moving);
    // Taps during the move are ignored.
    wx::LogCapture log;
    // This tap comes before any frame has been stepped, so the first move is certainly still
    // running. Ending on item 4 below confirms that it neither redirected nor extended that move.
    menu->ZoneUp(2);
    EXPECT_FALSE(log.Contains("SelectMenuItem: 1"));
    ASSERT_TRUE(StepUntil([&] { return !menu->moving; }, 120));
    EXPECT_EQ(CircularMenu::selectedItem, 4);
    EXPECT_FLOAT_EQ(menu->deltaSum(), -288);
    EXPECT_NEAR(ItemAt(4)->point().x, 0, 1e-4f);
    EXPECT_EQ(Menu::CharacterMenu::_characterToOpen, -1);
    // The flag belongs to the class and not to one menu, so it must be down again once the arrow's
    // move has ended.
    EXPECT_FALSE(CircularMenu::dontOpenAfterMovement);

    menu->ZoneUp(2);
    ASSERT_TRUE(StepUntil([&] { return !menu->moving; }, 120));
    EXPECT_EQ(CircularMenu::selectedItem, 0);
    EXPECT_EQ(Menu::CharacterMenu::_characterToOpen, -1);
}

// The flag is raised twice on purpose: the first value is wiped when the menu starts, so only the
// second can hold back a tap. The same zone is tapped with the flag up and then down, so the flag
// alone explains the difference.
TEST_F(MenusTest, TapsWaitWhileTheLanguagePanelIsOpen) {
    Menu::Lenguage::lenguageOpened = true;
    BuildMenu();
    EXPECT_FALSE(Menu::Lenguage::lenguageOpened) << "the menu clears it when it starts";
    Menu::Lenguage::lenguageOpened = true;
    menu->ZoneUp(2);
    EXPECT_FALSE(menu->moving);
    Menu::Lenguage::lenguageOpened = false;
    menu->ZoneUp(2);
    EXPECT_TRUE(menu->moving);
}

TEST_F(MenusTest, UnknownZoneIdWarns) {
    BuildMenu();
    wx::LogCapture log;
    // The tests here use zones 0 to 3: centre, previous, next and tower. An id outside them must
    // log the warning and leave the carousel at rest.
    menu->ZoneUp(7);
    EXPECT_TRUE(log.Contains("ZoneUp: Wtf is this id?"));
    EXPECT_FALSE(menu->moving);
}

// A press on the centre zone, moved by `dx` pixels over a few frames, then released.
void DragCentre(wx::GameObject* centre, float dx, const std::function<void()>& step) {
    wx::Vec2 from = MenusTest::Screen(centre->transform().position());
    // The pointer goes to the start before the press, because an earlier drag may have left it
    // elsewhere and that jump must not count as part of this one.
    wx::Input::OnPointer(wx::PointerAction::Move, from);
    wx::Input::OnPointer(wx::PointerAction::Down, from);
    step();
    for (int i = 1; i <= 4; ++i) {
        // The drag is split into equal parts with a frame after each, so the menu sees a gradual
        // movement. For dx = -500 the offsets are -125, -250, -375 and -500; the last one is the
        // release point, so the release adds no distance.
        wx::Input::OnPointer(wx::PointerAction::Move, from + wx::Vec2{dx * i / 4, 0});
        step();
    }
    wx::Input::OnPointer(wx::PointerAction::Up, from + wx::Vec2{dx, 0});
    step();
}

// At 0.1 degree a pixel, -500 is -50 degrees, or 0.69 of an item, and snaps to 1. -360 and -1080
// land on the ties 0.5 and 1.5, which go to 0 and 2. 1080 gives -1.5, then -2, and folds to 3.
TEST_F(MenusTest, DragTurnsThenSnapsWithoutOpening) {
    struct Case {
        float dx;  // pixels; 0.1 degree each
        int expected;
    };
    const Case cases[] = {{-500, 1}, {-360, 0}, {-1080, 2}, {1080, 3}, {400, 4}};
    for (const Case& c : cases) {
        // The expected items are counted from item 0 at rest, but the case before left another
        // item selected in state that outlives its menu. It has to be cleared before the next menu
        // is built.
        Forget();
        BuildMenu();
        wx::LogCapture log;
        DragCentre(centre, c.dx, [this] { Step(); });
        // The snapped item is already chosen and logged at release; the turn onto it takes the
        // frames that follow.
        EXPECT_TRUE(log.Contains("Click up:" + std::to_string(c.expected))) << "dx " << c.dx;
        ASSERT_TRUE(StepUntil([&] { return !menu->moving; }, 240));
        EXPECT_EQ(CircularMenu::selectedItem, c.expected) << "dx " << c.dx;
        EXPECT_FALSE(menu->dragging);
        EXPECT_EQ(Menu::CharacterMenu::_characterToOpen, -1) << "a drag never opens";
        EXPECT_NEAR(ItemAt(c.expected)->point().x, 0, 1e-3f);
    }
}

// Three pixels are only 0.3 degree, so the release counts as a centre tap on item 0. The carousel
// must still end at exactly 0, so that small offset may not be left behind, and the character is
// requested as after any centre tap.
TEST_F(MenusTest, TinyPressIsATapThatTurnsBackOntoTheItemAndOpens) {
    BuildMenu();
    DragCentre(centre, 3, [this] { Step(); });  // below the 5-pixel threshold
    EXPECT_FALSE(menu->dragging);
    ASSERT_TRUE(StepUntil([&] { return Menu::CharacterMenu::_characterToOpen != -1; }, 60));
    EXPECT_EQ(Menu::CharacterMenu::_characterToOpen, 0);
    EXPECT_FLOAT_EQ(menu->deltaSum(), 0);
    EXPECT_NEAR(ItemAt(0)->point().x, 0, 1e-4f);
}

// Wins are taken from the front of kSectionGames, so sections 0 to n - 1 are the won ones. There
// is no bounds check: n may not exceed the length of that list.
void Win(int n) {
    ManagerUser::UserInfo.gamesCompleted.clear();
    for (int i = 0; i < n; ++i)
        ManagerUser::UserInfo.gamesCompleted.push_back(CircularMenu::kSectionGames[i]);
}

// One win short of all 17, only the last section, index 16, stays faint, and a tap on the tower is
// refused. Both tower lights are off, and the scene to load keeps the value it had before the tap.
TEST_F(MenusTest, SixteenGamesLightSixteenSectionsAndTheTowerStaysShut) {
    Win(16);
    BuildMenu();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(SectionColour(i), (wx::Color{1, 1, 1, 1})) << i;
    EXPECT_EQ(SectionColour(16), (wx::Color{1, 1, 1, 0.42f}));
    EXPECT_FALSE(menu->towerAnimatedLight->activeSelf());
    EXPECT_FALSE(menu->towerStaticLight->activeSelf());
    EXPECT_FALSE(menu->openFinalGame());
    wx::LogCapture log;
    menu->ZoneUp(3);
    EXPECT_TRUE(log.Contains("You shall not pass"));
    EXPECT_EQ(Transition::sceneToLoad, "Menu");
}

// All 17 wins without the stored final-game mark replace the carousel with the tower. Zone 0
// changes meaning in this view: it requests the final game instead of a character.
TEST_F(MenusTest, AllGamesWonShowsTheFinalGameView) {
    Win(17);
    BuildMenu();
    EXPECT_TRUE(menu->openFinalGame());
    for (auto& item : menu->menuItems) EXPECT_FALSE(item->activeSelf());
    EXPECT_FALSE(menu->panelBottom->activeSelf());
    EXPECT_TRUE(menu->towerAnimatedLight->activeSelf());
    EXPECT_TRUE(menu->tintScreen->activeSelf());
    EXPECT_EQ(menu->towerButton->transform().localPosition, (wx::Vec2{0, 2}));
    menu->ZoneUp(0);  // the centre opens the final game too
    EXPECT_EQ(Transition::sceneToLoad, "Rainbow");
}

TEST_F(MenusTest, FinalGameWonGoesBackToTheCarouselWithTheStaticLight) {
    Win(17);
    // The mark is stored before the menu is built, since the view is chosen at start. With the
    // same 17 wins it alone decides between the two views, and the tower still opens the final
    // game when tapped.
    wx::PlayerPrefs::SetInt(CircularMenu::kFinalGameCompleted, 1);
    BuildMenu();
    EXPECT_FALSE(menu->openFinalGame());
    EXPECT_TRUE(menu->menuItems[0]->activeSelf());
    EXPECT_TRUE(menu->towerStaticLight->activeSelf());
    EXPECT_FALSE(menu->towerAnimatedLight->activeSelf());
    EXPECT_FALSE(menu->tintScreen->activeSelf());
    menu->ZoneUp(3);
    EXPECT_EQ(Transition::sceneToLoad, "Rainbow");
}

// The introduction is spoken on the first visit of the installation and never again; the menu's
// music starts on entry only when the screen before asked for it, else the music playing goes on.
TEST_F(MenusTest, EnteringPlaysTheMusicWhenAskedAndTheIntroductionOncePerInstallation) {
    StartMain();
    soundprobe::Speak({"menu_intro"});
    // The visits depend on their order, as they share the stored preferences: the first one writes
    // the intro key, and the other two expect to find it.
    struct Visit {
        bool playMusic;
        bool introPlayedBefore;
        std::vector<std::string> music, lines;
    } visits[] = {
        {false, false, {"lobby_music"}, {"menu_intro"}},
        {false, true, {"lobby_music"}, {}},
        {true, true, {"menu_music"}, {}},
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE(testing::Message()
                     << "music " << v.playMusic << ", played before " << v.introPlayedBefore);
        // Narration and background are put into a known state before each visit; otherwise the
        // introduction or music left by the last visit could be taken for something this one
        // started.
        ManagerSound::StopType(ManagerSound::TYPE_NARRATION);
        ManagerSound::PlayBackground(soundprobe::Silent("lobby_music", 30));
        CircularMenu::playMusic = v.playMusic;
        EXPECT_EQ(wx::PlayerPrefs::HasKey(CircularMenu::kMenuIntroPlayed), v.introPlayedBefore);
        wx::SceneManager::Register("MenuUnderTest", [this](wx::Scene) {
            Build();
            // The clips are assigned inside the scene function, so the menu already has them
            // before its first frame.
            menu->backgroundMusic = soundprobe::Silent("menu_music", 30);
            menu->introNarration = ManagerSound::NarrationKey("menu_intro");
        });
        wx::SceneManager::LoadSceneNow("MenuUnderTest");
        Step();
        EXPECT_EQ(soundprobe::Backgrounds(), v.music);
        EXPECT_EQ(soundprobe::Narrations(), v.lines);
        EXPECT_EQ(wx::PlayerPrefs::GetInt(CircularMenu::kMenuIntroPlayed), 1);
    }
}

// A cloud drifts at a speed drawn from its range and, past its bound, comes back in from the
// other side of the sky, its height kept.
TEST_F(MenusTest, CloudsDriftAtTheirSpeedAndComeBackFromTheOtherSide) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "left");
        wx::GameObject* go = wx::GameObject::Create("Cloud");
        go->transform().localPosition = {right ? 2.9f : -2.9f, 1.5f};
        auto* cloud = go->AddComponent<Menu::Cloud>();
        // Equal limits leave the random draw a single outcome, so the position in each frame can
        // be predicted.
        cloud->minSpeed = cloud->maxSpeed = 2;
        cloud->maxPos = 3;
        cloud->directionRight = right;
        const float step = (right ? 2.0f : -2.0f) / 60;
        const float wrapTo = right ? -3.0f : 3.0f;
        float x = 2.9f * (right ? 1 : -1);
        int wraps = 0;
        for (int frame = 0; frame < 12; ++frame) {
            Step();
            wx::Vec2 p = go->transform().position();
            // The prediction starts from the position actually read in the last frame, so rounding
            // does not add up. From 2.9 at 2 / 60 a frame the bound is passed within the first few
            // frames; crossing the sky again would take about 180, so 12 frames hold exactly one
            // wrap.
            if (std::fabs(x + step) > 3) {
                EXPECT_EQ(p.x, wrapTo) << "frame " << frame;
                ++wraps;
            } else {
                EXPECT_NEAR(p.x, x + step, 1e-4f) << "frame " << frame;
            }
            EXPECT_EQ(p.y, 1.5f);
            x = p.x;
        }
        EXPECT_EQ(wraps, 1);
        wx::Destroy(go);
    }
    // The speed is drawn from the range, the direction given by its side.
    for (int i = 0; i < 20; ++i) {
        // The limits are set after the component is added, so the speed may only be drawn later,
        // by the time the first step is over. Multiplying by the side's sign makes a speed in the
        // wrong direction come out negative and fail the lower limit.
        auto* cloud = wx::GameObject::Create("Cloud")->AddComponent<Menu::Cloud>();
        cloud->minSpeed = 0.5f;
        cloud->maxSpeed = 1;
        cloud->directionRight = i % 2 == 0;
        Step();
        float v = cloud->speed() * (cloud->directionRight ? 1 : -1);
        EXPECT_GE(v, 0.5f);
        EXPECT_LE(v, 1);
    }
}

}  // namespace
