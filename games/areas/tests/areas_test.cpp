#include <set>
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/manager_sound_source.h"
#include "core/wallet.h"
#include "games/areas/picture.h"
#include "games/areas/shape.h"
#include "games/areas/tests/areas_fixture.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_device.h"
#include "platform/log.h"
#include "platform/renderer.h"

namespace {

using areastest::AreasTest;
using areastest::EventCount;

// Every picture the game ships reads, and each of its areas can be reached by a finger.
TEST(AreasPictures, EveryShippedPictureReadsWithAVisiblePlaceForEachArea) {
    // This test does not use the scene fixture, so it sets the resource root itself.
    wx::Resources::SetRoots({WHEELIX_SOURCE_DIR});
    for (const char* name :
         {"fish", "house", "car", "flower", "rocket", "chick", "boat", "butterfly"}) {
        auto p = Areas::Picture::Load(std::string("games/areas/assets/pictures/") + name + ".json");
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(p->name, name);
        EXPECT_EQ(p->colors.size(), 8u) << name;
        EXPECT_GE(p->areas.size(), 6u) << name;
        for (size_t i = 0; i < p->areas.size(); ++i) {
            wx::Vec2 tap;
            // A failure stops the test here, because the checks below would otherwise run on a
            // meaningless point.
            ASSERT_TRUE(p->TapPoint(static_cast<int>(i), tap)) << name << " " << p->areas[i].name;
            EXPECT_TRUE(p->areas[i].shape.Contains(tap));
            // Nothing listed after it covers the place, and no detail's line crosses it: the
            // example shows the area's own colour there.
            for (size_t k = i + 1; k < p->areas.size(); ++k)
                EXPECT_FALSE(p->areas[k].shape.Contains(tap)) << name << " " << p->areas[i].name;
            // Details are tested by their line and not with Contains. A tap point inside a
            // detail's outline is accepted as long as it stays more than 4 canvas units from that
            // line.
            for (const auto& d : p->details)
                EXPECT_GT(d.shape.EdgeDistance(tap), 4.0f) << name << " " << p->areas[i].name;
        }
    }
}

// The table pairs each faulty text with a fragment of the reason it must give. In the colour index
// case the palette has one entry, so 0 is the only valid index and 1 is refused. In the last case
// a circle of radius 20 shares its centre with a later one of radius 100, which leaves no visible
// point to tap.
TEST(AreasPictures, ABrokenPictureIsRefusedWithItsReason) {
    struct Case {
        std::string text;
        const char* error;
    };
    // A well-formed area list, shared by the cases whose fault lies in the colours.
    const std::string area = R"("areas": [{"name": "a", "color": 0, "circle": [250, 250, 100]}])";
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"({"colors": [], )" + area + "}", "\"colors\" must list"},
        {R"({"colors": ["red"], )" + area + "}", "a colour is not"},
        {R"({"colors": ["#ff0000"], "areas": []})", "\"areas\" must list"},
        {R"({"colors": ["#ff0000"], "areas": [{"name": "a", "color": 1, "circle": [1, 1, 1]}]})",
         "needs a \"color\" index"},
        {R"({"colors": ["#ff0000"], "areas": [{"name": "a", "color": 0, "star": [1]}]})",
         "a shape needs"},
        {R"({"colors": ["#ff0000"], "areas": [{"name": "a", "color": 0, "circle": [1, 1, -4]}]})",
         "r above 0"},
        {R"({"colors": ["#ff0000"], "areas": [{"name": "a", "color": 0, "path": "M 0 0 L 10 0"}]})",
         "not a closed shape"},
        {R"({"colors": ["#ff0000"], "areas": [{"name": "a", "color": 0, "path": "M 0 0 A 1 1"}]})",
         "unsupported path command"},
        {R"({"colors": ["#ff0000"], "areas": [{"name": "a", "color": 0, "path": "M 0 0 L 9"}]})",
         "bad numbers"},
        {R"({"colors": ["#ff0000"], "areas": [{"name": "a", "color": 0, "path": "M0 0 L9 0 L9 9 Z M 1 1 L 2 2 L 1 2 Z"}]})",
         "one outline only"},
        // A small area wholly under a larger one could never be painted.
        {R"({"colors": ["#ff0000"], "areas": [{"name": "under", "color": 0, "circle": [250, 250, 20]},
             {"name": "over", "color": 0, "circle": [250, 250, 100]}]})",
         "\"under\" is hidden"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message from one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(Areas::Picture::Parse(c.text, error)) << c.text;
        // Searches for a fragment, so the message is free to carry more detail around it.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(AreasPictures, AMissingPictureFileIsLoggedByName) {
    wx::Resources::SetRoots({WHEELIX_SOURCE_DIR});
    // The capture has to exist before Load runs, or the message would be missed.
    wx::LogCapture log;
    EXPECT_FALSE(Areas::Picture::Load("games/areas/assets/pictures/nothing.json"));
    EXPECT_TRUE(
        log.Contains("Areas: cannot read the picture games/areas/assets/pictures/nothing.json"));
}

