/*
 * Checks that a User profile survives the trip to bytes and back, that its bytes match a stored
 * stream, and that foreign or damaged streams are refused with a telling message. Expected
 * profiles are read from JSON beside the stream or built by hand. The damage tests start from a
 * valid graph made by UserToGraph, copy it with one object changed, and pass it through Write and
 * ParseUser as a file would go. Members a test leaves unset keep the values of a new User.
 */
#include "core/nrbf/user_format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/game_keys.h"
#include "core/nrbf/reader.h"
#include "core/nrbf/writer.h"
#include "tests/nrbf/graph_json.h"

namespace {

using nlohmann::ordered_json;
using nrbf_test::ReadFile;

const std::string kDir = std::string(WHEELIX_FIXTURES) + "/nrbf/";

// The profile the generated stream's JSON describes, read member by member.
User UserFromJson(const ordered_json& j) {
    User u;
    // The lookup throws when a member is absent, so an incomplete JSON file fails the test instead
    // of leaving a default in place.
    u.Name = j.at("Name");
    u.Language = j.at("Language");
    u.Money = j.at("Money");
    // "$items" holds just the used part of a list, so spare capacity never turns into empty
    // scores.
    for (const auto& s : j.at("Scores").at("$items")) {
        u.Scores.emplace_back(s.at("level"), s.at("score"), s.at("counter"));
    }
    for (const auto& i : j.at("Items").at("$items")) u.Items.push_back(i);
    u.puzzlesAvailable = j.at("puzzlesAvailable");
    u.FirstTime = j.at("FirstTime");
    u.Muted = j.at("Muted");
    u.Advertisment = j.at("Advertisment");
    for (const auto& g : j.at("gamesCompleted").at("$items")) u.gamesCompleted.push_back(g);
    return u;
}

User GeneratedUser() {
    // A file that cannot be opened gives the parser no input and makes it throw, so no empty
    // profile slips through.
    std::ifstream in(kDir + "expected/generated-user-ru-two-games.json");
    return UserFromJson(ordered_json::parse(in));
}

User AllGamesUser() {
    User u;
    u.Language = "ru";
    u.Money = 99;
    // One score and one completed game per key, with the key text shared by both lists. The
    // capacity test below counts on there being 17 keys.
    for (const char* g : GameKeys::kAll) {
        u.gamesCompleted.push_back(g);
        u.Scores.emplace_back(g, 1, 3);
    }
    u.Items = {1, 2, 3, 5, 8};
    u.Muted = true;
    u.Advertisment = false;
    return u;
}

TEST(UserFormat, LoadsTheGeneratedProfile) {
    const auto user = nrbf::ParseUser(ReadFile(kDir + "generated-user-ru-two-games.bin"));
    ASSERT_TRUE(user.ok()) << user.error();
    EXPECT_EQ(user.value(), GeneratedUser());
    // Spelled out by hand so that the check does not rest on UserFromJson alone.
    EXPECT_EQ(user.value().Scores.at(0), Score("Memory", 1, 3));
}

// The same profile written by us is the generated stream byte for byte: header, library,
// User with member types, the three lists, the Score array, Score then ClassWithId, each
// string once, null runs, MessageEnd.
TEST(UserFormat, WritesTheGeneratedStreamByteForByte) {
    const auto expected = ReadFile(kDir + "generated-user-ru-two-games.bin");
    const auto written = nrbf::SerializeUser(GeneratedUser());
    // Equal sizes are required first because the loop indexes both buffers; going byte by byte
    // then reports the offset of the first difference.
    ASSERT_EQ(written.size(), expected.size());
    for (size_t i = 0; i < written.size(); ++i) {
        ASSERT_EQ(written[i], expected[i]) << "first difference at offset " << i;
    }
}

// Written and read back, a profile compares equal member by member, order kept. The cases
// walk the list capacities: empty, a single unused slot (ObjectNull), a short null run,
// runs of 256 or more (ObjectNullMultiple), and strings shared between members.
TEST(UserFormat, RoundTripsProfiles) {
    std::vector<User> cases;
    cases.push_back(User{});
    cases.push_back(AllGamesUser());
    cases.push_back(GeneratedUser());
    User odd;
    odd.Name = "Дима 🎈 \"x\"";
    odd.Language = "ko";
    // The lowest Int32, written as a subtraction because 2147483648 does not fit an int. With the
    // highest value on the next line, both ends of the range are covered.
    odd.Money = -2147483647 - 1;
    odd.puzzlesAvailable = 2147483647;
    odd.FirstTime = false;
    odd.Items = {-1, 0, 7};
    // Three entries in a capacity of four leave one null slot. "Maze" appears twice with different
    // scores and again among the games, so neither duplicates nor their order may be lost.
    odd.Scores = {Score("", 0, 0), Score("Maze", -5, 1), Score("Maze", 2, 2)};
    odd.gamesCompleted = {"Maze", "", "ko"};
    cases.push_back(odd);
    // The same text in four places, and lists of one entry, which leave a null run of three in a
    // capacity of four.
    User same;
    same.Name = "en";
    same.Language = "en";
    same.gamesCompleted = {"en"};
    same.Scores = {Score("en", 1, 1)};
    cases.push_back(same);
    User big;
    // 513 is one past 512, so the capacity doubles to 1024 and leaves 511 unused slots. The game
    // names repeat after 300, so Game0 to Game212 occur twice within one list.
    for (int i = 0; i < 513; ++i) {
        big.Scores.emplace_back("Scene" + std::to_string(i), i, i * 2);
        big.Items.push_back(i * 7);
        big.gamesCompleted.push_back("Game" + std::to_string(i % 300));
    }
    big.Name = std::string(20000, 'n');  // a length prefix of three bytes
    cases.push_back(big);

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const auto bytes = nrbf::SerializeUser(cases[i]);
        const auto back = nrbf::ParseUser(bytes);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(back.value(), cases[i]);
        // Writing the result again catches a difference that comparing the profiles might not look
        // at.
        EXPECT_EQ(nrbf::SerializeUser(back.value()), bytes);
    }
}

