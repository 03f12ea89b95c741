// Malformed, truncated and hostile streams: each is refused with a message that says why,
// and none of them crashes, reads past the end or allocates by an unchecked count.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/nrbf/reader.h"
#include "core/nrbf/user_format.h"
#include "core/nrbf/writer.h"
#include "tests/nrbf/graph_json.h"
#include "tests/nrbf/stream_builder.h"

namespace {

using nrbf_test::StreamBuilder;

const std::string kDir = std::string(WHEELIX_FIXTURES) + "/nrbf/";

// Header names object 1 as the root unless told otherwise, so a stream begun here needs an object
// with id 1 to be accepted. Cases about the root itself call Header directly with another id.
StreamBuilder Start() {
    return StreamBuilder{}.Header();
}

// `depth` classes, each holding the next one inline as its only member.
StreamBuilder Nested(int depth) {
    // Record 1 defines the class in full; each later record reuses its metadata and sits exactly
    // where the previous object's member value is due. Nested(3) is therefore object 1 holding 2,
    // 2 holding 3, and 3 holding null.
    StreamBuilder b = Start();
    b.OneMemberClass(1);
    for (int i = 2; i <= depth; ++i) b.U8(1).I32(i).I32(1);  // ClassWithId of class 1
    // The innermost member still needs a value. Without this null record the MessageEnd would
    // arrive inside an open object and be refused for that instead of for depth.
    b.U8(10);
    return b.End();
}

// The error is a fragment looked for anywhere in the reader's message, so it has to be specific
// enough that a refusal for another reason does not match it.
struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;
};

