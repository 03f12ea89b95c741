/*
 * Feeds small hand-written level texts to the parser and looks at two results: which grids survive
 * and what was logged. A sound 3 x 3 grid is the measure, and the broken ones depart from it to
 * run into a particular rule. Log capture has to be in place before parsing, since the messages
 * are written during the call.
 */
#include "games/flow/level_file.h"

#include <string>

#include "platform/log.h"
#include "tests/support/core_fixture.h"

namespace {

class LevelFileTest : public coretest::CoreTest {};

bool Mentions(const wx::LogCapture& log, const std::string& part) {
    for (const std::string& t : log.texts())
        if (t.find(part) != std::string::npos) return true;
    return false;
}

// Wraps the given fields in a file with one grid named "g"; the tutorial list is present but
// empty, so it logs nothing of its own.
std::string OneGrid(const std::string& fields) {
    return R"({"tutorial": [], "levels": [{"name": "g", )" + fields + "}]}";
}

TEST_F(LevelFileTest, ABrokenGridIsLeftOutWithALogLineNamingIt) {
    struct Case {
        const char* why;
        std::string text;
        bool kept;
    };
    // The top row is y = 2, so A joins (0,2) to (2,2), while B goes from (0,1) through (1,1) and
    // (2,1) down to (2,0).
    const std::string good = R"("width": 3, "height": 3,
        "dots": ["A.A", "B..", "..B"], "solution": ["AAA", "BBB", "..B"])";
    // The cases fail at different stages: width 30 is refused before any row is read, 'F' while
    // reading the dots, and three dots or a skipped colour in Check. In the branching case (1,2)
    // leads both to (2,2) and to (1,1).
    const Case cases[] = {
        {"a good grid", OneGrid(good), true},
        {"a row too short", OneGrid(R"("width": 3, "height": 3,
            "dots": ["A.A", "B.", "..B"], "solution": ["AAA", "BBB", "..B"])"),
         false},
        {"too few rows", OneGrid(R"("width": 3, "height": 3,
            "dots": ["A.A", "B.B"], "solution": ["AAA", "BBB", "..."])"),
         false},
        {"a colour beyond five", OneGrid(R"("width": 3, "height": 3,
            "dots": ["A.A", "F.F", "..."], "solution": ["AAA", "FFF", "..."])"),
         false},
        {"three dots of one colour", OneGrid(R"("width": 3, "height": 3,
            "dots": ["A.A", "A..", "..."], "solution": ["AAA", "A..", "..."])"),
         false},
        {"a colour skipped", OneGrid(R"("width": 3, "height": 3,
            "dots": ["A.A", "C..", "..C"], "solution": ["AAA", "CCC", "..C"])"),
         false},
        {"a branching solution", OneGrid(R"("width": 3, "height": 3,
            "dots": ["A.A", "...", "..."], "solution": ["AAA", ".A.", "..."])"),
         false},
        {"a solution off a dot", OneGrid(R"("width": 3, "height": 3,
            "dots": ["A.A", "B..", "..B"], "solution": ["AAA", ".BB", "..B"])"),
         false},
        {"a size out of range", OneGrid(R"("width": 30, "height": 3,
            "dots": [], "solution": [])"),
         false},
        {"no size", OneGrid(R"("dots": [], "solution": [])"), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        // A new capture for each case, so a line logged by an earlier one cannot satisfy the
        // check.
        wx::LogCapture log;
        Flow::LevelSet set = Flow::LevelFile::Parse(k.text, "levels.json");
        EXPECT_EQ(set.levels.size(), k.kept ? 1u : 0u);
        if (!k.kept) {
            EXPECT_TRUE(Mentions(log, "levels.json: grid \"g\""));
        }
    }
}

// Both failures give an empty set instead of throwing, and their messages differ, so the log tells
// text that is not JSON from a file that could not be read.
TEST_F(LevelFileTest, AFileThatIsNotJsonOrMissingGivesNoGrids) {
    wx::LogCapture log;
    EXPECT_TRUE(Flow::LevelFile::Parse("{not json", "x.json").levels.empty());
    EXPECT_TRUE(Mentions(log, "x.json is not a level file"));
    EXPECT_TRUE(Flow::LevelFile::Load("games/flow/assets/nothing.json").levels.empty());
    EXPECT_TRUE(Mentions(log, "cannot read games/flow/assets/nothing.json"));
}

}  // namespace