TEST(AreasShapes, PathsWithRelativeStepsAndCurvesGiveTheirOutline) {
    std::string error;
    // A 100-unit square drawn with relative steps; its top edge bent by a curve.
    auto s = Areas::Shape::FromPath("m 0 0 h 100 v 100 h -100 z", error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->Contains({50, 50}));
    EXPECT_FALSE(s->Contains({150, 50}));
    // The centre of a 100-unit square is 50 from each of its sides.
    EXPECT_NEAR(s->EdgeDistance({50, 50}), 50, 1e-3);
    wx::Rect b = s->Bounds();
    EXPECT_FLOAT_EQ(b.width, 100);
    EXPECT_FLOAT_EQ(b.height, 100);
    auto bent = Areas::Shape::FromPath("M 0 100 Q 50 -100 100 100 Z", error);
    ASSERT_TRUE(bent) << error;
    EXPECT_TRUE(bent->Contains({50, 20}));  // under the top of the curve (it peaks at y 0)
    // At x 5 the curve has only risen to about y 81, and y grows downwards, so a point at y 20
    // lies above it and outside the shape.
    EXPECT_FALSE(bent->Contains({5, 20}));
    // A radius of 30 on a height of 60 turns both ends into half circles. The left one is centred
    // on (30, 30), and (2, 2) is about 39.6 away from it, beyond the radius.
    auto round = Areas::Shape::RoundedRect(0, 0, 100, 60, 30);
    EXPECT_TRUE(round.Contains({50, 30}));
    EXPECT_FALSE(round.Contains({2, 2}));  // the rounded corner is not part of it
}

// Asked with a distance that is enough, the walk along the outline may stop at the first edge
// nearer than that, but never gives less than the true distance nor more than enough then; with
// none nearer it is the true distance.
TEST(AreasShapes, AnEdgeDistanceThatIsEnoughStopsEarlyWithoutLying) {
    std::string error;
    auto s = Areas::Shape::FromPath("M 0 0 H 100 V 100 H 0 Z", error);  // edges at 0 and 100
    ASSERT_TRUE(s) << error;
    struct Case {
        wx::Vec2 p;
        float enough, truth;
    };
    const Case cases[] = {
        {{50, 50}, 0, 50},   {{50, 50}, 49, 50},  {{50, 50}, 50, 50}, {{50, 50}, 80, 50},
        {{10, 70}, 0, 10},   {{10, 70}, 5, 10},   {{10, 70}, 40, 10}, {{90, 95}, 20, 5},
        {{150, 50}, 10, 50}, {{150, 50}, 60, 50},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.p.x) + "," + std::to_string(k.p.y) + " enough " +
                     std::to_string(k.enough));
        const float d = s->EdgeDistance(k.p, k.enough);
        EXPECT_GE(d, k.truth - 1e-3f);
        if (k.truth > k.enough)
            EXPECT_NEAR(d, k.truth, 1e-3f);
        else
            EXPECT_LE(d, k.enough + 1e-3f);
    }
}

TEST_F(AreasTest, APictureStartsWithItsPaletteAndTheFirstPaintChosen) {
    ASSERT_NE(Load(), nullptr);
    Step();
    EXPECT_EQ(controller->currentLevel, 1);
    EXPECT_EQ(controller->selectedColor, 0);
    ASSERT_NE(controller->prefInstance(), nullptr);
    int children = controller->prefInstance()->transform().childCount();
    // One child of the picture is not a paintable area, so both counts are one below the child
    // count.
    EXPECT_EQ(controller->areasToPaint(), children - 1);
    EXPECT_EQ(static_cast<int>(controller->Areas().size()), children - 1);
    // The reference beside the board is the picture's own coloured sprite.
    auto* own = controller->prefInstance()->GetComponent<wx::SpriteRenderer>();
    // The picture's own coloured sprite stays hidden on the board, otherwise it would show the
    // answer there. The reference card shows that same sprite instead.
    EXPECT_FALSE(own->enabled());
    EXPECT_EQ(controller->referenceSprite->sprite, own->sprite);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(controller->colorButtons[i]->color, controller->ColorAt(i));
        EXPECT_EQ(Pot(i)->marker()->GetComponent<wx::SpriteRenderer>()->color,
                  controller->ColorAt(i));
        // Only the first pot's marker is shown by the controller.
        EXPECT_EQ(Pot(i)->marker()->activeSelf(), i == 0) << i;
    }
    for (Areas::Painter* a : controller->Areas()) EXPECT_EQ(a->color(), wx::Color::White());
}

