/*
 * Checks a set of static helpers: shuffles, index arrays and lookups, random vectors, logging of
 * arrays, and walks over the object tree. Random helpers are tested in two ways, by counting
 * outcomes over many trials and by seeding the shared generator again and repeating the draws by
 * hand. The second way also shows how many draws a helper makes, because one draw too many shifts
 * the next value. Tests that create scene objects use a fixture that sets up the runtime; the
 * others need only the generator or a log capture.
 */
#include "util/utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layer.h"
#include "tests/support/test_runtime.h"

using Quillon::Utils;

namespace {

// Divides evenly by the 6 orders of three elements, so each is expected 1000 times.
constexpr int kTrials = 6000;

// How often each arrangement of {0, 1, 2} (or n elements) comes out of `shuffle`.
template <class F>
std::map<std::vector<int>, int> Histogram(int n, F shuffle) {
    // An arrangement that did not come up has no key, so the size of the map is the number of
    // different ones seen.
    std::map<std::vector<int>, int> seen;
    for (int t = 0; t < kTrials; ++t) {
        std::vector<int> v = Utils::IndexedArray(n);
        shuffle(v);
        ++seen[v];
    }
    return seen;
}

TEST(UtilsShuffleTest, ShuffleArrayDrawsEveryPermutationAlike) {
    wx::Random::InitState(1);
    auto seen = Histogram(3, [](std::vector<int>& v) { Utils::ShuffleArray(v); });
    ASSERT_EQ(seen.size(), 6u);
    for (auto& [perm, count] : seen) {
        // The band is 850 to 1150 around the expected 1000, and the fixed seed makes the counts
        // repeat.
        EXPECT_GT(count, kTrials / 6 * 0.85);
        EXPECT_LT(count, kTrials / 6 * 1.15);
    }
    auto two = Histogram(2, [](std::vector<int>& v) { Utils::ShuffleArray(v); });
    const int kept = two[std::vector<int>({0, 1})];
    EXPECT_NEAR(kept, kTrials / 2, kTrials * 0.05) << "two elements keep their order half the time";
}

// In a cyclic permutation the elements form one single loop, so none stays in place. There are (n
// - 1)! of them: two elements always swap, three have 2 outcomes and four have 6.
TEST(UtilsShuffleTest, ShuffleOnlyDrawsCyclicPermutations) {
    wx::Random::InitState(2);
    for (int n = 2; n <= 6; ++n) {
        auto seen = Histogram(n, [](std::vector<int>& v) { Utils::Shuffle(v); });
        for (auto& [perm, count] : seen)
            for (int i = 0; i < n; ++i)
                ASSERT_NE(perm[i], i) << "element " << i << " stayed, n=" << n;
        if (n == 3) {
            // The two 3-cycles, evenly.
            ASSERT_EQ(seen.size(), 2u);
            for (auto& [perm, count] : seen) EXPECT_NEAR(count, kTrials / 2, kTrials * 0.05);
        }
        if (n == 4) {
            // Having no element in place is not enough here: four elements have 9 such orders, and
            // the 3 made of two separate swaps must not appear.
            EXPECT_EQ(seen.size(), 6u) << "all six 4-cycles come out";
        }
    }
}

TEST(UtilsShuffleTest, NothingToShuffleDrawsNothing) {
    for (int n = 0; n <= 1; ++n) {
        wx::Random::InitState(3);
        std::vector<int> a = Utils::IndexedArray(n), b = a;
        Utils::ShuffleArray(a);
        Utils::Shuffle(b);
        Utils::ShuffleArray2(a, b);
        // If the shuffles drew nothing, this is still the first value after the seed, the same one
        // the fresh seed below gives.
        int next = wx::Random::Range(0, 1 << 30);
        wx::Random::InitState(3);
        EXPECT_EQ(next, wx::Random::Range(0, 1 << 30))
            << "a draw was made for " << n << " elements";
        EXPECT_EQ(a, Utils::IndexedArray(n));
    }
}

TEST(UtilsShuffleTest, ShuffleArray2AppliesOnePermutationToBoth) {
    wx::Random::InitState(4);
    std::vector<int> keys = Utils::IndexedArray(8);
    std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "g", "h", "extra"};
    Utils::ShuffleArray2(keys, names);
    // The keys began as 0 to 7 beside a to h, so each name must still match its key: where keys[i]
    // is 3, names[i] is d.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(names[i], std::string(1, static_cast<char>('a' + keys[i])));
    EXPECT_EQ(names[8], "extra") << "the first array's length governs";

