/*
 * Drives the profile manager through loading, language changes, scores, items and erasing, and
 * compares the profile in memory, the file on disk and the events raised. The manager's state is
 * static, so the tests call DataLoad before they change anything, and most attach their counters
 * only afterwards, because a first load saves once by itself. What reached the disk is judged by
 * parsing the file again, not by looking at memory. Pointers to scores lead into the profile's own
 * list, so they follow later changes to a record.
 */
#include "core/manager_user.h"

#include <string>
#include <vector>

#include "platform/log.h"
#include "tests/profile/profile_fixture.h"

namespace profiletest {
namespace {

// Position of the first line that is exactly `text`, or -1.
int IndexOf(const wx::LogCapture& log, const std::string& text) {
    auto texts = log.texts();
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == text) return static_cast<int>(i);
    // A missing line sorts before every found one, so a check of order alone can pass by accident;
    // callers also check that the earlier line is at least 0.
    return -1;
}

TEST_F(ProfileTest, TheFirstRunGuessesTheLanguageFromTheDeviceAndSavesAtOnce) {
    struct Case {
        const char* locale;
        const char* code;
    };
    // Catalan and Basque get Spanish, Ukrainian and Belarusian get Russian, and a language without
    // a match, such as Galician, gets English. The region matters for Spanish: es_ES stays "es",
    // while es_MX, es_AR and es-419 become "la". Either separator works, and an encoding suffix is
    // ignored.
    const Case cases[] = {
        {"ca_ES.UTF-8", "es"}, {"eu_ES.UTF-8", "es"}, {"es_MX.UTF-8", "la"}, {"ko_KR.UTF-8", "ko"},
        {"es_ES.UTF-8", "es"}, {"es_AR", "la"},       {"es-419", "la"},      {"es_419.UTF-8", "la"},
        {"uk_UA.UTF-8", "ru"}, {"be_BY.UTF-8", "ru"}, {"ru_RU.UTF-8", "ru"}, {"fr_CA.UTF-8", "fr"},
        {"de_AT.UTF-8", "de"}, {"it_IT.UTF-8", "it"}, {"pt_BR.UTF-8", "pt"}, {"gl_ES.UTF-8", "en"},
        {"en_GB.UTF-8", "en"}, {"C", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Every case has to be a first run. With the same folder, the second locale would find the
        // profile saved for the first and no guess would be made.
        ManagerUser::ResetForTests();
        UseDataFolder(dir + "/" + c.locale);
        wx::Application::SetSystemLocale(c.locale);
        Counter saves(ManagerUser::OnDataSave);
        // Starts at -1 so that a load event that never fires is told apart from one that fires
        // before any save.
        int savesWhenLoaded = -1;
        ManagerUser::OnDataLoad.Add([&] { savesWhenLoaded = saves.count; });
        wx::LogCapture log;

        User& user = ManagerUser::DataLoad();

        EXPECT_EQ(&user, &ManagerUser::UserInfo);
        EXPECT_EQ(user.Language, c.code);
        EXPECT_TRUE(ManagerUser::READY);
        EXPECT_EQ(savesWhenLoaded, 1) << "saved once, before the load is announced";
        // A default profile with only the language set; comparing whole profiles catches any other
        // member the first run touched.
        User fresh;
        fresh.Language = c.code;
        EXPECT_EQ(user, fresh) << "every other member has its new-user value";
        auto onDisk = Parse(Read(SaveFile()));
        ASSERT_TRUE(onDisk.has_value()) << "the first run writes the profile at once";
        EXPECT_EQ(*onDisk, fresh);

        int guessed = IndexOf(log, std::string("Final language: ") + c.code);
        int announced = IndexOf(log, std::string("LANGUAGE: ") + c.code);
        EXPECT_GE(guessed, 0);
        // Since guessed is at least 0, this also proves that the announcement was logged.
        EXPECT_GT(announced, guessed);
        EXPECT_EQ(log.Count(std::string("LANGUAGE: ") + c.code), 1);
    }
}

TEST_F(ProfileTest, ALaterRunKeepsTheSavedProfileWhateverTheDeviceSays) {
    wx::Application::SetSystemLocale("ca_ES.UTF-8");
    ManagerUser::DataLoad();
    // Neither device locale here leads to "ko" (Catalan gives "es", French gives "fr"), so finding
    // it later shows that the saved choice won.
    ManagerUser::ChangeLanguage("ko");
    const std::string saved = Read(SaveFile());

    wx::Application::SetSystemLocale("fr_FR.UTF-8");
    wx::LogCapture log;
    Counter saves(ManagerUser::OnDataSave);
    EXPECT_EQ(ManagerUser::DataLoad().Language, "ko");
    EXPECT_FALSE(log.Contains("Final language: fr")) << "no guess once a profile exists";
    EXPECT_TRUE(log.Contains("LANGUAGE: ko"));
    EXPECT_EQ(saves.count, 0) << "loading does not rewrite the file";
    EXPECT_EQ(Read(SaveFile()), saved);
}

TEST_F(ProfileTest, AProfileSavedAndLoadedAgainIsEqualMemberByMember) {
    ManagerUser::DataLoad();
    User& u = ManagerUser::UserInfo;
    u.Name = "Ana";
    u.Language = "it";
    u.Money = 57;
    // The scores, items and games are deliberately out of sorted order, so a save or load that
    // sorted them would fail.
    u.Scores = {Score("Pipes", 1, 4), Score("Maze", 3, 1), Score("Flow", 1, 2)};
    u.Items = {9, 2, 7};
    u.puzzlesAvailable = 4;
    u.FirstTime = false;
    u.Muted = true;
    u.Advertisment = false;
    u.gamesCompleted = {"Pipes", "Maze", "Flow"};
    // This has to be a copy: u refers to the manager's profile, which Restart loads into, and
    // comparing with u would compare the profile with itself.
    const User before = u;
    ASSERT_TRUE(ManagerUser::DataSave());

    const User& after = Restart();
    EXPECT_EQ(after.Name, before.Name);
    EXPECT_EQ(after.Language, before.Language);
    EXPECT_EQ(after.Money, before.Money);
    EXPECT_EQ(after.Scores, before.Scores) << "order of first win kept";
    EXPECT_EQ(after.Items, before.Items);
    EXPECT_EQ(after.puzzlesAvailable, before.puzzlesAvailable);
    EXPECT_EQ(after.FirstTime, before.FirstTime);
    EXPECT_EQ(after.Muted, before.Muted);
    EXPECT_EQ(after.Advertisment, before.Advertisment);
    EXPECT_EQ(after.gamesCompleted, before.gamesCompleted) << "order of first win kept";
    // Comparing the whole profile backs up the checks by member, which are there to name the one
    // that differs.
    EXPECT_EQ(after, before);
}

TEST_F(ProfileTest, ScoresCountEveryWinAndKeepTheHighest) {
    ManagerUser::DataLoad();
    Counter saves(ManagerUser::OnDataSave);
    std::vector<Score> announced;
    // The record is copied at each event. Both events concern the same Maze record, so kept
    // pointers would show a counter of 2 twice.
    ManagerUser::OnScoreLevel.Add([&](Score* s) { announced.push_back(*s); });

    Score* maze = ManagerUser::ScoreLevel(1, "Maze");
    ManagerUser::ScoreLevel(1, "Maze");
    EXPECT_EQ(saves.count, 2);
    ASSERT_NE(maze, nullptr);
    // The pointer from the first win sees the second, because the record is updated in place: same
    // level, counter 2.
    EXPECT_EQ(*maze, Score("Maze", 1, 2));
    EXPECT_EQ(announced, (std::vector<Score>{Score("Maze", 1, 1), Score("Maze", 1, 2)}));

    ManagerUser::ScoreLevel(5, "X");
    // X is won at 5 and then at 3: the level stays 5 and the counter still rises to 2. Y goes from
    // 2 to 7 and takes the higher level.
    EXPECT_EQ(*ManagerUser::ScoreLevel(3, "X"), Score("X", 5, 2)) << "a lower score is not kept";
    ManagerUser::ScoreLevel(2, "Y");
    EXPECT_EQ(*ManagerUser::ScoreLevel(7, "Y"), Score("Y", 7, 2)) << "a higher one is";

    const std::vector<Score> expected{Score("Maze", 1, 2), Score("X", 5, 2), Score("Y", 7, 2)};
    EXPECT_EQ(ManagerUser::UserInfo.Scores, expected);
    EXPECT_EQ(Parse(Read(SaveFile()))->Scores, expected) << "each score is on disk at once";

    wx::LogCapture log;
    // X was the second game won, so it sits at index 1; the lookup hands out the address of the
    // record itself.
    EXPECT_EQ(ManagerUser::GetScoreLevel("X"), &ManagerUser::UserInfo.Scores[1]);
    // An unknown game gives null and adds no record, yet the lookup is logged like the other.
    EXPECT_EQ(ManagerUser::GetScoreLevel("Memory"), nullptr);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Level: X", "Level: Memory"}));
}

TEST_F(ProfileTest, WhatTheSaveHandlersChangeIsWrittenAndTheScoreHandedBackStaysValid) {
    ManagerUser::DataLoad();
    // A handler that grows the list while a score is being saved moves its records.
    ManagerUser::OnDataSave.Add([] {
        // The handler runs during the save, so its changes reach the file only if the event is
        // raised before the profile is written out.
        ManagerUser::UserInfo.Money += 1;
        for (int i = 0; i < 40; ++i)
            ManagerUser::UserInfo.Scores.emplace_back("Filler" + std::to_string(i), 0, 0);
    });
    Score* announced = nullptr;
    ManagerUser::OnScoreLevel.Add([&](Score* s) { announced = s; });
    Score* maze = ManagerUser::ScoreLevel(1, "Maze");
    ASSERT_NE(maze, nullptr);
    EXPECT_EQ(announced, maze);
    EXPECT_EQ(*maze, Score("Maze", 1, 1));
    // Adding forty records makes the list reallocate, which leaves earlier pointers dangling. The
    // pointer returned and announced therefore has to be taken after the save, and must be that of
    // the first record.
    EXPECT_EQ(maze, &ManagerUser::UserInfo.Scores.front());

    auto onDisk = Parse(Read(SaveFile()));
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(onDisk->Money, ManagerUser::UserInfo.Money);
    // One Maze record and 40 fillers make 41; a second save would have run the handler again and
    // added 40 more.
    EXPECT_EQ(onDisk->Scores.size(), 41u);
}

TEST_F(ProfileTest, OnlyTheNineLanguageCodesAreAcceptedExactly) {
    ManagerUser::DataLoad();
    Counter saves(ManagerUser::OnDataSave);
    Counter changes(ManagerUser::OnChangeLenguage);
    // Codes are compared whole and with case: capitals, a trailing space or newline and a region
    // suffix are all refused, with no trimming. A refusal logs one line and leaves the language,
    // the file and the events alone.
    for (const char* refused : {"ES", "es ", "", "xx", "la\n", "en-GB"}) {
        SCOPED_TRACE(refused);
        wx::LogCapture log;
        ManagerUser::ChangeLanguage(refused);
        EXPECT_EQ(log.Count("Not found!"), 1);
        EXPECT_EQ(ManagerUser::UserInfo.Language, "en");
    }
    EXPECT_EQ(saves.count, 0);
    EXPECT_EQ(changes.count, 0);

    std::string from = "en";
    // The profile starts at "en", and "en" comes fourth here, so every call is a real change (en
    // to la, la to ko and so on) and each must save and announce once.
    for (const char* code : {"la", "ko", "es", "en", "de", "fr", "pt", "ru", "it"}) {
        SCOPED_TRACE(code);
        wx::LogCapture log;
        ManagerUser::ChangeLanguage(code);
        // A missing "From" line would be -1 and pass this check, so the next one makes sure it was
        // found.
        EXPECT_LT(IndexOf(log, "From: " + from), IndexOf(log, std::string("To: ") + code));
        EXPECT_GE(IndexOf(log, "From: " + from), 0);
        EXPECT_EQ(ManagerUser::UserInfo.Language, code);
        EXPECT_EQ(Parse(Read(SaveFile()))->Language, code);
        from = code;
    }
    EXPECT_EQ(saves.count, 9);
    EXPECT_EQ(changes.count, 9);
}

TEST_F(ProfileTest, AnItemIsAddedOnce) {
    ManagerUser::DataLoad();
    Counter saves(ManagerUser::OnDataSave);
    std::vector<int> added;
    ManagerUser::OnAddItem.Add([&](int id) { added.push_back(id); });
    EXPECT_TRUE(ManagerUser::AddItem(4));
    // A negative id is stored like any other; what counts is whether the id is already in the
    // list.
    EXPECT_TRUE(ManagerUser::AddItem(-9));
    EXPECT_FALSE(ManagerUser::AddItem(4));
    EXPECT_EQ(saves.count, 2) << "a duplicate saves nothing";
    EXPECT_EQ(added, (std::vector<int>{4, -9}));
    EXPECT_EQ(Parse(Read(SaveFile()))->Items, (std::vector<int32_t>{4, -9}));
}

TEST_F(ProfileTest, ErasingDeletesTheFileButNotTheProfileInMemory) {
    ManagerUser::DataLoad();
    ManagerUser::AddItem(3);
    Counter erased(ManagerUser::OnDataErase);
    ManagerUser::DataErase();
    EXPECT_FALSE(fs::exists(SaveFile()));
    EXPECT_EQ(erased.count, 1);
    // Only the file goes. The items stay in memory, so a later save writes them out again.
    EXPECT_EQ(ManagerUser::UserInfo.Items, (std::vector<int32_t>{3}));
    ManagerUser::DataErase();
    EXPECT_EQ(erased.count, 1) << "nothing to erase, no event";

    // Erasing must also cope with the whole folder missing: it does nothing and raises no event.
    fs::remove_all(Saves());
    ManagerUser::DataErase();
    EXPECT_EQ(erased.count, 1);
    EXPECT_TRUE(ManagerUser::DataSave()) << "a save puts the folder back";
    EXPECT_EQ(Parse(Read(SaveFile()))->Items, (std::vector<int32_t>{3}));
}

}  // namespace
}  // namespace profiletest