TEST_F(AreasTest, ARightColourStaysEarnsStarsAtTheAreaAndCannotBeRepainted) {
    Load();
    Step();
    EventCount events;
    Areas::Painter* a = controller->Areas().front();
    int before = controller->areasToPaint();
    TapPot(a->correctColor);
    TapArea(a);
    EXPECT_TRUE(a->painted());
    EXPECT_TRUE(a->PaintedCorrectly());
    EXPECT_EQ(controller->areasToPaint(), before);  // judged 0.2 s later
    // Twelve steps are 0.2 s, and the tap has already used some time, so the judgement has passed
    // by now.
    Steps(12);
    EXPECT_EQ(controller->areasToPaint(), before - 1);
    wx::ParticleSystem* stars = Wallet::instance->starsPS();
    ASSERT_NE(stars, nullptr);
    EXPECT_GT(stars->particleCount(), 0);
    // The stars come from a particle system held by the wallet, so its position shows whether it
    // was moved to this area.
    EXPECT_NEAR(stars->transform().position().x, a->TapWorld().x, 1e-3);
    // Another paint on it does nothing.
    TapPot(WrongFor(a));
    TapArea(a);
    // One second is well beyond the 0.42 s a wrong fill waits, so a verdict on the refused paint
    // would have shown up by now.
    Steps(60);
    EXPECT_TRUE(a->PaintedCorrectly());
    EXPECT_EQ(controller->areasToPaint(), before - 1);
    EXPECT_EQ(events.wrong, 0);
    // One right area raises neither the good answer nor the score event.
    EXPECT_EQ(events.good, 0);
    EXPECT_EQ(events.score, 0);
}

TEST_F(AreasTest, AWrongColourIsAnsweredOnceAfterItsDelayAndFadesBackToWhite) {
    Load();
    Step();
    EventCount events;
    Areas::Painter* a = controller->Areas().front();
    int wrong = WrongFor(a);
    TapPot(wrong);
    TapArea(a);
    wx::Color paint = controller->ColorAt(wrong);
    EXPECT_EQ(a->color(), paint);
    // A wrong fill shows its colour but does not count as painted, which is what leaves the area
    // open for another try.
    EXPECT_FALSE(a->painted());
    Steps(20);  // 0.33 s of the 0.42 s wait: still its colour, nothing answered
    EXPECT_EQ(events.wrong, 0);
    EXPECT_EQ(a->color(), paint);
    // Now 28 steps, about 0.47 s, have passed since the tap, just beyond the 0.42 s wait.
    Steps(8);
    EXPECT_EQ(events.wrong, 1);
    Steps(12);  // half-way through the fade: a blend between the paint and white
    wx::Color mid = a->color();
    // White has a channel sum of 3, so a sum between that of the paint and 3 means the fade is
    // under way.
    EXPECT_GT(mid.r + mid.g + mid.b, paint.r + paint.g + paint.b);
    EXPECT_LT(mid.r + mid.g + mid.b, 3.0f);
    Steps(20);
    EXPECT_EQ(a->color(), wx::Color::White());
    // The fade back to white must not raise the event a second time.
    EXPECT_EQ(events.wrong, 1);
}

TEST_F(AreasTest, APaintDuringTheFadeShowsAtOnceAndEveryWrongFillIsAnswered) {
    Load();
    Step();
    EventCount events;
    Areas::Painter* a = controller->Areas().front();
    TapPot(WrongFor(a));
    TapArea(a);
    // Half a second is past the 0.42 s wait but too early for the fade to have ended.
    Steps(30);  // answered, fading
    ASSERT_EQ(events.wrong, 1);
    TapPot(a->correctColor);
    TapArea(a);
    EXPECT_TRUE(a->PaintedCorrectly());
    Steps(60);
    EXPECT_TRUE(a->PaintedCorrectly());  // the old fade no longer touches it
    // The right colour over a wrong one still waiting for its verdict: that fill is answered,
    // and the area keeps the right colour.
    Areas::Painter* b = controller->Areas().at(1);
    TapPot(WrongFor(b));
    TapArea(b);
    // Choosing the other pot and tapping again takes only four steps, about 0.07 s, so the wrong
    // fill has not been judged yet.
    TapPot(b->correctColor);
    TapArea(b);
    Steps(60);
    // One wrong answer comes from the first area and one from the second. Painting over a pending
    // fill does not cancel its verdict.
    EXPECT_EQ(events.wrong, 2);
    EXPECT_TRUE(b->PaintedCorrectly());
}

