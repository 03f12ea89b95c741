/*
 * Checks a row-major grid of ints through its flat storage, where cell (row, column) of a grid w
 * wide sits at position row * w + column. Many grids are filled so that each value equals its
 * position, which lets a read or a shuffle be compared with a plain list of positions. Tables pair
 * a call with the positions it should take, and one loop runs each table. The shuffle tests draw
 * from the shared random generator, so they seed it first; the replay test seeds it twice, once
 * for the real call and once for the hand-written draws.
 */
#include "util/int2d_array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/random.h"

using Quillon::Int2dArray;

namespace {

// A grid whose every cell holds its own flat position, so a read shows which cells it took.
Int2dArray Positions(int width, int height) {
    // The constructor stores the running value before it applies the operation, so a start of 0
    // and a step of 1 give 0, 1, 2 and so on.
    return Int2dArray(width, height, 0, [](int& v) { ++v; });
}

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(Int2dArrayTest, ConstructionFillsInFlatOrderAndCallsTheOperationOncePerCell) {
    int calls = 0;
    // The 10 goes into cell 0 before the first call, and the sixth call comes after the last cell
    // is filled: 10 to 20 are stored, and the 22 it makes is dropped.
    Int2dArray g(3, 2, 10, [&](int& v) {
        ++calls;
        v += 2;
    });
    EXPECT_EQ(g.length, 6);
    EXPECT_EQ(g.x, 3);
    EXPECT_EQ(g.y, 2);
    EXPECT_EQ(g.m, (std::vector<int>{10, 12, 14, 16, 18, 20}));
    EXPECT_EQ(calls, 6);

    int none = 0;
    // A height without a width makes 0 * 4 = 0 cells, so the operation must not run even once.
    Int2dArray empty(0, 4, 1, [&](int&) { ++none; });
    EXPECT_EQ(none, 0);
    EXPECT_EQ(Int2dArray(2, 2, 7).m, (std::vector<int>{7, 7, 7, 7}));
    EXPECT_EQ(Int2dArray(2, 2).m, (std::vector<int>{0, 0, 0, 0}));
}

TEST(Int2dArrayTest, IndexersAreRowMajor) {
    Int2dArray g = Positions(3, 2);
    // On a width of 3 this is 1 * 3 + 2 = 5. The row comes first here, while the constructor takes
    // the width first.
    EXPECT_EQ(g(1, 2), 5);  // (row, column)
    EXPECT_EQ(g(0, 1), 1);
    g(1, 0) = 42;
    EXPECT_EQ(g[3], 42);
    g[5] = 9;
    EXPECT_EQ(g(1, 2), 9);
}

// One read and the flat positions it should return, in the order it returns them. The call is a
// plain function pointer, so the lambdas in the table cannot capture anything.
struct ReadCase {
    const char* name;
    int width, height;
    std::vector<int> (*read)(const Int2dArray&);
    std::vector<int> positions;
};

// A diagonal is one fixed step over the flat index: Down adds the width and Up takes it away,
// Right adds 1 and Left takes 1 away. On a grid 3 wide Down-Right steps by 4, so from 1 the walk
// takes 5 and ends because 9 is outside.
TEST(Int2dArrayTest, ReadsTakeTheCellsOfTheirRun) {
    const ReadCase cases[] = {
        {"GetRow(1) on 3x2", 3, 2, [](const Int2dArray& g) { return g.GetRow(1); }, {3, 4, 5}},
        {"GetCol(2) on 3x2", 3, 2, [](const Int2dArray& g) { return g.GetCol(2); }, {2, 5}},
        {"Get(2, 3) on 3x2", 3, 2, [](const Int2dArray& g) { return g.Get(2, 3); }, {2, 3, 4}},
        {"GetSegment(1, 2) on 3x2",
         3,
         2,
         [](const Int2dArray& g) { return g.GetSegment(1, 2); },
         {1, 2}},
        {"GetRect1d(1, 0, 2, 2) on 3x3",
         3,
         3,
         [](const Int2dArray& g) { return g.GetRect1d(1, 0, 2, 2); },
         {1, 2, 4, 5}},
        {"GetDiagonal(0, 0) Down-Right on 3x3",
         3,
         3,
         [](const Int2dArray& g) {
             return g.GetDiagonal(0, 0, 0, Int2dArray::Down, Int2dArray::Right);
         },
         {0, 4, 8}},
        {"GetDiagonal(0, 1) Down-Right stops outside",
         3,
         3,
         [](const Int2dArray& g) {
             return g.GetDiagonal(0, 1, 0, Int2dArray::Down, Int2dArray::Right);
         },
         {1, 5}},
        {"Up-Left from (2, 2)",
         3,
         3,
         [](const Int2dArray& g) {
             return g.GetDiagonal(2, 2, 0, Int2dArray::Up, Int2dArray::Left);
         },
         {8, 4, 0}},
        {"the walk follows the flat index across the edge",
         3,
         3,
         [](const Int2dArray& g) {
             // From 2 the step of 4 lands on 6, which is column 0 of row 2. The walk looks at the
             // flat range alone and not at the right edge, so it goes on until 10.
             return g.GetDiagonal(0, 2, 0, Int2dArray::Down, Int2dArray::Right);
         },
         {2, 6}},
        {"Down-Left on a grid 1 wide is the start cell alone",
         1,
         4,
         [](const Int2dArray& g) {
             // Down-Left on a width of 1 is a step of 1 - 1 = 0. The walk would stay on its cell
             // for good, so it has to end after the start cell.
             return g.GetDiagonal(1, 0, 0, Int2dArray::Down, Int2dArray::Left);
         },
         {1}},
        {"Up-Right on a grid 1 wide too",
         1,
         4,
         [](const Int2dArray& g) {
             return g.GetDiagonal(2, 0, 0, Int2dArray::Up, Int2dArray::Right);
         },
         {2}},
        {"Down-Right on a grid 1 wide steps a row",
         1,
         4,
         [](const Int2dArray& g) {
             // Here the step is 1 + 1 = 2: from 1 to 3, and 5 lies past the 4 cells.
             return g.GetDiagonal(1, 0, 0, Int2dArray::Down, Int2dArray::Right);
         },
         {1, 3}},
    };
    for (const ReadCase& c : cases) {
        Int2dArray g = Positions(c.width, c.height);
        Int2dArray before = g;
        EXPECT_EQ(c.read(g), c.positions) << c.name;
        EXPECT_EQ(g.m, before.m) << c.name << " changed the grid";
    }
}

// The arguments are column, row, width and height: (1, 0, 2, 2) starts at column 1 of row 0, and
// (0, 1, 3, 1) is the whole of row 1.
TEST(Int2dArrayTest, GetRect2dSplitsTheRectangleIntoRows) {
    Int2dArray g = Positions(3, 3);
    EXPECT_EQ(g.GetRect2d(1, 0, 2, 2), (std::vector<std::vector<int>>{{1, 2}, {4, 5}}));
    EXPECT_EQ(g.GetRect2d(0, 1, 3, 1), (std::vector<std::vector<int>>{{3, 4, 5}}));
}

struct WriteCase {
    const char* name;
    int width, height;
    void (*write)(Int2dArray&);
    std::vector<int> written;  // flat positions that must now hold 9
};

TEST(Int2dArrayTest, WritesSetExactlyTheCellsOfTheirRun) {
    const WriteCase cases[] = {
        {"SetRow(1) on 3x2", 3, 2, [](Int2dArray& g) { g.SetRow(1, 9); }, {3, 4, 5}},
        {"SetCol(1) on 3x2", 3, 2, [](Int2dArray& g) { g.SetCol(1, 9); }, {1, 4}},
        {"Set(2, 3) on 3x2", 3, 2, [](Int2dArray& g) { g.Set(2, 3, 9); }, {2, 3, 4}},
        {"SetSegment(0, 2) on 3x2", 3, 2, [](Int2dArray& g) { g.SetSegment(0, 2, 9); }, {0, 1}},
        {"SetAll on 2x2", 2, 2, [](Int2dArray& g) { g.SetAll(9); }, {0, 1, 2, 3}},
        {"SetDiagonal(0, 0) Down-Right on 3x3",
         3,
         3,
         [](Int2dArray& g) { g.SetDiagonal(0, 0, 9, Int2dArray::Down, Int2dArray::Right); },
         {0, 4, 8}},
        {"SetDiagonal(0, 2) Down-Left on 3x3",
         3,
         3,
         [](Int2dArray& g) { g.SetDiagonal(0, 2, 9, Int2dArray::Down, Int2dArray::Left); },
         {2, 4, 6, 8}},  // 8 lies on the walk: it follows the flat index
        {"SetRect(1, 1, 2, 2) on 4x3",
         4,
         3,
         [](Int2dArray& g) { g.SetRect(1, 1, 2, 2, 9); },
         {5, 6, 9, 10}},
    };
    for (const WriteCase& c : cases) {
        // The grid starts as zeros, so a 9 can only come from the write. The scan below gathers
        // positions in ascending order, which the table's lists must follow; a missed cell and an
        // extra one both make the lists differ.
        Int2dArray g(c.width, c.height, 0);
        c.write(g);
        std::vector<int> nines;
        for (int i = 0; i < g.length; ++i)
            if (g[i] == 9) nines.push_back(i);
        EXPECT_EQ(nines, c.written) << c.name;
    }
}

// A run is checked as a whole before its first cell is written. The one comparison after the calls
// covers them together, so a partial write by any of them would show there.
TEST(Int2dArrayTest, OutOfRangeIsAnErrorAndWritesNothing) {
    Int2dArray g = Positions(3, 2);
    const std::vector<int> before = g.m;
    EXPECT_THROW(g[6] = 1, std::out_of_range);
    EXPECT_THROW(g[-1] = 1, std::out_of_range);
    EXPECT_THROW(g(2, 0) = 1, std::out_of_range);
    EXPECT_THROW(g.Set(4, 3, 1), std::out_of_range);  // runs past the end: not even the first cell
    EXPECT_THROW(g.SetRow(2, 1), std::out_of_range);
    EXPECT_THROW(g.SetCol(3, 1), std::out_of_range);  // column 3 of row 1 is position 6
    // On this grid the rectangle is 4, 5, 7 and 8: its first row fits and its second does not, so
    // 4 and 5 must keep their values.
    EXPECT_THROW(g.SetRect(1, 1, 2, 2, 1), std::out_of_range);
    EXPECT_THROW(g.Shuffle(3, 4), std::out_of_range);
    EXPECT_THROW(g.ShuffleRect(1, 0, 2, 2), std::out_of_range);
    EXPECT_THROW(g.Get(5, 2), std::out_of_range);
    // A negative length is refused, not taken as an empty run.
    EXPECT_THROW(g.Set(0, -1, 1), std::out_of_range);
    EXPECT_EQ(g.m, before);
    // A column past the width on an earlier row is still inside the flat array: allowed.
    EXPECT_EQ(g.GetRect1d(2, 0, 2, 1), (std::vector<int>{2, 3}));
}

// The run is listed in ascending order, because the sorted values found there are compared with it
// directly.
struct ShuffleCase {
    const char* name;
    int width, height;
    void (*shuffle)(Int2dArray&);
    std::vector<int> run;
};

// ShuffleRect takes the row first, unlike GetRect2d: (0, 1, 3, 2) is three rows from row 0 and two
// columns from column 1.
TEST(Int2dArrayTest, ShufflesKeepTheirRunsValuesAndTouchNothingElse) {
    const ShuffleCase cases[] = {
        {"Shuffle(2, 5)", 4, 3, [](Int2dArray& g) { g.Shuffle(2, 5); }, {2, 3, 4, 5, 6}},
        {"ShuffleSegment(0, 3)", 4, 3, [](Int2dArray& g) { g.ShuffleSegment(0, 3); }, {0, 1, 2}},
        {"ShuffleRow(1)", 4, 3, [](Int2dArray& g) { g.ShuffleRow(1); }, {4, 5, 6, 7}},
        {"ShuffleCol(2)", 4, 3, [](Int2dArray& g) { g.ShuffleCol(2); }, {2, 6, 10}},
        {"ShuffleDiagonal(0, 0)",
         4,
         3,
         [](Int2dArray& g) { g.ShuffleDiagonal(0, 0, Int2dArray::Down, Int2dArray::Right); },
         {0, 5, 10}},
        {"ShuffleRect(1, 1, 2, 2)",
         4,
         3,
         [](Int2dArray& g) { g.ShuffleRect(1, 1, 2, 2); },
         {5, 6, 9, 10}},
        {"ShuffleRect(0, 1, 3, 2)",
         4,
         3,
         [](Int2dArray& g) { g.ShuffleRect(0, 1, 3, 2); },
         {1, 2, 5, 6, 9, 10}},
        {"ShuffleAll",
         4,
         3,
         [](Int2dArray& g) { g.ShuffleAll(); },
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    wx::Random::InitState(7);
    for (const ShuffleCase& c : cases) {
        // A single shuffle may leave its run as it was, so movement is asked for once over the 50
        // trials and not in each.
        bool moved = false;
        for (int trial = 0; trial < 50; ++trial) {
            Int2dArray g = Positions(c.width, c.height);
            c.shuffle(g);
            std::vector<int> inRun;
            for (int p : c.run) {
                inRun.push_back(g[p]);
                moved = moved || g[p] != p;
            }
            // Values start equal to their positions, so the sorted run matches the list only if no
            // value was lost, doubled or brought in from outside.
            EXPECT_EQ(Sorted(inRun), c.run) << c.name;
            for (int i = 0; i < g.length; ++i) {
                if (std::find(c.run.begin(), c.run.end(), i) == c.run.end()) {
                    EXPECT_EQ(g[i], i) << c.name << " touched position " << i;
                }
            }
        }
        EXPECT_TRUE(moved) << c.name << " never moved anything";
    }
}

// Each shuffle's draws, replayed by hand from the same seed, must give the same grid: the rules
// (which range each draw spans, which cell it swaps, in which order) fix what a seeded run does.
TEST(Int2dArrayTest, EveryShuffleDrawsByItsRuleSoASeededRunRepeats) {
    using Grid = Int2dArray;
    struct Case {
        const char* name;
        void (*shuffle)(Grid&);
        void (*replay)(Grid&);
    };
    // A 5 wide, 4 high grid.
    const Case cases[] = {
        {"Shuffle(3, 9): each cell of the run with one drawn from the whole run",
         [](Grid& g) { g.Shuffle(3, 9); },
         [](Grid& g) {
             // Nine cells from 3 end at 11, and the integer Range leaves out its upper bound, so
             // 12 serves both the loop and the draw. Each draw spans the whole run; a Fisher-Yates
             // loop with its shrinking range would also permute the cells but give another grid
             // for the same seed.
             for (int i = 3; i < 12; ++i) std::swap(g[i], g[wx::Random::Range(3, 12)]);
         }},
        {"ShuffleSegment(1, 4)", [](Grid& g) { g.ShuffleSegment(1, 4); },
         [](Grid& g) {
             // The second argument of ShuffleSegment is the last position, included, where that of
             // Shuffle is a length.
             for (int i = 1; i < 5; ++i) std::swap(g[i], g[wx::Random::Range(1, 5)]);
         }},
        {"ShuffleRow(2)", [](Grid& g) { g.ShuffleRow(2); },
         [](Grid& g) {
             for (int i = 10; i < 15; ++i) std::swap(g[i], g[wx::Random::Range(10, 15)]);
         }},
        {"ShuffleAll", [](Grid& g) { g.ShuffleAll(); },
         [](Grid& g) {
             for (int i = 0; i < 20; ++i) std::swap(g[i], g[wx::Random::Range(0, 20)]);
         }},
        {"ShuffleCol(3): a row drawn for each row", [](Grid& g) { g.ShuffleCol(3); },
         [](Grid& g) {
             for (int i = 0; i < 4; ++i) std::swap(g(i, 3), g(wx::Random::Range(0, 4), 3));
         }},
        {"ShuffleDiagonal(0, 1, Down, Right): a place on the diagonal for each place",
         [](Grid& g) { g.ShuffleDiagonal(0, 1, Grid::Down, Grid::Right); },
         [](Grid& g) {
             // On a width of 5 Down-Right steps by 6, and the next place, 25, is past the 20
             // cells. The draw picks an index into this list, not a flat position.
             const int run[] = {1, 7, 13, 19};
             for (int k = 0; k < 4; ++k) std::swap(g[run[k]], g[run[wx::Random::Range(0, 4)]]);
         }},
        {"ShuffleRect(1, 2, 3, 2): row offset drawn before column offset",
         [](Grid& g) { g.ShuffleRect(1, 2, 3, 2); },
         [](Grid& g) {
             for (int i = 0; i < 3; ++i)
                 for (int j = 0; j < 2; ++j) {
                     // The two draws stand in statements of their own because C++ does not fix the
                     // order in which the arguments of one call are evaluated, and swapping them
                     // would change the grid.
                     int b = wx::Random::Range(0, 3);
                     int d = wx::Random::Range(0, 2);
                     std::swap(g(1 + i, 2 + j), g(1 + b, 2 + d));
                 }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool moved = false;
        for (uint64_t seed : {5u, 11u, 23u}) {
            wx::Random::InitState(seed);
            Int2dArray g = Positions(5, 4);
            c.shuffle(g);
            wx::Random::InitState(seed);
            Int2dArray h = Positions(5, 4);
            c.replay(h);
            EXPECT_EQ(g.m, h.m) << "seed " << seed;
            moved = moved || g.m != Positions(5, 4).m;
        }
        EXPECT_TRUE(moved) << "no seed moved anything";
    }
}

// A space follows each value, the last of a line included, and Stringify ends each row with a
// newline. A grid without rows gives an empty string.
TEST(Int2dArrayTest, Stringify) {
    Int2dArray g(2, 2, 1, [](int& v) { ++v; });
    EXPECT_EQ(g.Stringify1Line(), "1 2 3 4 ");
    EXPECT_EQ(g.Stringify(), "1 2 \n3 4 \n");
    EXPECT_EQ(Int2dArray(3, 0).Stringify(), "");
}

}  // namespace
