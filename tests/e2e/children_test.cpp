// Brothers and sisters on one device, played from outside: a parent adds a second child behind
// the gate; at the next start the lobby's play button asks who is playing and the second child
// wins Memory; back at the chooser from the side menu, the first child finds Memory not won;
// after a restart both are there, and the first child's file is the same bytes it was, read by
// the reader that knows nothing of the profile's shape.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/nrbf/reader.h"
#include "core/nrbf/user_format.h"
#include "tests/e2e/game_driver.h"
#include "tests/e2e/memory_play.h"

namespace {

using e2e::GameDriver;
using nlohmann::json;
namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The parental gate answered as a grown-up does: the number words read, the digits pressed.
bool AnswerGate(GameDriver& game) {
    game.Send("expect-object ParentalControl 4");
    game.Send("wait 0.5");
    json dump = game.Dump();
    std::string text;
    for (const auto& o : dump["objects"])
        if (o.value("path", "").ends_with("ParentalControl/Panel/Challenge"))
            text = o.value("text", "");
    static const std::map<std::string, int> kWords = {{"one", 1},   {"two", 2},   {"three", 3},
                                                      {"four", 4},  {"five", 5},  {"six", 6},
                                                      {"seven", 7}, {"eight", 8}, {"nine", 9}};
    std::istringstream in(text);
    std::string w;
    int pressed = 0;
    while (in >> w)
        if (auto it = kWords.find(w); it != kWords.end()) {
            game.Send("tap-object " +
                      GameDriver::FindPath(dump, "Numbers/Number" + std::to_string(it->second)));
            game.Send("wait 0.2");
            ++pressed;
        }
    return pressed > 0;
}

// From the main menu to Pim's menu, where Memory is the second button.
void ToPimsMenu(GameDriver& game) {
    game.SendAll({"expect-scene Menu 4", "wait 0.8", "tap-object PanelBottom/ZoneForward",
                  "wait 0.9", "tap-object PanelBottom/ZoneForward", "wait 0.9",
                  "tap-object ZoneCentre", "expect-scene CharacterMenu 3", "wait 1"});
}

TEST(Children, ASecondChildAddedBehindTheGateWinsMemoryAndTheFirstChildHasNotWonIt) {
    const fs::path data =
        fs::temp_directory_path() / ("wheelix-children-" + std::to_string(getpid()));
    fs::remove_all(data);
    const std::vector<std::string> flags = {"--headless", "--seed", "3", "--data-dir",
                                            data.string()};
    const fs::path first = data / "Saves" / "UserInfoWheelix.binary";
    std::vector<uint8_t> before;
    {
        // One child: the play button goes straight on, as it always did.
        GameDriver game(WHEELIX_BINARY, flags);
        ASSERT_TRUE(game.Send("expect-scene Lobby 15"));
        game.SendAll({"wait 1", "tap-object Canvas/Play", "expect-scene Menu 3", "wait 1",
                      "tap-object Desplegable/Options", "wait 0.6",
                      "tap-object Desplegable/Language/Parents"});
        ASSERT_TRUE(AnswerGate(game));
        game.SendAll({"expect-scene Parents 4", "wait 1", "tap-object Parents/Tabs/Children",
                      "wait 0.3", "tap-object Parents/Card/Children/Add", "wait 0.3",
                      // The typing ends with a tap on the first child: the name stays
                      // the second child's.
                      "tap-object Parents/Card/Children/NameField", "text Leo", "wait 0.1",
                      "tap-object Parents/Card/Children/Child1/Tile", "wait 0.2",
                      "tap-object Parents/Card/Children/Child2/Tile", "wait 0.2",
                      "tap-object Parents/Card/Children/FigureTobo", "wait 0.2",
                      "tap-object Parents/Card/Children/Colour3", "wait 0.3",
                      "expect-object Parents/Card/Children/Child2/Tile/Art/Picture"});
        json fields = GameDriver::WithComponent(game.Dump(), "Menu::ParentsChildren")[0].fields;
        EXPECT_EQ(fields.value("count", 0), 2);
        EXPECT_EQ(fields.value("selected", 0), 2);
        EXPECT_EQ(game.Finish(), 0) << "an expectation failed (WHEELIX_E2E_VERBOSE=1 shows which)";
        before = Bytes(first);
        ASSERT_FALSE(before.empty());
    }
    json settings = json::parse(std::ifstream(data / "Saves" / "settings.json"), nullptr, false);
    const json list = settings["children"]["list"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["name"], "");
    EXPECT_EQ(list[1]["name"], "Leo");
    EXPECT_EQ(list[1]["figure"], 3);
    EXPECT_EQ(list[1]["colour"], 3);

    {
        GameDriver game(WHEELIX_BINARY, flags);
        ASSERT_TRUE(game.Send("expect-scene Lobby 15"));
        game.SendAll({"wait 1", "tap-object Canvas/Play", "expect-scene Children 3", "wait 1"});
        json chooser = game.Dump();
        auto found = GameDriver::WithComponent(chooser, "Menu::ChildrenChooser");
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].fields.value("choices", ""), "1,2") << "the last chosen first";
        game.SendAll({"tap-object Canvas/Pictures/Child2/Picture",
                      "expect-log \"Children: child 2 plays\" 1"});
        ToPimsMenu(game);
        game.SendAll({"tap-object Canvas/Buttons/Game1", "expect-scene Memory 3", "wait 1"});
        ASSERT_TRUE(e2e::PlayMemory(game)) << "Memory was not won by tapping its cards";
        game.Send("wait 1.5");
        game.Send("tap-object " + GameDriver::FindPath(game.Dump(), "FinishScreen/Back"));
        game.SendAll(
            {"expect-scene CharacterMenu 4", "wait 1", "expect-object Canvas/Buttons/Game1/Check"});

