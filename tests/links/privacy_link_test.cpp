// The privacy link: the page installed with the program in the child's language unless the
// device's settings name another, opened only once the gate is solved; which file addresses
// the opener may be handed; and an opener that takes its time holding up no frame.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "links/privacy_address.h"
#include "links/url_button.h"
#include "links_fixture.h"
#include "platform/resources.h"
#include "platform/settings_file.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace linkstest {
namespace {

namespace fs = std::filesystem;

class PrivacyLinkTest : public LinksTest {
protected:
    // Taps the side menu's privacy button (its address left as the scene leaves it) and
    // solves the gate; returns what was opened.
    std::vector<std::string> OpenPrivacyPage() {
        opened.clear();
        wx::GameObject* canvas = wx::GameObject::Create("Canvas");
        canvas->AddComponent<wx::Canvas>();
        wx::GameObject* go = wx::GameObject::Create("Web", canvas);
        go->AddComponent<wx::RectTransform>()->Set({0, 1}, {95, -75}, {110, 117});
        go->AddComponent<wx::Image>();
        go->AddComponent<UrlButton>()->url = UrlButton::kPrivacyPolicy;
        Step();
        EXPECT_TRUE(Tap(go));
        ParentalControl* gate = WaitForGate();
        if (!gate) return {};
        EXPECT_TRUE(opened.empty()) << "nothing opens before the gate is solved";
        for (int digit : gate->challenge()) gate->CallbackNumber(digit);
        Step();
        wx::Destroy(canvas);
        Step();
        return opened;
    }
    static std::string Page(const std::string& code) {
        return "file://" + fs::absolute(wx::Resources::Find("privacy/" + code + ".html"))
                               .lexically_normal()
                               .string();
    }
    static void SetPrivacySetting(const std::string& value) {
        wx::SettingsFile s;
        s.Load();
        s.Set(PrivacyAddress::kSection, PrivacyAddress::kKey, value);
        ASSERT_TRUE(s.Save());
    }
};

TEST_F(PrivacyLinkTest, TheInstalledPageInTheChildsLanguageOpensBehindTheGate) {
    for (const char* code : {"es", "en", "de", "fr", "pt", "la", "ru", "it", "ko"}) {
        SCOPED_TRACE(code);
        ASSERT_FALSE(wx::Resources::Find(std::string("privacy/") + code + ".html").empty())
            << "every language has its page";
        ManagerUser::UserInfo.Language = code;
        EXPECT_EQ(OpenPrivacyPage(), std::vector<std::string>{Page(code)});
    }
    // A language without a page of its own, or a code that is not a plain name, reads English.
    for (const char* code : {"ca", "../../etc/passwd", ""}) {
        ManagerUser::UserInfo.Language = code;
        EXPECT_EQ(OpenPrivacyPage(), std::vector<std::string>{Page("en")}) << code;
    }
}

TEST_F(PrivacyLinkTest, TheDevicesSettingNamesAnotherPageAndANonsenseOneIsRefused) {
    ManagerUser::UserInfo.Language = "de";
    SetPrivacySetting("https://example.org/privacy");
    EXPECT_EQ(OpenPrivacyPage(), std::vector<std::string>{"https://example.org/privacy"});
    SetPrivacySetting("javascript:alert(1)");
    EXPECT_EQ(OpenPrivacyPage(), std::vector<std::string>{Page("de")});
    EXPECT_TRUE(LoggedPart("links.privacy_url")) << "the refused setting is named in the log";
}

TEST_F(PrivacyLinkTest, OnlyPagesTheProgramShipsOpenFromTheDisk) {
    wx::Application::SetUrlOpenerForTests([this](const std::string& u) { opened.push_back(u); });
    const std::string style = wx::Resources::Find("style.json");
    ASSERT_FALSE(style.empty());
    // A page of the user's beside the test's data, and a link from there into the program's
    // pages (which is the page it points at that counts).
    const fs::path mine = dataDir_ / "mine.html";
    std::ofstream(mine) << "<p>not the program's</p>";
    const fs::path link = dataDir_ / "link.html";
    fs::create_symlink(fs::absolute(wx::Resources::Find("privacy/en.html")), link);
    const fs::path escape = dataDir_ / "escape.html";
    fs::create_symlink(mine, escape);
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {
        {Page("ko"), true},
        {"file://" + link.string(), true},
        {"file://" + fs::absolute(style).string(), false},  // the program's, but not a page
        {"file://" + mine.string(), false},
        {"file://" + escape.string(), false},
        {"file:///etc/passwd", false},
        {"file://relative/en.html", false},
        {Page("ko") + "%00.sh", false},
        {"file://" + (fs::absolute(wx::Resources::Find("privacy/en.html")).parent_path() / ".." /
                      ".." / ".." / "etc" / "passwd.html")
                         .string(),
         false},
    };
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(wx::Application::OpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    }
}

// The desktop's opener may take seconds to come back (a browser starting): the link is open as
// soon as the opener is started. The opener here waits for the test to let it go, which the test
// does only after OpenURL has returned; had OpenURL waited for it, the opener would give up
// waiting and say so.
TEST_F(PrivacyLinkTest, AnOpenerThatTakesItsTimeHoldsUpNoFrame) {
    const fs::path dir = dataDir_ / "opener";
    fs::create_directories(dir);
    const fs::path opener = dir / "slow-opener";
    std::ofstream(opener) << "#!/bin/sh\n"
                             "i=0\n"
                             "while [ ! -e '"
                          << (dir / "go").string()
                          << "' ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done\n"
                             "if [ -e '"
                          << (dir / "go").string() << "' ]; then r=released; else r=waited; fi\n"
                          << "printf '%s %s\\n' \"$r\" \"$1\" > '" << (dir / "said.tmp").string()
                          << "' && mv '" << (dir / "said.tmp").string() << "' '"
                          << (dir / "said").string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    wx::Application::SetUrlOpenerForTests(nullptr);
    setenv("WHEELIX_URL_OPENER", opener.c_str(), 1);
    const bool started = wx::Application::OpenURL(Page("en"));
    std::ofstream(dir / "go") << "";
    unsetenv("WHEELIX_URL_OPENER");
    ASSERT_TRUE(started);
    std::string said;
    for (int i = 0; i < 200 && said.empty(); ++i) {
        std::ifstream in(dir / "said");
        std::getline(in, said);
        if (said.empty()) usleep(50 * 1000);  // the opener is a real process on a real clock
    }
    EXPECT_EQ(said, "released " + Page("en"));
}

}  // namespace
}  // namespace linkstest