TEST_F(AreasTest, TwoPaletteEntriesOfTheSameColourBothCount) {
    Load();
    Step();
    Areas::Painter* a = controller->Areas().front();
    // The modulo wraps entry 7 round to 0, so the twin is a valid pot whichever colour is right.
    int twin = (a->correctColor + 1) % 8;
    // Taken by reference, so the change below reaches the palette the controller judges with. The
    // fill then counts because its colour matches, although its index does not.
    auto& colors = controller->prefabs[controller->prefabActiveIndex()].colors;
    colors[twin] = colors[a->correctColor];
    TapPot(twin);
    TapArea(a);
    EXPECT_TRUE(a->painted());
    EXPECT_TRUE(a->PaintedCorrectly());
}

TEST_F(AreasTest, APotPressedShowsOnlyItsOwnMarkerAndTapsWithoutPaintDoNothing) {
    Load();
    Step();
    TapPot(3);
    EXPECT_EQ(controller->selectedColor, 3);
    // The first pot's marker was on from the start, so this also checks that pressing another pot
    // turns it off.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Pot(i)->marker()->activeSelf(), i == 3) << i;
    // The controller's own choice hides every marker.
    controller->SelectColor(5);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(Pot(i)->marker()->activeSelf()) << i;
    // With -1 no paint is chosen, and a tap on an area must leave it white.
    controller->selectedColor = -1;
    Areas::Painter* a = controller->Areas().front();
    TapArea(a);
    EXPECT_EQ(a->color(), wx::Color::White());
}

TEST_F(AreasTest, ATapPaintsTheAreaDrawnOnTopNotTheOneUnderIt) {
    Load();
    Step();
    // Whatever the picture, some area lies over part of the one before it: a tap at the upper
    // area's point reaches only the upper one.
    std::vector<Areas::Painter*> areas = controller->Areas();
    // Later areas are drawn over earlier ones, so the last has nothing above it.
    Areas::Painter* top = areas.back();
    TapPot(top->correctColor);
    TapArea(top);
    EXPECT_TRUE(top->painted());
    for (size_t i = 0; i + 1 < areas.size(); ++i) EXPECT_FALSE(areas[i]->painted()) << i;
}

TEST_F(AreasTest, APlayPaintsItsPicturesInARandomOrderWithoutRepeatsAndIsWon) {
    Load();
    EventCount events;
    Step();
    std::vector<int> order = controller->indexs();
    ASSERT_EQ(order.size(), controller->prefabs.size());
    // A set drops duplicates, so equal sizes prove that no picture comes twice in the order.
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), order.size());
    std::vector<int> shown;
    for (int picture = 0; picture < controller->iterations; ++picture) {
        // Levels count from 1 while this loop counts from 0. The limit of 200 steps makes a stuck
        // game fail the test instead of hanging it.
        ASSERT_TRUE(StepUntil([&] { return controller->currentLevel == picture + 1; }, 200));
        Step();
        shown.push_back(controller->prefabActiveIndex());
        EXPECT_TRUE(controller->prefabs[shown.back()].played);
        PaintPicture();
        // Judged after 0.2 s; the next picture comes a second later.
        Steps(20);
        EXPECT_EQ(controller->areasToPaint(), 0);
        EXPECT_EQ(controller->iterationsDone(), picture + 1);
    }
    EXPECT_TRUE(StepUntil([&] { return controller->gameFinished; }, 200));
    EXPECT_TRUE(controller->victory);
    EXPECT_EQ(events.end, 1);
    EXPECT_EQ(events.wrong, 0);
    // The play takes its pictures from the front of the shuffled order and leaves the rest unused.
    EXPECT_EQ(shown, std::vector<int>(order.begin(), order.begin() + controller->iterations));
    // The last picture stays on the board under the finish screen.
    EXPECT_NE(controller->prefInstance(), nullptr);
}