        // Back to the carousel, and from the side menu to "Who is playing?" again.
        game.SendAll({"tap-object Desplegable/Back", "expect-scene Menu 4", "wait 1",
                      "tap-object Desplegable/Options", "wait 0.6",
                      "tap-object Desplegable/Language/Children", "expect-scene Children 3",
                      "wait 1"});
        auto again = GameDriver::WithComponent(game.Dump(), "Menu::ChildrenChooser");
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].fields.value("choices", ""), "2,1") << "the last chosen first";
        game.SendAll({"tap-object Canvas/Pictures/Child1/Picture",
                      "expect-log \"Children: child 1 plays\" 1"});
        ToPimsMenu(game);
        EXPECT_FALSE(GameDriver::HasObject(game.Dump(), "Canvas/Buttons/Game1/Check"))
            << "the first child finds the second child's win";
        EXPECT_EQ(game.Finish(), 0) << "an expectation failed (WHEELIX_E2E_VERBOSE=1 shows which)";
    }
    EXPECT_EQ(Bytes(first), before) << "the second child's play wrote the first child's file";

    {
        // After a restart both are there, the first child (chosen last) offered first.
        GameDriver game(WHEELIX_BINARY, flags);
        ASSERT_TRUE(game.Send("expect-scene Lobby 15"));
        game.SendAll({"wait 1", "tap-object Canvas/Play", "expect-scene Children 3", "wait 1",
                      "expect-object Canvas/Pictures/Child2/Name"});
        auto found = GameDriver::WithComponent(game.Dump(), "Menu::ChildrenChooser");
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].fields.value("choices", ""), "1,2");
        EXPECT_EQ(game.Finish(), 0) << "an expectation failed (WHEELIX_E2E_VERBOSE=1 shows which)";
    }

    // Both kept: the second child's win in its own folder, and the first child's file as it was,
    // whole to a reader of the format alone.
    auto second = nrbf::ParseUser(Bytes(data / "Saves" / "Child2" / "UserInfoWheelix.binary"));
    ASSERT_TRUE(second.ok()) << second.error();
    EXPECT_TRUE(e2e::SavedAsWon(second.value(), "Memory"));
    auto firstUser = e2e::ReadSavedUser(data.string());
    ASSERT_TRUE(firstUser.ok()) << firstUser.error();
    EXPECT_FALSE(e2e::SavedAsWon(firstUser.value(), "Memory"));
    const std::vector<uint8_t> after = Bytes(first);
    EXPECT_EQ(after, before);
    auto graph = nrbf::Read(after);
    EXPECT_TRUE(graph.ok()) << graph.error();
    fs::remove_all(data);
}

}  // namespace
