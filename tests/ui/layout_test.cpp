// Grid, row and column layouts, and a content rectangle that grows with its grid.
#include <vector>

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/ui_layer.h"
#include "tests/support/test_runtime.h"
#include "tests/ui/ui_fixture.h"

using namespace wx;
using namespace wxtest;

namespace {

// Checks where layout groups put their children and how large they make them. A test builds a
// container with children of a small placeholder size, sets the group's properties, and calls
// Step() so that the layout runs. The results are then read as screen rectangles, turned into
// offsets from the container's top-left corner. `container` and `kids` are shared between the
// builders and the measuring helpers, so they must point at the objects under test before anything
// is measured.
class LayoutTest : public RuntimeTest {
protected:
    // A 600 x 400 container centred on the screen, with `n` children.
    GridLayoutGroup* MakeGrid(int n) {
        GameObject* canvas = MakeCanvas();
        container = MakeRect("Grid", canvas, {0, 0}, {600, 400});
        auto* grid = container->AddComponent<GridLayoutGroup>();
        // The children start as 10 x 10 rectangles on the container's centre. A test that reads
        // another place or size therefore sees the work of the layout.
        for (int i = 0; i < n; ++i)
            kids.push_back(MakeRect("Cell" + std::to_string(i), container, {0, 0}, {10, 10}));
        return grid;
    }
    // Top-left of a child's rectangle relative to the container's top-left (x right, y down).
    Vec2 TopLeft(GameObject* go) {
        Rect c, r;
        EXPECT_TRUE(UILayer::ScreenRect(container, c));
        EXPECT_TRUE(UILayer::ScreenRect(go, r));
        // Screen rectangles have y pointing up, so the top edge is yMax. Subtracting the child's
        // top from the container's gives a distance downwards: a child 7 below the container's top
        // returns y = 7.
        return {r.x - c.x, c.yMax() - r.yMax()};
    }
    Vec2 Size(GameObject* go) {
        Rect r;
        UILayer::ScreenRect(go, r);
        return {r.width, r.height};
    }
    GameObject* container = nullptr;
    std::vector<GameObject*> kids;
};

// One row of the table: a start corner and axis with the cells they should lead to. Child 3 is
// included because it is the first to wrap in the row cases, and so shows which way the lines
// advance. Columns count from the left and rows from the top, whatever the start corner.
struct GridCase {
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    // Expected cell (column, row) of children 0, 1, 3.
    int c0, r0, c1, r1, c3, r3;
};

TEST_F(LayoutTest, GridPlacesThreeColumnsFromEachCornerAndAxis) {
    const GridCase cases[] = {
        {"upper-left rows", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
         0, 0, 1, 0, 0, 1},
        {"upper-right rows", GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Horizontal,
         2, 0, 1, 0, 2, 1},
        {"lower-left rows", GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::Axis::Horizontal,
         0, 1, 1, 1, 0, 0},
        // Column by column with three columns of five children: two rows per column.
        {"upper-left columns", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical,
         0, 0, 0, 1, 1, 1},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ResetForTests();
        // MakeGrid() appends to `kids`, so without this the indices below would still name the
        // previous case's children.
        kids.clear();
        GridLayoutGroup* grid = MakeGrid(5);
        grid->cellSize = {100, 50};
        grid->spacing = {10, 20};
        // The order is left, right, top, bottom. The expected positions use the first value, 5,
        // across and the third, 7, down.
        grid->padding = {5, 0, 7, 0};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 3;
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        // Filling by columns fixes the number of rows instead. Two rows for five children give
        // three columns, and child 3 lands in column 1, row 1.
        if (c.axis == GridLayoutGroup::Axis::Vertical) {
            grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
            grid->constraintCount = 2;
        }
        Step();
        // The step from cell to cell is cell size plus spacing: 100 + 10 across and 50 + 20 down.
        // Cell (2, 1) is thus at (225, 77). The block stays at the upper left for each start
        // corner; the corner changes just the order in which its cells are filled.
        auto at = [](int col, int row) { return Vec2{5.0f + 110 * col, 7.0f + 70 * row}; };
        EXPECT_EQ(TopLeft(kids[0]), at(c.c0, c.r0));
        EXPECT_EQ(TopLeft(kids[1]), at(c.c1, c.r1));
        EXPECT_EQ(TopLeft(kids[3]), at(c.c3, c.r3));
        EXPECT_EQ(Size(kids[4]), (Vec2{100, 50}));
    }
}

TEST_F(LayoutTest, GridSkipsInactiveChildrenAndAlignsTheBlock) {
    GridLayoutGroup* grid = MakeGrid(4);
    grid->cellSize = {100, 100};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = TextAnchor::UpperCenter;
    kids[1]->SetActive(false);
    Step();
    // Three active children fill one row of 300, centred in 600.
    EXPECT_EQ(TopLeft(kids[0]), (Vec2{150, 0}));
    // Child 1 leaves no hole: child 2 moves up into the second column, at 150 + 100.
    EXPECT_EQ(TopLeft(kids[2]), (Vec2{250, 0}));
    EXPECT_EQ(TopLeft(kids[3]), (Vec2{350, 0}));
}

TEST_F(LayoutTest, FlexibleGridFitsAsManyColumnsAsTheWidthHolds) {
    GridLayoutGroup* grid = MakeGrid(7);
    grid->cellSize = {190, 95};
    grid->spacing = {10, 10};
    // No constraint is set, so the width decides: 3 * 190 + 2 * 10 = 590 fits into 600, while a
    // fourth column would need 790. Child 3 therefore opens the second row, 95 + 10 below the
    // first.
    Step();
    // 600 holds three cells of 190 with gaps of 10.
    EXPECT_EQ(TopLeft(kids[2]), (Vec2{400, 0}));
    EXPECT_EQ(TopLeft(kids[3]), (Vec2{0, 105}));
}

TEST_F(LayoutTest, ContentSizeFitterGrowsWithTheGridAndAfterChanges) {
    GridLayoutGroup* grid = MakeGrid(7);
    grid->cellSize = {100, 50};
    grid->spacing = {0, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    auto* fit = container->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Step();
    // Seven children in three columns make three rows: 3 * 50 plus two gaps of 10 is 170. The
    // width stays 600 because just the vertical fit is set.
    EXPECT_FLOAT_EQ(Size(container).y, 3 * 60 - 10);
    EXPECT_FLOAT_EQ(Size(container).x, 600);
    Destroy(kids[6]);
    Step();
    Step();
    // Six children are left, which fill two rows: 2 * 50 + 10 = 110. The container shrinks as well
    // as grows.
    EXPECT_FLOAT_EQ(Size(container).y, 2 * 60 - 10);
}

TEST_F(LayoutTest, HorizontalAndVerticalGroupsStackChildren) {
    GameObject* canvas = MakeCanvas();
    container = MakeRect("Row", canvas, {0, 0}, {600, 100});
    auto* row = container->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    // Without forced expansion the spare width is not shared out among the children. Their widths
    // of 50, 60 and 70 stay, so the third starts at 50 + 10 + 60 + 10 = 130.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    for (int i = 0; i < 3; ++i)
        kids.push_back(MakeRect("K" + std::to_string(i), container, {0, 0}, {50.0f + 10 * i, 40}));
    Step();
    EXPECT_EQ(TopLeft(kids[0]), (Vec2{0, 0}));
    EXPECT_EQ(TopLeft(kids[1]), (Vec2{60, 0}));
    EXPECT_EQ(TopLeft(kids[2]), (Vec2{130, 0}));

    GameObject* col = MakeRect("Column", canvas, {0, 0}, {200, 600});
    auto* v = col->AddComponent<VerticalLayoutGroup>();
    // The column controls the width, so both children widen from 10 to the full 200. Their heights
    // stay 30, and with no spacing set B starts directly under A.
    v->childControlWidth = true;
    v->childForceExpandHeight = false;
    GameObject* a = MakeRect("A", col, {0, 0}, {10, 30});
    GameObject* b = MakeRect("B", col, {0, 0}, {10, 30});
    Step();
    // TopLeft() measures from `container`, which until here is the row.
    container = col;
    EXPECT_EQ(TopLeft(b), (Vec2{0, 30}));
    EXPECT_EQ(Size(a), (Vec2{200, 30}));
}

}  // namespace
