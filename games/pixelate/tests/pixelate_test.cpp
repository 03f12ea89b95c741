// The guessing game in a clean runtime: the sharpening timeline, the answer display, the level
// and its progress, the hand, and questions over picture sets smaller than the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/level.h"
#include "core/manager_user.h"
#include "core/wallet.h"
#include "games/pixelate/controller.h"
#include "menus/progress_bar.h"
#include "platform/anim/particle_system.h"
#include "platform/effects/pixelation.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "tests/support/core_fixture.h"
#include "tests/support/sound_probe.h"

namespace games {
void RegisterPixelate();
}

namespace {

using Pixelate::Controller;

class PixelateTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        wx::Random::InitState(9);
        wx::Resources::SetRoots(
            {WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR "/assets", WHEELIX_SOURCE_DIR});
        games::RegisterPixelate();
    }
    Controller* Load() {
        wx::SceneManager::LoadSceneNow("Pixelate");
        c = wx::FindObject("Pixelate")->GetComponent<Controller>();
        return c;
    }
    float Blocks() const { return c->pixelation->BlockCount; }
    // Index of the picture a renderer shows, among the controller's pictures.
    int PictureOf(const wx::SpriteRenderer* r, const std::vector<wx::SpritePtr>& set) const {
        for (size_t k = 0; k < set.size(); ++k)
            if (r->sprite == set[k]) return static_cast<int>(k);
        return -1;
    }
    // Waits out the answer display (a second of sharpening, a second still).
    void AfterAnswer() {
        ASSERT_TRUE(StepUntil([&] { return !c->depixelating(); }, 200));
    }
    Controller* c = nullptr;
};

TEST_F(PixelateTest, TheBlocksSharpenInFiveStepsFromTheScenesValueAndThenStay) {
    Load();
    Step();
    float initial = Blocks();
    EXPECT_FLOAT_EQ(initial, 20);  // the routine does not set the count at its start
    Steps(55);
    EXPECT_FLOAT_EQ(Blocks(), initial);
    EXPECT_FLOAT_EQ(c->countdownHalt, 0);
    const float expected[] = {38.4f, 44.8f, 51.2f, 57.6f, 64};
    for (int k = 0; k < 5; ++k) {
        Steps(60);
        EXPECT_NEAR(Blocks(), expected[k], 1e-3f) << k;
        EXPECT_NEAR(c->countdownHalt, (k + 1) / 5.0f, 1e-5f) << k;
    }
    // No time-out: the picture waits at the last step for an answer.
    Steps(600);
    EXPECT_FLOAT_EQ(Blocks(), 64);
    EXPECT_EQ(c->currentLevel, 1);
}

TEST_F(PixelateTest, TheHiddenPictureIsOnTheRightCardAndItsNameTellsNothing) {
    Load();
    for (int q = 0; q < 8; ++q) {
        Step();
        auto* big = c->answerRenderer.get();
        EXPECT_EQ(big->sprite->name, "picture");
        int hidden = PictureOf(big, c->hiddenBackgrounds);
        ASSERT_GE(hidden, 0);
        EXPECT_EQ(hidden, c->lastIndex());
        EXPECT_EQ(PictureOf(c->barImages[c->correct()].get(), c->backgrounds), hidden);
        // Four different pictures on the cards.
        std::vector<int> shown;
        for (auto& b : c->barImages) shown.push_back(PictureOf(b.get(), c->backgrounds));
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(std::unique(shown.begin(), shown.end()), shown.end());
        c->answer(c->correct());
        AfterAnswer();
        if (c->gameFinished) break;
    }
}

TEST_F(PixelateTest, AWrongAnswerSharpensShowsAndAsksAgainAtTheSameLevel) {
    Load();
    Steps(130);  // two sharpening steps
    float b0 = Blocks();
    int level = c->currentLevel;
    int wrongs = 0, goods = 0;
    int s1 = Level::OnAnswerWrong.Add([&](Level*) { ++wrongs; });
    int s2 = Level::OnAnswerGood.Add([&](Level*) { ++goods; });
    int other = (c->correct() + 1) % 4;
    c->answer(other);
    EXPECT_TRUE(c->depixelating());
    EXPECT_EQ(wrongs, 1);
    // Taps while the answer shows are ignored.
    c->answer(c->correct());
    EXPECT_EQ(goods, 0);
    Steps(30);
    EXPECT_GT(Blocks(), b0);
    Steps(32);
    EXPECT_GE(Blocks(), c->answerBlockCount);  // practically sharp
    AfterAnswer();
    EXPECT_FLOAT_EQ(Blocks(), b0);  // the next question starts where this one was answered
    EXPECT_EQ(c->currentLevel, level);
    EXPECT_FLOAT_EQ(c->progressBar->amount(), 0);
    Level::OnAnswerWrong.Remove(s1);
    Level::OnAnswerGood.Remove(s2);
}