TEST(HostileInput, RefusesWithAClearError) {
    // The largest Int32, claimed by streams of a few dozen bytes at most, so a count has to be
    // refused before anything is sized by it.
    const int32_t kHuge = 0x7FFFFFFF;
    // Some of the numbers: 65536 to the fourth power is 2^64, which wraps to 0 in 64 bits, so a
    // plain product would look like an empty array. Ten elements from lower bound 2147483647 would
    // end at index 2147483656. The length bytes FF FF 7F mean 2097151 characters with none behind
    // them. A million Int32 values need 4000000 bytes, yet one byte follows. C3 opens a two-byte
    // character that 28 cannot continue, and C0 80 spells U+0000 in two bytes instead of one.
    const Case cases[] = {
        {"empty", {}, "truncated stream"},
        {"not a header", StreamBuilder{}.U8(12).I32(1).Str("x").End().bytes, "does not start"},
        {"version 2.0", StreamBuilder{}.U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes,
         "unsupported format version 2.0"},
        {"no root", StreamBuilder{}.Header(0).End().bytes, "names no root"},
        {"no MessageEnd", Start().U8(6).I32(1).Str("s").bytes, "truncated stream"},
        {"root never defined", StreamBuilder{}.Header(5).U8(6).I32(1).Str("s").End().bytes,
         "root object 5 is not in the stream"},
        {"method call", Start().U8(21).bytes, "remoting calls are not supported"},
        {"method return", Start().U8(22).bytes, "remoting calls are not supported"},
        {"unknown record", Start().U8(0x30).bytes, "unknown record type 48"},
        {"second header", Start().Header().bytes, "after the start of the stream"},
        {"null at top level", Start().U8(10).End().bytes, "outside any object"},
        {"reference at top level", Start().U8(9).I32(1).End().bytes, "outside any object"},
        {"MessageEnd inside a class", Start().OneMemberClass(1).End().bytes, "inside an object"},
        {"null run in a class member", Start().OneMemberClass(1).U8(13).U8(2).End().bytes,
         "outside an array"},
        {"object id 0", Start().U8(6).I32(0).Str("s").End().bytes, "object id 0"},
        {"duplicate object id", Start().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End().bytes,
         "duplicate object id 1"},
        {"library id reused by an object",
         Start().U8(12).I32(1).Str("lib").U8(6).I32(1).Str("s").End().bytes,
         "duplicate object id 1"},
        {"dangling reference", Start().OneMemberClass(1).U8(9).I32(7).End().bytes,
         "reference to object 7"},
        {"undefined library", Start().U8(5).I32(1).Str("C").I32(0).I32(3).End().bytes,
         "library id 3 was never defined"},
        {"ClassWithId before its class", Start().U8(1).I32(1).I32(9).End().bytes,
         "unknown class 9"},
        {"huge member count", Start().U8(2).I32(1).Str("C").I32(kHuge).bytes, "member count"},
        {"negative member count", Start().U8(2).I32(1).Str("C").I32(-1).bytes,
         "negative member count"},
        {"string longer than the stream", Start().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0x7F).bytes,
         "runs past the end"},
        {"string length over 31 bits",
         Start().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F).bytes, "31 bits"},
        {"primitive array longer than the stream",
         Start().U8(15).I32(1).I32(1000000).U8(8).End().bytes, "cannot fit"},
        {"huge object array", Start().U8(16).I32(1).I32(kHuge).U8(13).U8(1).End().bytes,
         "more than 1048576"},
        {"negative array length", Start().U8(17).I32(1).I32(-3).End().bytes,
         "negative array length"},
        {"rank 1000", Start().U8(7).I32(1).U8(2).I32(1000).bytes, "bad rank 1000"},
        {"jagged of rank 2", Start().U8(7).I32(1).U8(1).I32(2).bytes, "bad rank 2"},
        {"bad array kind", Start().U8(7).I32(1).U8(6).bytes, "bad array kind 6"},
        {"dimensions whose product wraps",
         Start().U8(7).I32(1).U8(2).I32(4).I32(65536).I32(65536).I32(65536).I32(65536).bytes,
         "array of more than"},
        {"bounds past Int32",
         Start().U8(7).I32(1).U8(3).I32(1).I32(10).I32(kHuge).U8(0).U8(8).bytes,
         "array bounds overflow"},
        {"null run past the array", Start().U8(16).I32(1).I32(2).U8(14).I32(kHuge).End().bytes,
         "null run of 2147483647 overruns the array's 2 elements"},
        {"empty null run", Start().U8(16).I32(1).I32(2).U8(13).U8(0).End().bytes,
         "null run of length 0"},
        {"primitive type 4", Start().U8(15).I32(1).I32(1).U8(4).U8(0).End().bytes,
         "bad primitive type 4"},
        {"primitive type String", Start().U8(15).I32(1).I32(1).U8(18).U8(0).End().bytes,
         "bad primitive type 18"},
        {"boxed Null", Start().U8(16).I32(1).I32(1).U8(8).U8(17).End().bytes,
         "bad primitive type 17"},
        {"bad binary type", Start().OneMemberClass(1, 9).bytes, "bad binary type 9"},
        {"bad UTF-8 Char", Start().U8(15).I32(1).I32(1).U8(3).U8(0xC3).U8(0x28).End().bytes,
         "UTF-8"},
        {"overlong UTF-8 Char", Start().U8(15).I32(1).I32(1).U8(3).U8(0xC0).U8(0x80).End().bytes,
         "malformed UTF-8"},
        {"DateTime past year 9999",
         Start().U8(15).I32(1).I32(1).U8(13).I64(0x3FFFFFFFFFFFFFFF).End().bytes,
         "DateTime out of range"},
        {"deep nesting", Nested(10000).bytes, "nested deeper than 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto graph = nrbf::Read(c.bytes);
        // A stream that is accepted ends the whole test here, so the cases after it do not run;
        // the trace names the one that stopped it.
        ASSERT_FALSE(graph.ok());
        EXPECT_NE(graph.error().find(c.error), std::string::npos) << graph.error();
    }
}