    // A second array that is too short would be overrun: refused, both left alone.
    wx::LogCapture log;
    std::vector<int> longer = Utils::IndexedArray(5), shorter = Utils::IndexedArray(3);
    Utils::ShuffleArray2(longer, shorter);
    EXPECT_EQ(longer, Utils::IndexedArray(5));
    EXPECT_EQ(shorter, Utils::IndexedArray(3));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(UtilsArrayTest, IndexArraysAndLookups) {
    wx::Random::InitState(5);
    for (int t = 0; t < 50; ++t) {
        std::vector<int> v = Utils::ShuffledIndexArray(5);
        std::sort(v.begin(), v.end());
        EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 3, 4}));
    }
    EXPECT_TRUE(Utils::IndexedArray(0).empty());
    EXPECT_EQ(Utils::PopulatedArray(3, std::string("x")),
              (std::vector<std::string>{"x", "x", "x"}));
    EXPECT_EQ(Utils::ColoredArray(wx::Color(1, 0, 0, 1), 2).size(), 2u);

    // Despite its name, ContainsInt works on strings too and returns an index, with -1 when
    // nothing matches.
    std::vector<std::string> names = {"pop", "tap", "pop"};
    EXPECT_EQ(Utils::ContainsInt(names, std::string("pop")), 0) << "first of the duplicates";
    EXPECT_EQ(Utils::ContainsInt(names, std::string("tap")), 1);
    EXPECT_EQ(Utils::ContainsInt(names, std::string("zip")), -1);
    EXPECT_TRUE(Utils::Contains(names, std::string("tap")));
    EXPECT_FALSE(Utils::Contains(names, std::string("zip")));

    std::vector<std::vector<int>> grid = {{1, 2}, {3, 4}};
    auto copy = Utils::CopyArray2D(grid);
    // The rows have to be copied as well, or this write would reach the source grid.
    copy[0][0] = 9;
    EXPECT_EQ(grid[0][0], 1);
}

TEST(UtilsRandomTest, VectorsDrawInOrderAndFlagTwoDrawsNothing) {
    wx::Random::InitState(6);
    Quillon::Vector3 v = Utils::RandomVector3(2, 0);
    wx::Random::InitState(6);
    // The declarators of one declaration are evaluated from left to right, so x, y and z take the
    // first, second and third draw.
    float x = wx::Random::Range(-2.0f, 2.0f), y = wx::Random::Range(-2.0f, 2.0f),
          z = wx::Random::Range(-2.0f, 2.0f);
    EXPECT_EQ(v, (Quillon::Vector3{x, y, z}));

    wx::Random::InitState(6);
    // Flag 1 leaves z at 0 and still takes x and y from the same first two draws.
    Quillon::Vector3 flat = Utils::RandomVector3(2, 1);
    EXPECT_EQ(flat.x, x);
    EXPECT_EQ(flat.y, y);
    EXPECT_EQ(flat.z, 0);

    wx::Random::InitState(6);
    EXPECT_EQ(Utils::RandomVector3(2, 2), (Quillon::Vector3{0, 0, 0}));
    EXPECT_EQ(wx::Random::Range(-2.0f, 2.0f), x) << "flag 2 must not draw";

    // The flat vector draws whole numbers, x before y.
    for (uint64_t seed : {6u, 9u}) {
        wx::Random::InitState(seed);
        // Drawn as ints, so the upper bound of 1000 is left out and the vector holds whole
        // numbers. Drawing floats would give other values for the same seed.
        int px = wx::Random::Range(0, 1000), py = wx::Random::Range(0, 1000);
        wx::Random::InitState(seed);
        EXPECT_EQ(Utils::RandomVector2(1000), wx::Vec2(float(px), float(py))) << seed;
    }

    for (int t = 0; t < 200; ++t) {
        Quillon::Vector3 u = Utils::RandomVector3Unsigned(3);
        EXPECT_TRUE(u.x >= 0 && u.x <= 3 && u.y >= 0 && u.y <= 3 && u.z >= 0 && u.z <= 3);
        wx::Vec2 w = Utils::RandomVector2(4);
        EXPECT_TRUE(w.x >= 0 && w.x < 4 && w.x == static_cast<int>(w.x));
    }
}