TEST_F(PixelateTest, RightAnswersFillTheBarAndTheLastOneWins) {
    Load();
    Step();
    for (int k = 1; k <= c->iterations; ++k) {
        ASSERT_FALSE(c->gameFinished);
        c->answer(c->correct());
        AfterAnswer();
        // The bar fills over a moment; after the answer's display it shows k of the run.
        EXPECT_NEAR(c->progressBar->amount(), static_cast<float>(k) / c->iterations, 1e-5f) << k;
    }
    EXPECT_TRUE(c->gameFinished);
    EXPECT_TRUE(c->victory);
    // Once won, taps do nothing.
    c->answer(c->correct());
    EXPECT_FALSE(c->depixelating());
}

TEST_F(PixelateTest, TheHandPointsAtTheAnswerUntilTheFirstTapEvenOneThatIsIgnored) {
    for (bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "an ignored tap" : "a wrong answer");
        Load();
        Step();
        ASSERT_TRUE(c->hand);
        EXPECT_TRUE(c->hand->gameObject()->activeSelf());
        // The card the hand points at is the answer's.
        wx::Vec2 card = c->barImages[c->correct()]->transform().position();
        EXPECT_LT((c->hand->transform().position() - card).Length(), 1.5f);
        int answers = 0;
        int s1 = Level::OnAnswerWrong.Add([&](Level*) { ++answers; });
        int s2 = Level::OnAnswerGood.Add([&](Level*) { ++answers; });
        // A tap taken while the play is not listening (here: over) answers nothing, and still
        // takes the hand away: the child has seen how to answer.
        if (ignored) c->gameFinished = true;
        c->answer(ignored ? c->correct() : (c->correct() + 1) % 4);
        Step();
        EXPECT_FALSE(c->hand);
        EXPECT_EQ(answers, ignored ? 0 : 1);
        Level::OnAnswerWrong.Remove(s1);
        Level::OnAnswerGood.Remove(s2);
        c->gameFinished = false;
    }
}

// While an answer shows, the sharpening of the question has stopped: the picture stays sharp
// through the whole display, whichever step the answer came at, and the next question takes
// up the count where it was.
TEST_F(PixelateTest, ThePictureStaysSharpWhileTheAnswerShows) {
    for (int before : {70, 130, 250}) {
        SCOPED_TRACE(before);
        for (bool good : {false, true}) {
            Load();
            Steps(before);
            float halt = c->countdownHalt;
            c->answer(good ? c->correct() : (c->correct() + 1) % 4);
            float elapsed = 0;
            while (true) {
                Step();
                if (!c->depixelating()) break;  // the next question, from where this one was
                elapsed += 1.0f / 60;
                if (elapsed > c->depixelateTime + 0.05f) {
                    ASSERT_GE(Blocks(), c->answerBlockCount - 1e-3f) << "at " << elapsed << " s";
                }
                if (!good) {
                    EXPECT_FLOAT_EQ(c->countdownHalt, halt);
                }
            }
            EXPECT_GT(elapsed, c->depixelateTime + 0.9f);
        }
    }
}

// A right answer bursts into stars at its card, with their sparkle.
TEST_F(PixelateTest, ARightAnswerBurstsIntoStarsAtItsCard) {
    soundprobe::Listening listening;
    Load();
    Steps(3);
    ASSERT_NE(Wallet::instance.get(), nullptr);
    wx::ParticleSystem* stars = Wallet::instance->starsPS();
    ASSERT_NE(stars, nullptr);
    int before = stars->particleCount();
    int right = c->correct();
    c->answer(right);
    EXPECT_GE(stars->particleCount(), before + 42);
    EXPECT_LT(
        (stars->transform().position() - c->barImages[right]->transform().position()).Length(),
        1e-3f);
    std::vector<std::string> heard = soundprobe::Effects();
    EXPECT_NE(std::find(heard.begin(), heard.end(), Wallet::instance->soundStars->name()),
              heard.end());
    // A wrong one does not.
    AfterAnswer();
    before = stars->particleCount();
    c->answer((c->correct() + 1) % 4);
    EXPECT_LE(stars->particleCount(), before);
}