TEST(HostileInput, BoundsAreTheCallersToWiden) {
    // Sixty levels fit the default limit of 64 that the deep nesting case runs into. The same
    // bytes fail at a limit of 10, so it is the option that decides and not the stream.
    EXPECT_TRUE(nrbf::Read(Nested(60).bytes).ok());
    EXPECT_FALSE(nrbf::Read(Nested(60).bytes, {.max_depth = 10}).ok());
    // One null-run record fills all 5000 slots, so the whole stream is 32 bytes: 17 of header, 9
    // of array, 5 of run and the end. Stream length therefore says nothing about memory here, and
    // the element limit has to; 4999 is one too few.
    const auto nulls = Start().U8(16).I32(1).I32(5000).U8(14).I32(5000).End().bytes;
    EXPECT_TRUE(nrbf::Read(nulls).ok());
    EXPECT_FALSE(nrbf::Read(nulls, {.max_elements = 4999}).ok());
}

// Cycles are legal in the format: the reader keeps them as ids and never follows them;
// the profile binding follows a fixed shape and so cannot loop either.
TEST(HostileInput, CyclesAreReadNotFollowed) {
    // Object 1 holds a reference to 2, which holds one back to 1, and 3 points at itself.
    const auto bytes = Start()
                           .OneMemberClass(1)
                           .U8(9)
                           .I32(2)
                           .U8(1)
                           .I32(2)
                           .I32(1)
                           .U8(9)
                           .I32(1)
                           .U8(16)
                           .I32(3)
                           .I32(1)
                           .U8(9)
                           .I32(3)
                           .End()
                           .bytes;
    // Objects 1 and 2 form a loop under the root, while array 3 is reachable only from itself.
    // Object 1 refers to 2 before 2 is defined, so references can be matched to objects only once
    // later records are read.
    const auto graph = nrbf::Read(bytes);
    ASSERT_TRUE(graph.ok()) << graph.error();
    const auto& g = graph.value();
    // Both sides are pointers, so this asks for the very same object and not for an equal copy.
    EXPECT_EQ(g.Resolve(g.Find(2)->AsClass()->values[0]), g.Root());
    // Writing has to terminate on the loop too, and its output has to be readable again.
    const auto written = nrbf::Write(g);
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_TRUE(nrbf::Read(written.value()).ok());
    // JSON puts a referenced object inside its holder, so a loop has no finite form and the
    // conversion must throw.
    EXPECT_THROW(nrbf_test::ToJson(g), std::runtime_error);

    // A User whose every list is the User itself.
    StreamBuilder user = Start();
    // All three members have binary type 2, which admits any object, so the stream itself is legal
    // and the refusal must come from binding the profile. The references name object 1 while its
    // own members are still being read.
    user.U8(4).I32(1).Str("User").I32(3).Str("Scores").Str("Items").Str("gamesCompleted");
    user.U8(2).U8(2).U8(2).U8(9).I32(1).U8(9).I32(1).U8(9).I32(1).End();
    const auto parsed = nrbf::ParseUser(user.bytes);
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error().find("User.Scores is not a list"), std::string::npos);
}

// Whatever the reader takes, the writer can write, and that reads back and rewrites to
// the same bytes: the same invariant the fuzz target checks.
void CheckSurvives(const std::vector<uint8_t>& bytes) {
    const auto graph = nrbf::Read(bytes);
    // Being refused is an acceptable outcome for arbitrary bytes, provided that the message is not
    // empty.
    if (!graph.ok()) {
        ASSERT_FALSE(graph.error().empty());
        return;
    }
    const auto written = nrbf::Write(graph.value());
    // A fatal assertion leaves only this helper, so the callers' loops go on with their next
    // buffer.
    ASSERT_TRUE(written.ok()) << written.error();
    const auto again = nrbf::Read(written.value());
    ASSERT_TRUE(again.ok()) << again.error();
    const auto rewritten = nrbf::Write(again.value());
    ASSERT_TRUE(rewritten.ok()) << rewritten.error();
    // The two written forms are compared with each other, not with the input, which may encode the
    // same graph in another way. Writing has to settle after one pass.
    ASSERT_EQ(rewritten.value(), written.value());
    (void)nrbf::UserFromGraph(graph.value());
}

