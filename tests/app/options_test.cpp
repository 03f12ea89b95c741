/*
 * Hands argument lists to ParseOptions and checks both outcomes: a filled result with the values
 * converted, or an empty one with a short message in the string passed by reference.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace {

TEST(Options, FlagsAndValues) {
    std::string err;
    auto o =
        app::ParseOptions({"--headless", "--seed", "42", "--window", "1000x750", "--scene", "Menu",
                           "--fps", "30", "--mute", "--log-level", "debug", "--child", "6"},
                          err);
    // Stops here on an empty result, since the lines below dereference it.
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->seed, 42u);
    EXPECT_EQ(o->width, 1000);
    EXPECT_EQ(o->height, 750);
    EXPECT_EQ(o->scene, "Menu");
    EXPECT_EQ(o->fps, 30);
    EXPECT_TRUE(o->mute);
    EXPECT_EQ(o->child, 6);
}

TEST(Options, BadFlagsGiveOneLine) {
    for (auto args : std::vector<std::vector<std::string>>{
             {"--nope"},
             {"--seed"},
             {"--seed", "-3"},
             {"--window", "big"},
             {"--fps", "0"},
             {"--child", "0"},
             {"--child", "7"},
             {"--child", "../2"},
             {"--log-level", "loud"},
             {"--data-dir", ""},
             {"--cache-dir", ""},
             {"--script", ""},
             {"--window", "16384x16384"},
             {"--window", std::string(100000, '9')},
             {std::string("--\x01\x02") + std::string(5000, 'x')}}) {
        // A fresh string for each list, so a message left by the one before cannot pass for this
        // one's.
        std::string err;
        EXPECT_FALSE(app::ParseOptions(args, err)) << args[0];
        EXPECT_FALSE(err.empty());
        EXPECT_EQ(err.find('\n'), std::string::npos);
        EXPECT_LT(err.size(), 200u) << "a message cut to a sane length";
        // Where char is signed, bytes from 0x80 up are negative and fail the first half; where it
        // is unsigned they fail the second.
        for (char c : err) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "nothing unprintable echoed";
    }
}

}  // namespace