// What .NET would need to rebuild the lists: capacity grown as List<T> grows it, unused
// slots null (or zero for ints), _version counting the adds.
TEST(UserFormat, ListsCarryDotNetsCapacityAndVersion) {
    User u = AllGamesUser();
    u.Items = {4, 9, 16};
    const auto graph = nrbf::Read(nrbf::SerializeUser(u));
    ASSERT_TRUE(graph.ok()) << graph.error();
    const auto& g = graph.value();
    const auto& root = *g.Root()->AsClass();
    struct Case {
        const char* member;
        size_t size;
        size_t capacity;
    };
    // Capacity starts at 4 and doubles when full: the 17th add finds 16 slots taken and grows to
    // 32, while three items stay within the first 4.
    for (const Case c :
         {Case{"Scores", 17, 32}, Case{"Items", 3, 4}, Case{"gamesCompleted", 17, 32}}) {
        SCOPED_TRACE(c.member);
        const auto& list = *g.Resolve(*root.Member(c.member))->AsClass();
        EXPECT_EQ(std::get<int32_t>(*list.Member("_size")), static_cast<int32_t>(c.size));
        // The lists are only ever added to, so the version equals the size.
        EXPECT_EQ(std::get<int32_t>(*list.Member("_version")), static_cast<int32_t>(c.size));
        const auto& items = *g.Resolve(*list.Member("_items"))->AsArray();
        // The loop below indexes up to the expected capacity, so a shorter array has to stop the
        // test here.
        ASSERT_EQ(items.elements.size(), c.capacity);
        for (size_t i = c.size; i < c.capacity; ++i) {
            EXPECT_TRUE(std::holds_alternative<nrbf::Null>(items.elements[i]) ||
                        items.elements[i] == nrbf::Value(int32_t{0}));
        }
    }
}

TEST(UserFormat, RefusesStreamsWithoutAUser) {
    struct Case {
        const char* file;
        const char* error;
    };
    for (const Case c :
         {Case{"class-int-bool-classarray.dat", "holds no User: its root is class GameData"},
          Case{"netfx-string-array-nulls-refs.dat", "holds no User: its root is an array"},
          Case{"list-of-class-bool-int-listint.dat", "holds no User"}}) {
        const auto user = nrbf::ParseUser(ReadFile(kDir + c.file));
        ASSERT_FALSE(user.ok()) << c.file;
        EXPECT_NE(user.error().find(c.error), std::string::npos) << user.error();
    }
    // The header record's type and two of the four bytes of its root id: the stream ends in the
    // middle of a number.
    const auto cut = nrbf::ParseUser(std::vector<uint8_t>{0, 1, 0});
    ASSERT_FALSE(cut.ok());
    EXPECT_NE(cut.error().find("truncated"), std::string::npos) << cut.error();
}

// A copy of a graph with one object replaced, to build damaged profiles.
nrbf::Graph Replace(const nrbf::Graph& g, const nrbf::Object& replacement) {
    nrbf::Graph out;
    out.root_id = g.root_id;
    out.libraries = g.libraries;
    // References hold ids, so those pointing at the replaced object find the new one without being
    // touched. Order is kept, and an id that matches nothing yields a plain copy.
    for (const auto& o : g.Objects()) out.Add(o.id == replacement.id ? replacement : o);
    return out;
}

// The User graph with `member` of the root (or of the list it names) set to `value`.
nrbf::Graph WithMember(const nrbf::Graph& g, const char* list, const char* member,
                       nrbf::Value value) {
    const nrbf::Object* target = g.Root();
    // A null list name leaves the root itself as the target.
    if (list) target = g.Resolve(*target->AsClass()->Member(list));
    // The change is made on a copy because all the damaged cases are built from the same graph.
    nrbf::Object copy = *target;
    auto& c = std::get<nrbf::ClassObject>(copy.body);
    // The index is used without a check, so the member has to exist in the class. Only the value
    // changes; the declared member type stays as it was.
    c.values[*c.metadata->MemberIndex(member)] = std::move(value);
    return Replace(g, copy);
}