// Legal but unusual shapes, each a fault the fuzzer once found.
TEST(HostileInput, UnusualShapesRoundTrip) {
    // The lengths 3 and 0 multiply to no elements, so nothing follows the type bytes, yet both
    // lengths have to survive the round trip.
    const std::vector<uint8_t> cases[] = {
        // int[3, 0]: no elements although the first dimension is not empty.
        Start().U8(7).I32(1).U8(2).I32(2).I32(3).I32(0).U8(0).U8(8).End().bytes,
    };
    for (const auto& bytes : cases) {
        // CheckSurvives lets a refused stream pass, so acceptance has to be asserted first or a
        // reader that rejects this shape would go unnoticed.
        ASSERT_TRUE(nrbf::Read(bytes).ok()) << nrbf::Read(bytes).error();
        CheckSurvives(bytes);
    }
}

TEST(HostileInput, SurvivesRandomBytes) {
    // The fixed seed gives the same buffers on each run, so a failure can be repeated.
    std::mt19937 rng(20240611);
    for (int i = 0; i < 3000; ++i) {
        // Indexes 0, 4, 8 and so on stay without a header: 750 of the 3000 buffers are random from
        // their first byte.
        std::vector<uint8_t> bytes;
        // Most buffers start with a valid header so that the records behind it get read.
        if (i % 4 != 0) bytes = Start().bytes;
        const size_t n = rng() % 300;
        // About a third of the bytes cover the whole range 0 to 255; the others lie between 0 and
        // 23.
        for (size_t k = 0; k < n; ++k) {
            // Favour small values: record types, counts and ids live there.
            bytes.push_back(static_cast<uint8_t>(rng() % 3 == 0 ? rng() : rng() % 24));
        }
        CheckSurvives(bytes);
    }
}

TEST(HostileInput, SurvivesMutatedFixtures) {
    std::mt19937 rng(7);
    for (const char* file :
         {"generated-user-ru-two-games.bin", "netfx-binaryarray-kinds-trailing.dat",
          "dictionary-boxed-primitives-listint.dat", "netfx-all-primitives-trailing.dat",
          "inline-structs-negative-ids-trailing.dat"}) {
        SCOPED_TRACE(file);
        const auto original = nrbf_test::ReadFile(kDir + file);
        for (int i = 0; i < 400; ++i) {
            // Each round starts from the intact file, so damage never exceeds four edits and much
            // of the stream stays valid enough to reach deeper code.
            auto bytes = original;
            for (int edits = 1 + static_cast<int>(rng() % 4); edits > 0; --edits) {
                // The position is drawn anew for each edit because erasing and inserting change
                // the size. The remainder needs a non-empty buffer: with up to three erasures
                // before the last draw, a fixture must have at least four bytes.
                const size_t at = rng() % bytes.size();
                switch (rng() % 3) {
                    case 0:
                        bytes[at] = static_cast<uint8_t>(rng());
                        break;
                    // Erasing or inserting shifts what follows, so later lengths, counts and ids
                    // are read from the wrong bytes; overwriting leaves the alignment alone.
                    case 1:
                        bytes.erase(bytes.begin() + static_cast<long>(at));
                        break;
                    default:
                        bytes.insert(bytes.begin() + static_cast<long>(at),
                                     static_cast<uint8_t>(rng()));
                }
            }
            // The bytes go through the graph checks first, then through ParseUser, whose result is
            // dropped because either outcome is fine as long as it returns.
            CheckSurvives(bytes);
            (void)nrbf::ParseUser(bytes);
        }
    }
}

}  // namespace
