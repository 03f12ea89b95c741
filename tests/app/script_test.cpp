/*
 * Gives ParseCommand one script line at a time and checks what comes back. A good line yields a
 * command with its kind, text, numbers and timeout; a blank line or comment yields no command and
 * no message; a bad line yields no command and a message that starts with the line number passed
 * in.
 */
#include "app/script.h"

#include <string>

#include "tests/support/test_runtime.h"

namespace {

using app::Command;
using app::ParseCommand;

TEST(ScriptParse, GoodLines) {
    // Each row states the whole command, so a field the line does not use must stay empty or 0. A
    // last word that is a number becomes the timeout: 0.5e1 gives 5, while 1x stays in the text
    // and quotes keep the 10 of "Score 10" there. A drag-object line gives up its last three
    // numbers, so the 3 in "Board/Piece 3" belongs to the name.
    struct Case {
        const char* line;
        Command::Kind kind;
        std::string text;
        std::vector<float> numbers;
        double timeout;
    } cases[] = {
        {"wait 1.5", Command::Kind::Wait, "", {1.5f}, 0},
        {"  tap 10 20", Command::Kind::Tap, "", {10, 20}, 0},
        {"drag 1 2 3 4 0.5", Command::Kind::Drag, "", {1, 2, 3, 4, 0.5f}, 0},
        {"key Escape", Command::Kind::Key, "Escape", {}, 0},
        {"tap-object Canvas/Play Button", Command::Kind::TapObject, "Canvas/Play Button", {}, 0},
        {"tap-object Pieces/Piece_4_3\r\r\r", Command::Kind::TapObject, "Pieces/Piece_4_3", {}, 0},
        {"drag-object Board/Piece 3 100 200 1",
         Command::Kind::DragObject,
         "Board/Piece 3",
         {100, 200, 1},
         0},
        {"expect-scene Menu 5", Command::Kind::ExpectScene, "Menu", {}, 5},
        {"expect-log Level End", Command::Kind::ExpectLog, "Level End", {}, 0},
        {"expect-log \"Score 10\" 2", Command::Kind::ExpectLog, "Score 10", {}, 2},
        {"expect-scene Lobby 0.5e1", Command::Kind::ExpectScene, "Lobby", {}, 5},
        {"expect-log Level 1x", Command::Kind::ExpectLog, "Level 1x", {}, 0},
        {"screenshot out/a.png", Command::Kind::Screenshot, "out/a.png", {}, 0},
        {"dump -", Command::Kind::Dump, "-", {}, 0},
        {"resize 800 600", Command::Kind::Resize, "", {800, 600}, 0},
        {"quit", Command::Kind::Quit, "", {}, 0},
    };
    for (const auto& c : cases) {
        std::string err;
        auto cmd = ParseCommand(c.line, 3, err);
        ASSERT_TRUE(cmd) << c.line << ": " << err;
        EXPECT_EQ(cmd->kind, c.kind) << c.line;
        EXPECT_EQ(cmd->text, c.text) << c.line;
        // Compared exactly, which works because 1.5 and 0.5 have exact float values.
        EXPECT_EQ(cmd->numbers, c.numbers) << c.line;
        EXPECT_EQ(cmd->timeout, c.timeout) << c.line;
    }
}

TEST(ScriptParse, BlankLinesAndCommentsAreSkippedAndBadLinesNamed) {
    std::string err;
    EXPECT_FALSE(ParseCommand("   ", 1, err));
    // The empty message is what tells a skipped line from a refused one, as neither gives a
    // command.
    EXPECT_TRUE(err.empty());
    EXPECT_FALSE(ParseCommand("# a comment", 1, err));
    EXPECT_TRUE(err.empty());
    for (const char* bad :
         {"jump 1 2", "tap 1", "tap x y", "wait -1", "key Hyper", "quit now",
          "expect-log \"unclosed", "drag 1 2 3 4", "wait nan", "wait inf", "frames 3000000000",
          "tap 1e30 2", "drag 1 2 3 4 nan", "resize 800", "resize 0 600", "resize 800.5 600",
          "resize 20000 600",
          // A timeout that is written as a number but not a sane one used to
          // become part of the text, or fail the expectation at once.
          "expect-log TEXT 1e9", "expect-log TEXT inf", "expect-log TEXT nan",
          "expect-log TEXT 1e308", "expect-log TEXT 1e999", "expect-scene Lobby nan",
          "expect-object A/B -inf", "expect-no-object A -2"}) {
        EXPECT_FALSE(ParseCommand(bad, 7, err)) << bad;
        // Searching backwards from position 0 can only match at the very start of the message.
        EXPECT_EQ(err.rfind("line 7: ", 0), 0u) << bad << " -> " << err;
    }
    // A huge or binary line is named, not echoed whole.
    const std::string huge = "fly " + std::string(1 << 20, '\x07');
    EXPECT_FALSE(ParseCommand(huge, 9, err));
    EXPECT_LT(err.size(), 300u);
}

}  // namespace