TEST_F(PixelateTest, AUserWhoWonBeforeGetsNoHand) {
    ManagerUser::UserInfo.gamesCompleted = {"Pixelate"};
    Load();
    Step();
    EXPECT_FALSE(c->hand);
}

struct SmallSet {
    int pictures;
    int shown;
};

class PixelateSmallSetTest : public PixelateTest, public ::testing::WithParamInterface<SmallSet> {};

// Fewer pictures than cards: the extra cards leave the bar, every question still has its
// answer among the cards shown, and nothing keeps drawing for ever.
TEST_P(PixelateSmallSetTest, EveryQuestionHasItsAnswerAmongTheCardsShown) {
    Load();
    c->backgrounds.resize(GetParam().pictures);
    c->hiddenBackgrounds.resize(GetParam().pictures);
    Step();
    for (int q = 0; q < 5 && !c->gameFinished; ++q) {
        c->Next2();
        EXPECT_EQ(c->shownChoices(), GetParam().shown);
        int cards = 0;
        for (auto& b : c->barImages) cards += b->gameObject()->parent()->activeSelf() ? 1 : 0;
        EXPECT_EQ(cards, GetParam().shown);
        ASSERT_TRUE(c->barImages[c->correct()]->gameObject()->parent()->activeSelf());
        EXPECT_EQ(PictureOf(c->barImages[c->correct()].get(), c->backgrounds), c->lastIndex());
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, PixelateSmallSetTest,
                         ::testing::Values(SmallSet{1, 1}, SmallSet{2, 2}, SmallSet{3, 3},
                                           SmallSet{4, 4}, SmallSet{23, 4}));

}  // namespace

namespace {

// A picture's ground: the fill of the first shape of its SVG, as 0xRRGGBB.
uint32_t Ground(const wx::Sprite& s) {
    const std::string& svg = s.data();
    size_t at = svg.find("fill=\"#");
    return at == std::string::npos ? 0xFFFFFF : std::stoul(svg.substr(at + 7, 6), nullptr, 16);
}

class PixelateRenderTest : public wxtest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ManagerUser::ResetForTests();
        wx::Random::InitState(9);
        wx::Resources::SetRoots(
            {WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR "/assets", WHEELIX_SOURCE_DIR});
        games::RegisterPixelate();
    }
    void TearDown() override {
        RenderTest::TearDown();
        ManagerUser::ResetForTests();
    }
};

// The blocks along the window's edge keep the picture's ground colour: a block that straddles
// the picture's border is not mixed with the room's blue. Plain squares of one colour each
// stand in for the pictures, so every pixel of the window must be that colour.
TEST_F(PixelateRenderTest, TheBlocksAtTheWindowsEdgeAreThePicturesOwnColour) {
    wx::SceneManager::LoadSceneNow("Pixelate");
    auto* c = wx::FindObject("Pixelate")->GetComponent<Controller>();
    c->backgrounds.clear();
    c->hiddenBackgrounds.clear();
    for (const char* colour : {"#f06543", "#5cc060", "#ffc83d", "#9b6bde"}) {
        std::string svg =
            std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\">") +
            "<rect width=\"400\" height=\"400\" fill=\"" + colour + "\"/></svg>";
        auto pic = wx::Sprite::FromSvg(std::string("plain") + colour, svg);
        c->backgrounds.push_back(pic);
        c->hiddenBackgrounds.push_back(pic);
    }
    for (int q = 0; q < 3; ++q) {
        Steps(3);
        uint32_t g = Ground(*c->backgrounds[c->lastIndex()]);
        // Through every coarseness of the sharpening, just inside the frame's window (on
        // 1334 x 750 it spans x 467..867, y 100..500): along its bottom and its top.
        for (float blocks = 20; blocks <= 64; blocks += 1.5f) {
            c->pixelation->BlockCount = blocks;
            Render();
            for (int y : {108, 492})
                for (int x = 480; x <= 856; x += 47) {
                    uint32_t px = PixelAt(x, y);
                    int worst = 0;
                    for (int shift : {16, 8, 0})
                        worst = std::max(worst, std::abs(static_cast<int>((px >> shift) & 0xFF) -
                                                         static_cast<int>((g >> shift) & 0xFF)));
                    EXPECT_LE(worst, 3)
                        << "question " << q << ", " << blocks << " blocks, at " << x << "," << y;
                }
        }
        c->answer(c->correct());
        ASSERT_TRUE(StepUntil([&] { return !c->depixelating(); }, 200));
    }
}

}  // namespace