TEST(UtilsLogTest, ArraysLogEachElementAfterASpace) {
    wx::LogCapture log;
    Utils::printArray(std::vector<int>{1, 2, 3});
    Utils::printList(std::vector<std::string>{"a", "b"});
    // Stringify both returns the text and logs it, which is why it is the third entry below. Here
    // each row ends with a newline, unlike the single line of printArray.
    std::string text = Utils::Stringify(std::vector<std::vector<int>>{{1, 2}, {3, 4}});
    EXPECT_EQ(text, " 1 2\n 3 4\n");
    EXPECT_EQ(log.texts(), (std::vector<std::string>{" 1 2 3", " a b", " 1 2\n 3 4\n"}));
}

class UtilsSceneTest : public wxtest::RuntimeTest {};

TEST_F(UtilsSceneTest, HierarchyHelpers) {
    using wx::GameObject;
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* c = GameObject::Create("c", root);
    GameObject* leaf = GameObject::Create("leaf", a);

    // The topmost object's own switch is not looked at.
    root->SetActive(false);
    // The walk starts at the object itself and goes up through its parents, but stops short of the
    // topmost: the inactive root does not count, while a and leaf do.
    EXPECT_TRUE(Utils::CheckActiveHerarchy(&leaf->transform()));
    a->SetActive(false);
    EXPECT_FALSE(Utils::CheckActiveHerarchy(&leaf->transform()));
    leaf->SetActive(false);
    a->SetActive(true);
    EXPECT_FALSE(Utils::CheckActiveHerarchy(&leaf->transform()));

    // The root is still inactive, so no child is active in the hierarchy. GetLastActive therefore
    // has to read each child's own switch, taking the last one that is on.
    c->SetActive(false);
    EXPECT_EQ(Utils::GetLastActive(&root->transform()), &b->transform());
    b->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(Utils::GetLastActive(&root->transform()), &a->transform());
    a->SetActive(false);
    EXPECT_EQ(Utils::GetLastActive(&root->transform()), nullptr);

    // By now all five objects are switched off, and the layer must reach them anyway, the root and
    // the grandchild included.
    Utils::ChangeLayerRecursive(root, 5);
    for (GameObject* g : {root, a, b, c, leaf}) EXPECT_EQ(g->layer, 5) << g->name;
}

// A button's world point is under its middle, whatever the screen's pixels and wherever the
// camera looks: the world games use it to put their pieces on the UI.
TEST_F(UtilsSceneTest, UI2worldIsTheWorldPointUnderTheMiddleOfTheRectangle) {
    // Worked for the first case: the middle (200, 100) is (-467, -275) from the centre of a 1334 x
    // 750 screen. An orthographic size of 3.75 shows 7.5 units over 750, or 0.01 each, which gives
    // (-4.67, -2.75). The second case doubles the scale and adds the camera's (2, 1); the third
    // has twice the pixels and the same answer.
    struct Case {
        int width, height;
        wx::Vec2 camera;
        float size;
        wx::Vec2 world;
    } cases[] = {
        {1334, 750, {0, 0}, 3.75f, {-4.67f, -2.75f}},
        {1334, 750, {2, 1}, 7.5f, {-7.34f, -4.5f}},
        {2668, 1500, {2, 1}, 7.5f, {-7.34f, -4.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " camera at " << c.camera.x
                                        << ", " << c.camera.y);
        wx::Screen::SetSize(c.width, c.height);
        wx::GameObject* camGo = wx::GameObject::Create("Main Camera");
        camGo->transform().localPosition = c.camera;
        camGo->AddComponent<wx::Camera>()->orthographicSize = c.size;
        wx::GameObject* canvas = wx::GameObject::Create("Canvas");
        canvas->AddComponent<wx::Canvas>();
        wx::GameObject* button = wx::GameObject::Create("Button", canvas);
        auto* rt = button->AddComponent<wx::RectTransform>();
        // 200 x 100 from (100, 50) of the reference screen's lower left: its middle is (200, 100).
        rt->Set({0, 0}, {100, 50}, {200, 100}, {0, 0});
        // The rectangle's place on the screen comes from the layout, so this has to run before the
        // conversion.
        wx::UILayer::Layout();
        wx::Vec2 w = Utils::UI2world(*rt);
        EXPECT_NEAR(w.x, c.world.x, 1e-3f);
        EXPECT_NEAR(w.y, c.world.y, 1e-3f);
        wx::Destroy(camGo);
        wx::Destroy(canvas);
        // The step lets the destruction take effect, so the next case does not meet this one's
        // camera and canvas.
        Step();
    }
}

}  // namespace
