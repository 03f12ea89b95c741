// The coin account's bounds and saving, and the palette's conversions.
#include <gtest/gtest.h>

#include <climits>
#include <iterator>

#include "core/manager_money.h"
#include "core/manager_palette.h"
#include "core/manager_user.h"
#include "tests/wallet/wallet_fixture.h"

namespace wallettest {
namespace {

using MoneyTest = WalletTest;

// Each row starts from its own balance, under the ceiling of 99 set by the fixture. For example 97
// + 5 = 102 is held at 99, and 50 + INT_MAX would overflow an int if it were added before being
// checked. A save is expected just where the balance really changes.
TEST_F(MoneyTest, AddAndSubstractStayWithinTheCeilingAndSaveOnlyRealChanges) {
    struct Case {
        const char* what;
        int money;
        bool add;
        int amount;
        int expected;
        int expectedSaves;
    } cases[] = {
        {"add stops at the ceiling", 97, true, 5, 99, 1},
        {"add below the ceiling", 10, true, 5, 15, 1},
        {"add of nothing", 50, true, 0, 50, 0},
        {"add of a huge amount does not wrap", 50, true, INT_MAX, 99, 1},
        {"substract stops at zero", 3, false, 5, 0, 1},
        {"substract below the ceiling", 40, false, 5, 35, 1},
        {"substract at the ceiling leaves it and saves nothing", 99, false, 5, 99, 0},
        {"substract of nothing", 50, false, 0, 50, 0},
        {"a negative add is held at zero", 3, true, -10, 0, 1},
        {"a negative substract is held at the ceiling", 97, false, -10, 99, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ManagerMoney::Money = c.money;
        // No row expects a balance of -1, so finding it afterwards proves that the account left
        // the profile alone.
        ManagerUser::UserInfo.Money = -1;
        // The fixture's save handler keeps adding to this counter, so it has to start again for
        // each row.
        saves = 0;
        if (c.add)
            ManagerMoney::Add(c.amount);
        else
            ManagerMoney::substract(c.amount);
        EXPECT_EQ(ManagerMoney::getMoney(), c.expected);
        EXPECT_EQ(saves, c.expectedSaves);
        EXPECT_EQ(ManagerUser::UserInfo.Money, c.expectedSaves ? c.expected : -1);
    }
}

TEST_F(MoneyTest, TheBalanceReachesTheSaveFile) {
    ManagerMoney::Money = 20;
    ManagerMoney::Add(7);
    // Emptying the profile in memory means the 27 checked below can come only from what Add stored
    // and DataLoad read back.
    ManagerUser::UserInfo = User{};
    ManagerUser::DataLoad();
    EXPECT_EQ(ManagerUser::UserInfo.Money, 27);
}

// The palette against the values the screens were drawn for, written out here rather than read
// from the code's own tables.
TEST(PaletteTest, FadeEndsThemeColoursAndNamedColoursHoldTheirValues) {
    EXPECT_EQ(ManagerPalette::TransparentWhite, wx::Color(1, 1, 1, 0));
    EXPECT_EQ(ManagerPalette::Transparent1, wx::Color(1, 1, 1, 0.1f));
    EXPECT_EQ(ManagerPalette::TransparentBlack, wx::Color(0, 0, 0, 0));
    const std::vector<wx::Color> theme{
        {0.4f, 0.7f, 0.2f, 1}, {0.4f, 0, 0.5f, 1}, {0, 0.7f, 0.64f, 1}, {0.85f, 0.7f, 0.23f, 1}};
    EXPECT_EQ(ManagerPalette::Colors, theme);
    // The order counts: the loop compares both palette tables with this list index by index.
    const std::pair<const char*, int> named[] = {
        {"PANTONE 349C", 0x046A38},  {"PANTONE 355C", 0x009639},  {"PANTONE 7465C", 0x40C1AC},
        {"PANTONE 7404C", 0xF4DA40}, {"PANTONE 291C", 0x9BCBEB},  {"PANTONE 660C", 0x407EC9},
        {"PANTONE 286C", 0x0033A0},  {"PANTONE 282C", 0x041E42},  {"PANTONE 185C", 0xE4002B},
        {"PANTONE 144C", 0xED8B00},  {"PANTONE 7406C", 0xF1C400},
    };
    // These sizes must match before the loop, which indexes both tables up to the length of this
    // list.
    ASSERT_EQ(ManagerPalette::ColorsHex.size(), std::size(named));
    ASSERT_EQ(ManagerPalette::ColorsPantone.size(), std::size(named));
    for (size_t i = 0; i < std::size(named); ++i) {
        SCOPED_TRACE(named[i].first);
        EXPECT_EQ(ManagerPalette::ColorsHex[i], named[i].second) << "in this order";
        EXPECT_EQ(ManagerPalette::ColorsPantone[i].first, named[i].first);
        EXPECT_EQ(ManagerPalette::ColorsPantone[i].second, named[i].second);
        EXPECT_EQ(ManagerPalette::Pantone(named[i].first), named[i].second);
    }
    // An unlisted name gives an empty result, so callers must test it before dereferencing.
    EXPECT_FALSE(ManagerPalette::Pantone("PANTONE 000C"));
}

TEST(PaletteTest, Conversions) {
    // The bytes are split from the top: E4 is 228, 00 is 0 and 2B is 43, each divided by 255.
    EXPECT_EQ(ManagerPalette::Hex2Color(0xE4002B, 1), wx::Color(228 / 255.0f, 0, 43 / 255.0f, 1));
    // Single digits are padded and letters are upper case: 4, 106, 56 becomes 04, 6A, 38. Alpha is
    // left out.
    EXPECT_EQ(ManagerPalette::Color2Hex(Color32{4, 106, 56, 255}), "#046A38");
    // The way back from floats has to land on the same bytes, with nothing lost to rounding.
    EXPECT_EQ(ManagerPalette::Color2Hex(ManagerPalette::Hex2Color(0xF1C400, 1)), "#F1C400");
    EXPECT_EQ(ManagerPalette::Hex2Color("9BCBEB"),
              ManagerPalette::Hex2Color(*ManagerPalette::Pantone("PANTONE 291C"), 1));
    EXPECT_EQ(ManagerPalette::Hex2Color("9bcbeb"), ManagerPalette::Hex2Color("9BCBEB"));
    EXPECT_EQ(ManagerPalette::CMYK2Color(0, 0, 0, 0), wx::Color(1, 1, 1, 1));
    // The inputs are percentages: 50 of black leaves 1 - 0.5 = 0.5 in each channel.
    EXPECT_EQ(ManagerPalette::CMYK2Color(0, 0, 0, 50), wx::Color(0.5f, 0.5f, 0.5f, 1));
    // Full cyan removes all the red, and half yellow leaves half the blue.
    EXPECT_EQ(ManagerPalette::CMYK2Color(100, 0, 50, 0), wx::Color(0, 1, 0.5f, 1));
}

TEST(PaletteTest, TextThatIsNotSixHexDigitsIsRefused) {
    wx::Debug::SetStderr(false);
    wx::LogCapture log;
    // One text for each way to be wrong: a leading #, five digits, seven digits, none, and a
    // letter past F. The text Color2Hex returns starts with #, so it can't be passed back here
    // unchanged.
    for (const char* bad : {"#9BCBEB", "9BCBE", "9BCBEB0", "", "9BCBEG"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ManagerPalette::Hex2Color(bad).has_value());
    }
    // One line for each refused text, the empty one included.
    EXPECT_EQ(log.lines().size(), 5u);
    // The switch is static and would stay off for later tests.
    wx::Debug::SetStderr(true);
}

}  // namespace
}  // namespace wallettest