TEST(UserFormat, RefusesDamagedProfiles) {
    User u = AllGamesUser();
    const nrbf::Graph g = nrbf::UserToGraph(u);
    // The root is a handy wrong target: a reference to it resolves, but to a User where a list or
    // an array is due.
    const int32_t root = g.root_id;
    const auto& top = *g.Root()->AsClass();
    const int32_t scores_items =
        std::get<nrbf::Reference>(*g.Resolve(*top.Member("Scores"))->AsClass()->Member("_items"))
            .id;
    const nrbf::Value a_string = *top.Member("Name");
    struct Case {
        const char* name;
        nrbf::Graph graph;
        const char* error;
    };
    // Each graph differs from the valid one in a single value. The 17 scores have room for 32, so
    // a size of 33 is the first that cannot fit; the list without items still claims its 17
    // entries.
    std::vector<Case> cases = {
        {"money is a string", WithMember(g, nullptr, "Money", a_string),
         "User.Money is not an Int32"},
        {"muted is an int", WithMember(g, nullptr, "Muted", int32_t{1}),
         "User.Muted is not a Boolean"},
        {"scores is an int", WithMember(g, nullptr, "Scores", int32_t{3}),
         "User.Scores is not a list"},
        {"a list that holds itself", WithMember(g, nullptr, "Scores", nrbf::Reference{root}),
         "User.Scores is not a list"},
        {"size past capacity", WithMember(g, "Scores", "_size", int32_t{33}),
         "has a size of 33 but room for only 32"},
        {"negative size", WithMember(g, "Items", "_size", int32_t{-1}), "negative size"},
        {"items not an array", WithMember(g, "Items", "_items", nrbf::Reference{root}),
         "not a one-dimensional array"},
        {"size with no items", WithMember(g, "gamesCompleted", "_items", nrbf::Null{}),
         "has no items"},
        {"name is an int", WithMember(g, nullptr, "Name", int32_t{5}), "User.Name is not a string"},
    };
    nrbf::Object items = *g.Find(scores_items);
    // Slot 3 lies within the 17 used ones. Past the size a null is ordinary padding and would not
    // be an error.
    std::get<nrbf::ArrayObject>(items.body).elements[3] = nrbf::Null{};
    cases.push_back({"null score", Replace(g, items), "User.Scores[3] is not a Score"});
    // The copy can be reused because the case before already holds its own graph.
    std::get<nrbf::ArrayObject>(items.body).elements[3] = nrbf::Reference{root};
    cases.push_back({"score is a user", Replace(g, items), "User.Scores[3] is not a Score"});
    const nrbf::Object* games_list = g.Resolve(*top.Member("gamesCompleted"));
    nrbf::Object games = *g.Resolve(*games_list->AsClass()->Member("_items"));
    std::get<nrbf::ArrayObject>(games.body).elements[0] = nrbf::Null{};
    cases.push_back({"null game", Replace(g, games), "User.gamesCompleted[0] is null"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Through the bytes where the writer takes the graph, so the reader's checks apply too.
        const auto bytes = nrbf::Write(c.graph);
        // Either route has to end in the same message, so a case does not depend on whether the
        // writer accepts its graph.
        const auto user =
            bytes.ok() ? nrbf::ParseUser(bytes.value()) : nrbf::UserFromGraph(c.graph);
        ASSERT_FALSE(user.ok());
        EXPECT_NE(user.error().find(c.error), std::string::npos) << user.error();
    }
}

// An older file without some members still loads; those members keep a new user's values.
TEST(UserFormat, MissingMembersKeepNewUserValues) {
    const nrbf::Graph g = nrbf::UserToGraph(AllGamesUser());
    nrbf::Object root = *g.Root();
    auto& c = std::get<nrbf::ClassObject>(root.body);
    // The metadata is shared with the root in g, so it is copied before being edited.
    auto md = std::make_shared<nrbf::ClassMetadata>(*c.metadata);
    for (const char* gone : {"Advertisment", "Items", "Name"}) {
        // Names, types and values are parallel lists, so the same index goes from all three. It is
        // looked up again for each name because an earlier removal shifts the members behind it.
        const size_t i = *md->MemberIndex(gone);
        md->member_names.erase(md->member_names.begin() + i);
        md->member_types.erase(md->member_types.begin() + i);
        c.values.erase(c.values.begin() + i);
    }
    c.metadata = md;
    const auto bytes = nrbf::Write(Replace(g, root));
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    const auto user = nrbf::ParseUser(bytes.value());
    ASSERT_TRUE(user.ok()) << user.error();
    User expected = AllGamesUser();
    // AllGamesUser sets this to false and fills Items, so true and an empty list show that the
    // values came from a new User.
    expected.Advertisment = true;
    expected.Items.clear();
    expected.Name = " ";
    EXPECT_EQ(user.value(), expected);
}

}  // namespace
