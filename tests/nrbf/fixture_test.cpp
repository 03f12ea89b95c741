// Real BinaryFormatter streams (.NET Framework and Unity's Mono) read to the values an
// independent checker found in them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/nrbf/reader.h"
#include "core/nrbf/writer.h"
#include "tests/nrbf/graph_json.h"

namespace {

using nlohmann::ordered_json;
using nrbf_test::ReadFile;
using nrbf_test::ToJson;

// The fixture folder comes from a macro that the build has to define.
const std::string kDir = std::string(WHEELIX_FIXTURES) + "/nrbf/";

struct Fixture {
    const char* file;
    size_t stream_length;  // where MessageEnd ends; 0: the whole file
};

// A new stream needs a row here and its expected values under expected/, with the same stem. If
// bytes follow its MessageEnd, the row must also give the length up to there, as 628 does for the
// inline structs.
const Fixture kFixtures[] = {
    {"class-bool-int-liststring-arrays.dat", 0},
    {"class-int-bool-classarray.dat", 0},
    {"dictionary-boxed-primitives-listint.dat", 0},
    {"enum-array.dat", 0},
    {"generated-user-ru-two-games.bin", 0},
    {"inline-structs-negative-ids-trailing.dat", 628},
    {"list-of-class-bool-int-listint.dat", 0},
    {"list-of-class-string-int-nested-list.dat", 0},
    {"mscorlib2-nested-lists-dictionaries.dat", 0},
    {"netfx-all-primitives-trailing.dat", 352},
    {"netfx-binaryarray-kinds-trailing.dat", 704},
    {"netfx-list-of-class-rect-struct-array.dat", 0},
    {"netfx-string-array-nulls-refs.dat", 0},
    {"rect-array-inline-enums-lists-of-classes.dat", 0},
};

// Swaps folder and extension: "enum-array.dat" is checked against expected/enum-array.json, so two
// fixtures must not share a stem. If the JSON file is absent, the parse throws and the test fails.
ordered_json Expected(const std::string& file) {
    const std::string stem = std::filesystem::path(file).stem().string();
    std::ifstream in(kDir + "expected/" + stem + ".json");
    return ordered_json::parse(in);
}

class FixtureTest : public testing::TestWithParam<Fixture> {};

TEST_P(FixtureTest, ReadsTheCheckersValues) {
    const auto bytes = ReadFile(kDir + GetParam().file);
    const auto graph = nrbf::Read(bytes);
    ASSERT_TRUE(graph.ok()) << graph.error();
    const size_t length = GetParam().stream_length ? GetParam().stream_length : bytes.size();
    EXPECT_EQ(graph.value().stream_length, length);
    const ordered_json expected = Expected(GetParam().file);
    const ordered_json actual = ToJson(graph.value());
    // Both sides are ordered_json, so the members must come in the same order too. The diff lists
    // the edits that lead from the expected values to the actual ones, cut at 4000 characters to
    // keep a large mismatch readable.
    EXPECT_EQ(actual, expected) << ordered_json::diff(expected, actual).dump(1).substr(0, 4000);
}

// Our writer takes any graph the reader produced, and what it writes reads back to the
// same values; writing that again gives the same bytes.
TEST_P(FixtureTest, RewritesToTheSameValues) {
    const auto graph = nrbf::Read(ReadFile(kDir + GetParam().file));
    ASSERT_TRUE(graph.ok()) << graph.error();
    // The first rewrite is not compared with the file's bytes, just by its values, so the writer
    // may lay out records differently. Its own output has to be stable, though, which the second
    // rewrite checks.
    const auto written = nrbf::Write(graph.value());
    ASSERT_TRUE(written.ok()) << written.error();
    const auto again = nrbf::Read(written.value());
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(ToJson(again.value()), Expected(GetParam().file));
    // The writer adds nothing after MessageEnd, so the stream it wrote is as long as the buffer.
    EXPECT_EQ(again.value().stream_length, written.value().size());
    const auto rewritten = nrbf::Write(again.value());
    ASSERT_TRUE(rewritten.ok()) << rewritten.error();
    EXPECT_EQ(rewritten.value(), written.value());
}

// Every cut short of MessageEnd is refused; cuts inside the stale tail after it are not.
TEST_P(FixtureTest, RefusesEveryTruncation) {
    const auto bytes = ReadFile(kDir + GetParam().file);
    const size_t length = GetParam().stream_length ? GetParam().stream_length : bytes.size();
    // With a length of 628, cuts at 0 to 627 must fail and those from 628 on must be read. Where
    // the stream fills the file, the loop ends one byte short of it, so all cuts must fail. The
    // ASSERTs stop at the first wrong cut instead of reporting thousands.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const auto graph = nrbf::Read(std::span(bytes.data(), n));
        if (n < length) {
            ASSERT_FALSE(graph.ok()) << "accepted a cut at " << n;
            ASSERT_FALSE(graph.error().empty());
        } else {
            ASSERT_TRUE(graph.ok()) << "cut at " << n << ": " << graph.error();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, FixtureTest, testing::ValuesIn(kFixtures),
                         [](const testing::TestParamInfo<Fixture>& info) {
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, so "enum-array" becomes "enum_array". Names must also be
                             // unique, so stems may not differ in punctuation alone.
                             std::string name = std::filesystem::path(info.param.file).stem();
                             for (char& c : name) {
                                 // The cast matters: isalnum is undefined for negative values,
                                 // which a plain char can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

// The JSON comparison cannot see integer widths, since a byte 75 and an int 75 both print as 75.
// Here std::get throws unless the variant holds exactly the named type, so each line checks type
// and value together.
TEST(FixtureDetails, PrimitivesKeepTheirExactTypes) {
    const auto graph = nrbf::Read(ReadFile(kDir + "netfx-all-primitives-trailing.dat"));
    ASSERT_TRUE(graph.ok()) << graph.error();
    const nrbf::ClassObject& c = *graph.value().Root()->AsClass();
    EXPECT_EQ(std::get<uint8_t>(*c.Member("byte_v")), 75);
    EXPECT_EQ(std::get<int8_t>(*c.Member("sbyte_v")), -39);
    EXPECT_EQ(std::get<uint16_t>(*c.Member("ushort_v")), 61937);
    EXPECT_EQ(std::get<float>(*c.Member("float_v")), 745.01f);
    const auto when = std::get<nrbf::DateTime>(*c.Member("datetime_v"));
    EXPECT_EQ(when.Kind(), nrbf::DateTimeKind::Local);
    EXPECT_EQ(when.Ticks(), 1010101010);
}

}  // namespace