TEST_F(AreasTest, CheckColorsSaysWhatTheWholePictureLooksLike) {
    Load();
    Step();
    wx::LogCapture log;
    controller->CheckColors();
    EXPECT_TRUE(log.Contains("Try again!"));
    PaintPicture();
    // Called straight after the last tap, with no wait, because the check looks at the colours on
    // the board and not at the delayed count of areas left.
    controller->CheckColors();
    EXPECT_TRUE(log.Contains("Well done!, keep painting!"));
}

TEST_F(AreasTest, TheHandPointsAtTheRightPaintThenAtTheAreaAndGoesAtTheFirstRightArea) {
    Load();
    Step();
    // This raw pointer is used only while the hand is up. Once the first area is judged, the
    // controller's own reference is the one to ask.
    Hand* hand = controller->hand.get();
    ASSERT_NE(hand, nullptr);
    Areas::Painter* first = controller->Areas().front();
    wx::Vec2 pot = controller->colorButtons[first->correctColor]->transform().position();
    EXPECT_NEAR(hand->position().x, pot.x, 1e-3);
    TapPot(first->correctColor);
    // Choosing the right paint moves the hand from the pot to the area within the two steps of the
    // tap.
    EXPECT_NEAR(hand->position().x, first->TapWorld().x, 1e-3);
    TapArea(first);
    // A quarter of a second takes the play past the 0.2 s judgement, which is when the hand goes.
    Steps(15);
    EXPECT_FALSE(controller->hand);
}

TEST_F(AreasTest, AUserWhoWonAreasBeforeGetsNoHand) {
    // Set after the fixture has reset the user and before the scene loads, so the controller
    // starts with the win already known. TearDown resets it again for the next test.
    ManagerUser::UserInfo.gamesCompleted = {"Areas"};
    Load();
    Step();
    Step();
    EXPECT_FALSE(controller->hand);
    EXPECT_EQ(wx::FindObject("Hand"), nullptr);
}

TEST_F(AreasTest, FewerPicturesThanRoundsShortenThePlayInsteadOfReadingPastTheOrder) {
    Load();
    // The list is cut between loading and the first step, because the round count is checked
    // against it when the controller starts.
    controller->prefabs.resize(2);
    wx::LogCapture log;
    Step();
    EXPECT_EQ(controller->iterations, 2);
    EXPECT_TRUE(log.Contains("Areas: 2 pictures for 4 rounds; the play is shortened"));
}

// The sounds playing now whose clip is `clip`.
int Playing(const wx::AudioClipPtr& clip) {
    int n = 0;
    // An entry may no longer point to a live source, so null is skipped. The comparison adds 1 for
    // each source holding the clip.
    for (const auto& ref : ManagerSound::EffectsL)
        if (ManagerSoundSource* s = ref.get()) n += s->clip == clip;
    return n;
}

TEST_F(AreasTest, EveryFillIsHeardRightOrWrongButATapThatPaintsNothingIsNot) {
    // The audio device is started without real output, so the sounds can be counted on a machine
    // that has none.
    wx::AudioDevice::Init(wx::AudioMode::None);
    ManagerSound::Init(ManagerSoundSource::CreateTemplate(), 1, 1, 1, 1);
    Load();
    Step();
    Areas::Painter* a = controller->Areas().front();
    ASSERT_NE(controller->paintSound, nullptr);
    TapPot(WrongFor(a));
    TapArea(a);
    EXPECT_EQ(Playing(controller->paintSound), 1);
    // A second lets the first sound finish. Without the wait the next count could include the old
    // fill as well as the new one.
    Steps(60);
    TapPot(a->correctColor);
    TapArea(a);
    EXPECT_EQ(Playing(controller->paintSound), 1);
    Steps(60);
    TapArea(a);  // already right: no fill, no sound
    EXPECT_EQ(Playing(controller->paintSound), 0);
    // The sound manager's state is static and would carry over into later tests, so the sounds are
    // stopped, a step lets that take effect, and the template is dropped before the device shuts
    // down.
    ManagerSound::StopAll();
    Step();
    ManagerSound::Source = nullptr;
    wx::AudioDevice::Shutdown();
}

TEST_F(AreasTest, RestartReloadsTheScene) {
    Load();
    Step();
    controller->Restart();
    // Only the requested scene name is checked. No step follows, so the test does not wait for the
    // reload.
    EXPECT_EQ(Transition::sceneToLoad, "Areas");
}

}  // namespace
