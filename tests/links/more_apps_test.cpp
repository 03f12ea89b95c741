// The more-apps catalogue against a real HTTP server on the loopback: the button's cycle, the
// panel in feed order and in the user's language, the banner, the cache on a second run with
// the server gone, the retry cadences, and feeds that are broken or hostile.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <thread>

#include "links/more_apps_button.h"
#include "links_fixture.h"
#include "platform/http/web_client.h"
#include "platform/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "tests/http/loopback_http_server.h"
#include "tests/http/picture_bomb.h"
#include "util/grid_layout_resize.h"

namespace linkstest {
namespace {

namespace fs = std::filesystem;
using Response = wxtest::LoopbackHttpServer::Response;

// The bytes of a PNG picture of one colour.
std::string Png(int w, int h, uint32_t rgb) {
    // The picture is encoded into a buffer of 1 << 20 bytes (1,048,576), which bounds how large
    // the PNG may be; the buffer is then cut to what was written. The largest picture drawn here
    // is 60 x 30. The colour is 0xRRGGBB and alpha is always 255.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF, 255));
    std::string buf(1 << 20, '\0');
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    // The last argument, 0, leaves the stream open after the save, because its position is still
    // needed on the next line.
    IMG_SavePNG_RW(s, rw, 0);
    // After the save the stream stands just past the last byte written, so its position is the
    // length of the PNG. It has to be read before the stream is closed.
    buf.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return buf;
}

// One <app> element of a panel feed. The two active flags are passed on as raw text, so a test can
// try spellings such as "True" or "yes". An empty bundle becomes "com.maker." plus the id. Nothing
// is escaped: an id such as "../../x" lands unchanged in the attribute, the store addresses and
// the picture addresses.
std::string PanelApp(const std::string& id, const std::string& iconActive,
                     const std::string& bannerActive, const std::string& titles,
                     const std::string& base, const std::string& bundle = "") {
    return "<app id=\"" + id + "\"><googleplayurl>https://play.example/" + id +
           "</googleplayurl><applestoreurl>https://apple.example/" + id +
           "</applestoreurl><appbundleid>" + (bundle.empty() ? "com.maker." + id : bundle) +
           "</appbundleid><icon active=\"" + iconActive + "\">" + base + "/img/" + id +
           "_icon.png</icon><banner active=\"" + bannerActive + "\">" + base + "/img/" + id +
           "_banner.png</banner><title>" + titles + "</title></app>";
}

// Each test gets its own server on the loopback. The usual course is to set routes, build a
// component with Make, run frames through Until, then compare the log, the component's lists and
// the files on disk.
class MoreAppsTest : public LinksTest {
protected:
    void SetUp() override {
        LinksTest::SetUp();
        server = std::make_unique<wxtest::LoopbackHttpServer>();
        ASSERT_TRUE(server->listening());
    }
    void TearDown() override {
        // Requests still running are aborted first, then the base fixture is torn down, and the
        // server goes last, so it outlives whatever was talking to it. A test that has already
        // reset the server itself is fine, since resetting an empty unique_ptr does nothing.
        wx::WebClient::AbortAll();
        LinksTest::TearDown();
        server.reset();
    }

    // The component with the tree the main menu gives it.
    MoreAppsButton* Make(const std::string& buttonFeed, const std::string& panelFeed) {
        wx::GameObject* root = wx::GameObject::Create("MoreApps");
        root->AddComponent<wx::Canvas>();
        auto* more = root->AddComponent<MoreAppsButton>();
        more->uriButton = buttonFeed;
        more->uriPopup = panelFeed;
        // Seconds for each button picture. The cycle test counts on this value: it watches 8
        // seconds, which is room for four changes.
        more->showTime = 2;
        // The button has to stay the first child of the root, because the tests fetch it with
        // GetChildObject(0) and not by name.
        wx::GameObject* button = wx::GameObject::Create("MoreAppsButton", root);
        button->AddComponent<wx::RectTransform>()->Set({1, 1}, {-95, -75}, {110, 117});
        button->AddComponent<wx::Image>();
        wx::GameObject* show = wx::GameObject::Create("Show", button);
        show->AddComponent<wx::RectTransform>()->Stretch();
        more->showObject = show;
        more->showImage = show->AddComponent<wx::Image>();
        wx::GameObject* panel = wx::GameObject::Create("Panel", root);
        panel->AddComponent<wx::RectTransform>()->Stretch();
        wx::GameObject* grid = wx::GameObject::Create("Apps", panel);
        grid->AddComponent<wx::RectTransform>()->Stretch({0, 0}, {1, 1}, 40, 30, 40, 140);
        grid->AddComponent<wx::GridLayoutGroup>();
        more->grid = grid->AddComponent<GridLayoutResize>();
        // The template sits in the same grid as the entries, so code that lists the grid's
        // children has to leave it out, as Entries does.
        wx::GameObject* tmpl = wx::GameObject::Create("AppTemplate", grid);
        tmpl->AddComponent<wx::RectTransform>();
        tmpl->AddComponent<wx::Image>();
        // The names Holder and Title form the path TitleOf looks up under an entry, so renaming
        // either makes it report "(none)".
        wx::GameObject* holder = wx::GameObject::Create("Holder", tmpl);
        holder->AddComponent<wx::RectTransform>()->Stretch();
        wx::GameObject* icon = wx::GameObject::Create("Icon", holder);
        icon->AddComponent<wx::RectTransform>();
        icon->AddComponent<wx::Image>();
        wx::GameObject* title = wx::GameObject::Create("Title", holder);
        title->AddComponent<wx::RectTransform>();
        title->AddComponent<wx::Text>();
        more->appHolderTemplate = tmpl;
        more->moreAppsPanel = panel;
        wx::GameObject* banner = wx::GameObject::Create("Banner", root);
        banner->AddComponent<wx::RectTransform>()->Stretch();
        banner->AddComponent<wx::Image>();
        banner->AddComponent<wx::Button>();
        wx::GameObject* bannerHolder = wx::GameObject::Create("Holder", banner);
        bannerHolder->AddComponent<wx::RectTransform>()->Stretch();
        wx::GameObject* bannerImage = wx::GameObject::Create("Image", bannerHolder);
        bannerImage->AddComponent<wx::RectTransform>()->Stretch();
        // The picture covers the whole banner. With its raycast target off, a tap passes through
        // it to the banner, which carries the button.
        bannerImage->AddComponent<wx::Image>()->raycastTarget = false;
        more->bannerObject = banner;
        return more;
    }

    // Frames on the simulated clock, with the real one given time for the sockets.
    bool Until(const std::function<bool()>& pred, int maxFrames = 1500) {
        // The condition is tested before each frame, so no frame runs if it already holds. At 60
        // frames a second the default 1500 frames are 25 simulated seconds, while the sleeps add
        // up to at least 0.45 real seconds.
        for (int i = 0; i < maxFrames && !pred(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // Asking once more lets the outcome of the last frame count when the limit is reached. On
        // success the condition is therefore evaluated twice in a row and must give the same
        // answer both times.
        return pred();
    }

    // The catalogue of the happy path: three button pictures and five panel apps.
    void ServeCatalogue() {
        const std::string b = server->Url("");
        server->Route("/button.xml", {200, "<moreapps><app id=\"red\" imagesrc=\"" + b +
                                               "/img/red.png\"/><app id=\"green\" imagesrc=\"" + b +
                                               "/img/green.png\"/><app id=\"blue\" imagesrc=\"" +
                                               b + "/img/blue.png\"/></moreapps>"});
        server->Route("/img/red.png", {200, Png(20, 20, 0xff0000)});
        server->Route("/img/green.png", {200, Png(21, 20, 0x00ff00)});
        server->Route("/img/blue.png", {200, Png(22, 20, 0x0000ff)});
        const std::string fr =
            "<translation lang=\"en\">Farm</translation>"
            "<translation lang=\"fr\">Ferme</translation>";
        // Zoo has no French title, so under a French profile it shows the fall back to English.
        const std::string en = "<translation lang=\"en\">Zoo</translation>";
        // Each app stands for one rule. Farm has both flags active. Zoo's banner flag "True" does
        // not count as active. Old carries a bundle id that gets the whole app dropped. Self
        // carries the running app's own id, so it stays in the list without a panel entry. Sea's
        // icon flag "yes" is inactive, but its banner is active.
        server->Route("/panel.xml",
                      {200, "<moreapps>" + PanelApp("farm", "1", "true", fr, b) +
                                PanelApp("zoo", "true", "True", en, b) +
                                PanelApp("old", "1", "1", en, b, "COM.quillon.CORVALO") +
                                PanelApp("self", "1", "0", en, b, PanelApp::applicationIdentifier) +
                                PanelApp("sea", "yes", "1", en, b) + "</moreapps>"});
        for (const char* id : {"farm", "zoo", "old", "self", "sea"}) {
            server->Route(std::string("/img/") + id + "_icon.png", {200, Png(30, 30, 0x123456)});
            server->Route(std::string("/img/") + id + "_banner.png", {200, Png(60, 30, 0x654321)});
        }
    }
    // Files the run left, relative to this test's folder, the profile's folder aside.
    std::vector<std::string> FilesWritten() const {
        // With an error code passed in, a folder that does not exist yields the end iterator
        // instead of an exception, so the result is then an empty list.
        std::vector<std::string> out;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(dataDir_, ec);
             it != fs::recursive_directory_iterator(); ++it)
            if (it->is_regular_file()) {
                std::string rel = fs::relative(it->path(), dataDir_).string();
                // rfind with position 0 can only match at the start, so this is a prefix test:
                // "data/x" is left out, "cache/data/x" would be kept.
                if (rel.rfind("data/", 0) != 0) out.push_back(rel);
            }
        // Directory order is unspecified, so the list is sorted to be comparable with the literals
        // in the tests. A dot sorts before the letters, which is why the two feed files lead those
        // lists.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The names of the panel's entries in the order of the grid's children, which lets the tests
    // check feed order. The template is recognised by its address, not by its name, so an app that
    // happened to share its name would still be listed.
    std::vector<std::string> Entries(MoreAppsButton* more) const {
        std::vector<std::string> out;
        wx::GameObject* grid = more->appHolderTemplate->parent();
        for (int i = 0; i < grid->transform().childCount(); ++i)
            if (grid->transform().GetChildObject(i) != more->appHolderTemplate.get())
                out.push_back(grid->transform().GetChildObject(i)->name);
        return out;
    }
    // Gives "(none)" when the entry or its title object is absent, so a missing entry fails the
    // comparison instead of crashing the test.
    static std::string TitleOf(MoreAppsButton* more, const std::string& entry) {
        wx::GameObject* go = more->appHolderTemplate->parent()->FindChild(entry + "/Holder/Title");
        return go ? go->GetComponent<wx::Text>()->text : "(none)";
    }

    // Empty once a test has reset it to play a server that is gone, so any address still needed
    // must be taken from it beforehand.
    std::unique_ptr<wxtest::LoopbackHttpServer> server;
};

TEST_F(MoreAppsTest, TheCatalogueFillsTheButtonThePanelAndTheBannerAndASecondRunNeedsNoServer) {
    ServeCatalogue();
    // Set before the component is made, so the titles are chosen for a French profile from the
    // start.
    ManagerUser::UserInfo.Language = "fr";
    MoreAppsButton* more = Make(server->Url("/button.xml"), server->Url("/panel.xml"));
    // One frame is enough to start the component but the pictures are not there yet, so the hidden
    // state can be checked before anything arrives.
    Step();
    EXPECT_FALSE(more->showObject->activeSelf()) << "hidden until a picture is ready";
    wx::GameObject* button = more->gameObject()->transform().GetChildObject(0);
    EXPECT_FALSE(button->activeSelf()) << "hidden until the panel lists an app";
    // Both conditions are needed: three button pictures say nothing about the panel feed, whose
    // entries and banner are checked further down.
    ASSERT_TRUE(
        Until([&] { return more->appsButton.size() == 3 && LoggedPart("Banner Image: "); }));
    EXPECT_TRUE(more->showObject->activeSelf());
    EXPECT_TRUE(button->activeSelf());

    // The button cycles its pictures, one every showTime seconds.
    std::vector<std::string> shown;
    for (int i = 0; i < 8 * 60; ++i) {
        std::string n = more->showImage->sprite ? more->showImage->sprite->name : "";
        // Only changes are recorded, so the list holds the sequence of pictures and not one name
        // for each of the 480 frames. A frame without a picture would add an empty name and break
        // the comparison of the set below.
        if (shown.empty() || shown.back() != n) shown.push_back(n);
        Step();
    }
    // Guards the access to shown[3]. With three pictures the fourth one recorded must equal the
    // first, which is the proof that the cycle wraps.
    ASSERT_GE(shown.size(), 4u);
    std::set<std::string> cycle(shown.begin(), shown.end());
    EXPECT_EQ(cycle, (std::set<std::string>{"red", "green", "blue"}));
    EXPECT_EQ(shown[3], shown[0]) << "round and round";

    // The panel: feed order, the user's language or English; the maker's old app is dropped,
    // the running app and an inactive icon have no entry; "True" and "yes" are inactive.
    EXPECT_EQ(Entries(more), (std::vector<std::string>{"farm", "zoo"}));
    EXPECT_EQ(TitleOf(more, "farm"), "Ferme");
    EXPECT_EQ(TitleOf(more, "zoo"), "Zoo");
    // Five apps are in the feed and four remain, since only old is dropped altogether; self and
    // sea stay in the list although the panel has no entry for them.
    ASSERT_EQ(more->appsPanel.size(), 4u);
    std::vector<std::string> ids;
    for (const auto& a : more->appsPanel) ids.push_back(a->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"farm", "zoo", "self", "sea"}));
    // These are positions in appsPanel, not in the feed. Sea is fifth in the feed but has index 3
    // because old was dropped before it. Zoo (1) and self (2) are missing, as their banner flags
    // are "True" and "0".
    EXPECT_EQ(more->bannerActiveIndexes, (std::vector<int>{0, 3}));
    EXPECT_FALSE(more->appHolderTemplate->activeSelf());

    // The banner shows one of the two apps with a banner; its tap goes through the gate.
    more->ShowBanner();
    ASSERT_TRUE(more->bannerObject->activeSelf());
    auto* img = more->bannerObject->FindChild("Holder/Image")->GetComponent<wx::Image>();
    ASSERT_TRUE(img->sprite);
    EXPECT_TRUE(img->sprite->name == "farm_banner" || img->sprite->name == "sea_banner");
    const std::string store =
        "https://play.example/" + img->sprite->name.substr(0, img->sprite->name.find('_'));
    ASSERT_TRUE(Tap(more->bannerObject.get()));
    ParentalControl* gate = WaitForGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(opened.empty());
    // The gate's own challenge is fed back number by number, which is the correct answer. The
    // address is opened only after that, as the check above shows nothing was opened by the tap
    // alone.
    for (int v : gate->challenge()) gate->CallbackNumber(v);
    EXPECT_EQ(opened, std::vector<std::string>{store});
    // Emptied so that the later check sees only the address opened from the panel.
    opened.clear();
    more->CloseBanner();
    EXPECT_FALSE(more->bannerObject->activeSelf());

    // A panel entry opens its store page through the gate too.
    more->OpenPanel();
    Step();
    ASSERT_TRUE(Tap(more->appHolderTemplate->parent()->FindChild("zoo")));
    gate = WaitForGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(opened.empty()) << "one tap never leaves the app";
    for (int v : gate->challenge()) gate->CallbackNumber(v);
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.example/zoo"});

    // What is absent matters as much as what is here. There is no sea_icon, zoo_banner or
    // self_banner because those flags are inactive, and nothing of old because it was dropped.
    // Self_icon is fetched although the running app gets no entry.
    const std::vector<std::string> cache = {"cache/moreapps/.button_feed.xml",
                                            "cache/moreapps/.panel_feed.xml",
                                            "cache/moreapps/blue",
                                            "cache/moreapps/farm_banner",
                                            "cache/moreapps/farm_icon",
                                            "cache/moreapps/green",
                                            "cache/moreapps/red",
                                            "cache/moreapps/sea_banner",
                                            "cache/moreapps/self_icon",
                                            "cache/moreapps/zoo_icon"};
    EXPECT_EQ(FilesWritten(), cache);

    // Second run: the server is gone; everything comes from the cache.
    const std::string buttonUrl = server->Url("/button.xml"), panelUrl = server->Url("/panel.xml");
    // The first component goes before the server does, so the second one has to find its feeds and
    // pictures in the cache folder. Both addresses were read while the server still existed.
    wx::Destroy(more->gameObject());
    Step();
    server.reset();
    // Without this the lines of the first run would count in the checks on "is cached" and "NOT
    // cached" below.
    log.clear();
    more = Make(buttonUrl, panelUrl);
    ASSERT_TRUE(Until([&] { return more->appsPanel.size() == 4 && more->appsButton.size() == 3; }));
    EXPECT_EQ(Entries(more), (std::vector<std::string>{"farm", "zoo"}));
    EXPECT_EQ(TitleOf(more, "farm"), "Ferme");
    EXPECT_TRUE(Logged("Image <red> is cached. Loading from file"));
    EXPECT_TRUE(Logged("Image <farm_icon> is cached. Loading from file"));
    EXPECT_TRUE(Logged("Image <farm_banner> is cached. Loading from file"));
    EXPECT_FALSE(LoggedPart("NOT cached"));
    more->ShowBanner();
    EXPECT_TRUE(more->bannerObject->activeSelf());
    // The second run neither added a file nor removed one.
    EXPECT_EQ(FilesWritten(), cache);
}

TEST_F(MoreAppsTest, AnUnreachableServerIsAskedAgainEveryFourSeconds) {
    // The address has to be taken while the server exists; it then points to a port where nothing
    // answers.
    std::string url = server->Url("/button.xml");
    server.reset();  // nothing listens there any more
    MoreAppsButton* more = Make(url, url);
    const std::string line = "Error downloading more apps, retrying in 4 seconds...";
    // Four failures have three waits of 4 seconds between them, 12 seconds in all. The limit of 60
    // * 20 frames is 20 seconds, which leaves room for the time the connections take to fail.
    ASSERT_TRUE(Until([&] { return TimesOf(line).size() >= 4; }, 60 * 20));
    // From each failure to the next try: the four seconds and the frame the routine waits at
    // its top, whatever the network took.
    std::vector<double> failed = TimesOf(line), tries = TimesOf("Downloading more apps...");
    // Each failure belongs to a try logged before it, so tries[i + 1] is the one that follows
    // failed[i]. This check and the loop's bound keep that index in range.
    ASSERT_GE(tries.size(), failed.size());
    for (size_t i = 0; i + 1 < failed.size(); ++i) {
        const double wait = tries[i + 1] - failed[i];
        EXPECT_GE(wait, 4.0);
        // The upper bound is 4.05 seconds, three frames above the pause itself.
        EXPECT_LE(wait, 4.0 + 3.0 / 60) << "no drift beyond a few frames";
    }
    EXPECT_FALSE(more->showObject->activeSelf());
    EXPECT_TRUE(FilesWritten().empty());
    // Between two tries nothing is asked of the network.
    EXPECT_EQ(wx::WebClient::runningCount(), 0u);
}

TEST_F(MoreAppsTest, AMissingPanelFeedIsAskedAgainEverySecondAndAMissingPictureEveryFive) {
    const std::string b = server->Url("");
    // Only the button feed has a route. The panel feed and the picture it names have none and are
    // answered with 404.
    server->Route("/button.xml", {200, "<moreapps><app id=\"gone\" imagesrc=\"" + b +
                                           "/img/gone.png\"/></moreapps>"});
    MoreAppsButton* more = Make(server->Url("/button.xml"), server->Url("/panel.xml"));
    const std::string panelLine = "Error downloading panel apps, retrying in 1 second...";
    const std::string imageLine = "Error downloading image gone , retrying in 5 seconds...";
    // Three failures five seconds apart need a little over 10 of the 16 simulated seconds. In that
    // time the panel feed, asked every second, fails often enough for its own three.
    ASSERT_TRUE(Until([&] { return TimesOf(imageLine).size() >= 3; }, 60 * 16));
    for (const auto& [line, gap] : {std::pair{panelLine, 1.0}, std::pair{imageLine, 5.0}}) {
        std::vector<double> t = TimesOf(line);
        ASSERT_GE(t.size(), 3u) << line;
        for (size_t i = 1; i < t.size(); ++i) {
            // Measured from one failure to the next, so a picture's gap must lie from 5.0 up to
            // just under 6.0 seconds, and the panel feed's from 1.0 up to just under 2.0.
            EXPECT_GE(t[i] - t[i - 1], gap) << line;
            // The request's own time is in there too: only a gross drift is caught.
            EXPECT_LT(t[i] - t[i - 1], gap + 1.0) << line;
        }
    }
    // Every try reached the server: the 404s were real requests, not a loop without them.
    size_t panelAsks = 0;
    for (const auto& p : server->requests()) panelAsks += p == "/panel.xml";
    // Not an equality, because the server may already have seen a request whose failure is not
    // logged yet.
    EXPECT_GE(panelAsks, TimesOf(panelLine).size());
    EXPECT_TRUE(more->appsButton.empty());
    EXPECT_FALSE(more->showObject->activeSelf());
    // The button feed is kept even though its only picture never came. Neither 404 answer leaves a
    // file.
    EXPECT_EQ(FilesWritten(), std::vector<std::string>{"cache/moreapps/.button_feed.xml"});
}

TEST_F(MoreAppsTest, BrokenAndHostileFeedsAreRefusedWithoutWritingOutsideTheCache) {
    // "../../x" would land beside the test's folder, where another program may have put an "x"
    // of its own: what counts is that this run made none.
    const fs::path outside = dataDir_.parent_path() / "x";
    const bool outsideBefore = fs::exists(outside);
    const std::string b = server->Url("");
    const std::string png = Png(10, 10, 0xabcdef);
    server->Route("/img/ok.png", {200, png});
    server->Route("/img/text.png", {200, "<html>not a picture</html>"});
    // 50u << 20 is 52,428,800 bytes. The test expects this one to fail as a download, unlike
    // text.png, which arrives whole and fails as a picture.
    server->Route("/img/huge.png", {200, std::string(50u << 20, 'x')});
    // The first five ids all point to a good picture, so only the name can be the reason for
    // refusing them: a climb out of the folder, a separator, an empty name, the parent folder, and
    // the name of the cached feed itself, which a picture would overwrite. Local has a good name
    // but a file address, while text and huge have bad content. Only ok is left.
    server->Route("/button.xml", {200,
                                  "<moreapps>"
                                  "<app id=\"../../x\" imagesrc=\"" +
                                      b +
                                      "/img/ok.png\"/>"
                                      "<app id=\"a/b\" imagesrc=\"" +
                                      b +
                                      "/img/ok.png\"/>"
                                      "<app id=\"\" imagesrc=\"" +
                                      b +
                                      "/img/ok.png\"/>"
                                      "<app id=\"..\" imagesrc=\"" +
                                      b +
                                      "/img/ok.png\"/>"
                                      "<app id=\".button_feed.xml\" imagesrc=\"" +
                                      b +
                                      "/img/ok.png\"/>"
                                      "<app id=\"local\" imagesrc=\"file:///etc/hostname\"/>"
                                      "<app id=\"text\" imagesrc=\"" +
                                      b +
                                      "/img/text.png\"/>"
                                      "<app id=\"huge\" imagesrc=\"" +
                                      b +
                                      "/img/huge.png\"/>"
                                      "<app id=\"ok\" imagesrc=\"" +
                                      b +
                                      "/img/ok.png\"/>"
                                      "</moreapps>"});
    const std::string en = "<translation lang=\"en\">T</translation>";
    std::string missing = PanelApp("nobanner", "1", "1", en, b);
    // Cuts the banner element out whole. The 9 is the length of "</banner>", added so that the
    // closing tag goes too.
    missing.replace(missing.find("<banner"),
                    missing.find("</banner>") + 9 - missing.find("<banner"), "");
    std::string badStore = PanelApp("badstore", "1", "0", en, b);
    badStore.replace(badStore.find("https://play.example/badstore"), 29, "javascript:alert(1)");
    // The order matters: the app without a banner stands just before the last one, so that the
    // test can tell whether reading stops there.
    server->Route("/panel.xml",
                  {200, "<moreapps>" + PanelApp("../../x", "1", "1", en, b) +
                            PanelApp("a/b", "1", "1", en, b) + PanelApp("", "1", "1", en, b) +
                            PanelApp("textimg", "1", "1", en, b) + badStore + missing +
                            PanelApp("after", "1", "1", en, b) + "</moreapps>"});
    server->Route("/img/textimg_icon.png", {200, "nope"});
    server->Route("/img/textimg_banner.png", {200, "nope"});
    server->Route("/img/badstore_icon.png", {200, png});
    MoreAppsButton* more = Make(server->Url("/button.xml"), server->Url("/panel.xml"));
    ASSERT_TRUE(Until([&] { return LoggedPart("has no <banner>"); }));
    // The three waits cover separate strands: the panel feed read to its faulty app, the button's
    // pictures all settled, and the two panel entries built.
    ASSERT_TRUE(Until([&] {
        return more->appsButton.size() == 1 && LoggedPart("Error downloading image huge");
    }));
    ASSERT_TRUE(Until([&] { return Entries(more).size() == 2; }));
    // Half a second more, so that an entry or a file that should not exist has time to appear
    // before the checks.
    Steps(30);

    for (const char* id : {"../../x", "a/b", "", "..", ".button_feed.xml"})
        EXPECT_TRUE(Logged(std::string("Image name refused (not a plain file name): <") + id + ">"))
            << id;
    EXPECT_TRUE(LoggedPart("Image address refused (only http and https): file:///etc/hostname"));
    EXPECT_TRUE(Logged("Image <text> is not a PNG or JPEG picture"));
    EXPECT_EQ(more->appsButton[0].id, "ok");
    // The textimg entry stands with the placeholder picture; the one without a banner ends
    // the feed, and the one after it never comes.
    EXPECT_EQ(Entries(more), (std::vector<std::string>{"textimg", "badstore"}));
    EXPECT_TRUE(more->bannerActiveIndexes.empty()) << "a banner that is no picture is not offered";
    more->ShowBanner();
    EXPECT_TRUE(Logged("Banner app was null"));
    EXPECT_FALSE(more->bannerObject->activeSelf());
    // A store address that is not a web page opens nothing, not even the gate.
    more->OpenPanel();
    Step();
    ASSERT_TRUE(Tap(more->appHolderTemplate->parent()->FindChild("badstore")));
    Steps(3);
    EXPECT_EQ(ParentalControl::Current(), nullptr);
    EXPECT_TRUE(LoggedPart("Store address refused"));

    // Neither text nor the two textimg pictures are here, so content that is no picture is not
    // kept, and the refused names left nothing either.
    EXPECT_EQ(FilesWritten(),
              (std::vector<std::string>{"cache/moreapps/.button_feed.xml",
                                        "cache/moreapps/.panel_feed.xml",
                                        "cache/moreapps/badstore_icon", "cache/moreapps/ok"}));
    // The cache lies two folders below the test's own, so cache/moreapps/../../x resolves to this
    // very path.
    EXPECT_FALSE(fs::exists(dataDir_ / "x"));
    EXPECT_EQ(fs::exists(outside), outsideBefore);
}

// A 76 kB PNG of 20000 x 20000 pixels took 5.1 GB and froze the interface for 8.7 s.
TEST_F(MoreAppsTest, APictureBombIsRefusedFromItsHeaderAndNeverKept) {
    const std::string b = server->Url("");
    const std::string ok = Png(10, 10, 0x00ff00);
    const std::string bomb = wxtest::PictureBomb(ok, 20000, 20000);
    server->Route("/img/bomb.png", {200, bomb});
    // Only 90,000 pixels in all, against 400,000,000 for the other one, yet its 9000 pixels of
    // width are expected to get it refused as well.
    server->Route("/img/wide.png", {200, wxtest::PictureBomb(ok, 9000, 10)});
    server->Route("/img/ok.png", {200, ok});
    server->Route("/img/boom_icon.png", {200, bomb});
    server->Route("/button.xml", {200, "<moreapps><app id=\"bomb\" imagesrc=\"" + b +
                                           "/img/bomb.png\"/><app id=\"wide\" imagesrc=\"" + b +
                                           "/img/wide.png\"/><app id=\"kept\" imagesrc=\"" + b +
                                           "/img/ok.png\"/></moreapps>"});
    server->Route(
        "/panel.xml",
        {200, "<moreapps>" +
                  PanelApp("boom", "1", "0", "<translation lang=\"en\">Boom</translation>", b) +
                  "</moreapps>"});
    // One an older build kept in the cache is dropped and fetched again.
    const fs::path cache = dataDir_ / "cache" / "moreapps";
    fs::create_directories(cache);
    // Planted under an id the button feed lists, before the component exists, so the cache is
    // found to hold it. The temporary stream closes at the end of the statement, so the file is
    // complete by then.
    std::ofstream(cache / "kept", std::ios::binary) << bomb;
    MoreAppsButton* more = Make(server->Url("/button.xml"), server->Url("/panel.xml"));
    // Boom is expected to get its panel entry although its icon is refused, so one bad picture
    // does not cost the app its place.
    ASSERT_TRUE(Until([&] {
        return more->appsButton.size() == 1 && Entries(more).size() == 1 &&
               LoggedPart("Image <wide> refused");
    }));
    Steps(30);
    const std::string tooMany = " pixels, more than a catalogue picture may have";
    EXPECT_TRUE(Logged("Image <bomb> refused: 20000 x 20000" + tooMany));
    EXPECT_TRUE(Logged("Image <wide> refused: 9000 x 10" + tooMany));
    EXPECT_TRUE(Logged("Image <boom_icon> refused: 20000 x 20000" + tooMany));
    // The server sends a good picture for kept, so this refusal can only concern the file planted
    // in the cache.
    EXPECT_TRUE(Logged("Image <kept> refused: 20000 x 20000" + tooMany));
    EXPECT_EQ(more->appsButton[0].id, "kept");
    EXPECT_EQ(more->appsButton[0].sprite->pixelSize.x, 10) << "fetched again, whole";
    // Of the four pictures only kept has a file, and by now it holds the one fetched from the
    // server.
    EXPECT_EQ(FilesWritten(),
              (std::vector<std::string>{"cache/moreapps/.button_feed.xml",
                                        "cache/moreapps/.panel_feed.xml", "cache/moreapps/kept"}));
}

// A catalogue of 5,000 apps put 1,146 files into the cache in 25 s and kept going.
TEST_F(MoreAppsTest, AFeedOfThousandsOfAppsShowsAndKeepsOnlyTheFirst) {
    const std::string b = server->Url("");
    const std::string en = "<translation lang=\"en\">App</translation>";
    const std::string png = Png(8, 8, 0x102030);
    std::string button = "<moreapps>", panel = "<moreapps>";
    // The panel's apps are longer: 2,500 of them fill its feed's megabyte.
    for (int i = 0; i < 5000; ++i) {
        const std::string id = "a" + std::to_string(i);
        // All the button's apps share one picture address, but each has its own id and so its own
        // request and its own file.
        button += "<app id=\"" + id + "\" imagesrc=\"" + b + "/img/p.png\"/>";
        if (i >= 2500) continue;
        panel += PanelApp(id, "1", "0", en, b);
        server->Route("/img/" + id + "_icon.png", {200, png});
    }
    server->Route("/img/p.png", {200, png});
    server->Route("/button.xml", {200, button + "</moreapps>"});
    server->Route("/panel.xml", {200, panel + "</moreapps>"});
    MoreAppsButton* more = Make(server->Url("/button.xml"), server->Url("/panel.xml"));
    const size_t cap = MoreAppsButton::kMaxApps;
    // Up to 3000 frames, 50 simulated seconds, twice the usual limit, since many pictures have to
    // come in one by one.
    ASSERT_TRUE(
        Until([&] { return more->appsButton.size() == cap && Entries(more).size() == cap; }, 3000));
    // Two more seconds, in which a component that ignored the limit would go on fetching and push
    // the counts past it.
    Steps(120);
    EXPECT_EQ(Entries(more).size(), cap);
    EXPECT_EQ(more->appsButton.size(), cap);
    // Two feeds, one button picture and one panel icon for each app shown. Banners add nothing
    // because their flag is "0". A limit of 10, say, would give 22.
    EXPECT_EQ(server->requests().size(), 2 + 2 * cap) << "nothing past the first apps is asked";
    EXPECT_EQ(FilesWritten().size(), 2 + 2 * cap);
    // The message gives the full number of apps in the feed, so the whole list is counted even
    // though only its first part is used.
    EXPECT_TRUE(Logged("More apps: the button feed lists 5000 apps; the first " +
                       std::to_string(cap) + " are shown"));
    EXPECT_TRUE(Logged("More apps: the panel feed lists 2500 apps; the first " +
                       std::to_string(cap) + " are shown"));
}

// The cache folder stays within its size: the files least recently used go first, and one
// just shown counts as used.
TEST_F(MoreAppsTest, TheCacheKeepsWithinItsSizeTheLeastRecentlyUsedGoingFirst) {
    // The limit is static and outlives this test, so its value is remembered here and put back at
    // the end.
    const uintmax_t before = MoreAppsButton::maxCacheBytes;
    MoreAppsButton::maxCacheBytes = 10000;
    const std::string b = server->Url("");
    const std::string png = Png(8, 8, 0x102030);
    const fs::path cache = dataDir_ / "cache" / "moreapps";
    fs::create_directories(cache);
    const auto now = fs::file_time_type::clock::now();
    struct Old {
        const char* name;
        size_t bytes;
        int hoursAgo;
    };
    // Together these are 9,900 bytes, just under the limit of 10,000. The feeds and the small
    // pictures push the folder over it. Removing oldest brings these three down to 4,900, so one
    // removal is enough and older and old survive.
    for (const Old& o : {Old{"oldest", 5000, 3}, Old{"older", 4000, 2}, Old{"old", 900, 1}}) {
        std::ofstream(cache / o.name) << std::string(o.bytes, 'x');
        fs::last_write_time(cache / o.name, now - std::chrono::hours(o.hoursAgo));
    }
    // Cached long ago but shown again now: it stays.
    std::ofstream(cache / "shown", std::ios::binary) << png;
    // By its date this is the stalest file of all, five hours against three for oldest. It can
    // only survive if showing it again counts as a use.
    fs::last_write_time(cache / "shown", now - std::chrono::hours(5));
    server->Route("/img/p.png", {200, png});
    server->Route("/button.xml", {200, "<moreapps><app id=\"shown\" imagesrc=\"" + b +
                                           "/img/p.png\"/><app id=\"fresh\" imagesrc=\"" + b +
                                           "/img/p.png\"/></moreapps>"});
    // An empty panel keeps its icons and banners out of the folder. The line "Count popup: 0" is
    // then the sign that the panel feed has been dealt with.
    server->Route("/panel.xml", {200, "<moreapps/>"});
    MoreAppsButton* more = Make(server->Url("/button.xml"), server->Url("/panel.xml"));
    ASSERT_TRUE(Until([&] { return more->appsButton.size() == 2 && Logged("Count popup: 0"); }));
    Steps(30);
    EXPECT_EQ(FilesWritten(),
              (std::vector<std::string>{"cache/moreapps/.button_feed.xml",
                                        "cache/moreapps/.panel_feed.xml", "cache/moreapps/fresh",
                                        "cache/moreapps/old", "cache/moreapps/older",
                                        "cache/moreapps/shown"}));
    EXPECT_TRUE(LoggedPart("the least recently used oldest is removed"));
    const std::vector<std::string> asked = server->requests();
    // Both apps name the same address, so a count of 1 means only fresh was fetched; 2 would mean
    // shown was too.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "/img/p.png"), 1)
        << "the picture shown from the cache is not fetched again";
    MoreAppsButton::maxCacheBytes = before;
}

TEST_F(MoreAppsTest, FeedsThatAreNotXmlOrEmptyShowNothingAndAreNotAskedAgain) {
    // panelAsked tells whether the panel feed is expected to be requested at all after the button
    // feed.
    struct Case {
        const char* name;
        Response button, panel;
        bool panelAsked;
    };
    // A button feed that cannot be read ends the run before the panel is asked for. One that is
    // valid but empty does not: the panel feed is still requested.
    const Case cases[] = {
        {"button feed not XML", {200, "<html><body>oops"}, {200, "<moreapps/>"}, false},
        {"panel feed not XML", {200, "<moreapps/>"}, {200, "{\"json\": true}"}, true},
        {"no apps at all", {200, "<moreapps/>"}, {200, "<moreapps></moreapps>"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A server for each case, so its request count starts at zero. The component is destroyed
        // at the end of the body, before this server goes out of scope.
        wxtest::LoopbackHttpServer s;
        s.Route("/button.xml", c.button);
        s.Route("/panel.xml", c.panel);
        log.clear();
        MoreAppsButton* more = Make(s.Url("/button.xml"), s.Url("/panel.xml"));
        Until([&] { return s.requests().size() >= (c.panelAsked ? 2u : 1u); });
        // Five seconds are longer than both feeds' retry pauses, 4 seconds and 1 second, so a
        // repeated request would show up in the count below.
        Steps(5 * 60);
        EXPECT_EQ(s.requests().size(), c.panelAsked ? 2u : 1u) << "no retry";
        EXPECT_FALSE(more->showObject->activeSelf());
        EXPECT_TRUE(Entries(more).empty());
        EXPECT_FALSE(more->gameObject()->transform().GetChildObject(0)->activeSelf());
        more->ShowBanner();
        EXPECT_FALSE(more->bannerObject->activeSelf());
        EXPECT_TRUE(Logged("Banner app was null"));
        EXPECT_FALSE(LoggedPart("Banner Image: "));
        wx::Destroy(more->gameObject());
        Step();
    }
}

TEST_F(MoreAppsTest, WithNoCatalogueAddressNothingIsAskedAndTheButtonStaysHidden) {
    // The server could answer everything, so an empty request list at the end means that nothing
    // was asked, not that nothing was found.
    ServeCatalogue();
    CatalogueAddress::SetOverride("");
    EXPECT_EQ(CatalogueAddress::ButtonFeed(), "");
    MoreAppsButton* more = Make(CatalogueAddress::ButtonFeed(), CatalogueAddress::PanelFeed());
    auto* ads = more->gameObject()->AddComponent<ManagerAds>();
    ads->moreApps = more;
    // Ten seconds exceed every retry pause used by the catalogue, the longest being the 5 seconds
    // for a picture.
    Steps(10 * 60);
    // In AdsTest the same call shows the button, but there the panel has an app in it. Here the
    // list is empty, and the button must stay hidden.
    ManagerAds::OpenMenu();
    Step();
    EXPECT_TRUE(server->requests().empty());
    EXPECT_EQ(wx::WebClient::runningCount(), 0u);
    EXPECT_FALSE(more->gameObject()->transform().GetChildObject(0)->activeSelf());
    EXPECT_TRUE(FilesWritten().empty());

    // The setting: the command line's address wins over the preferences'; neither may be
    // anything but http or https.
    wx::PlayerPrefs::SetString(CatalogueAddress::kPrefsKey, "https://prefs.example/cat");
    // The empty override set above does not hide the preference, and the feed's file name is added
    // after a slash.
    EXPECT_EQ(CatalogueAddress::ButtonFeed(), "https://prefs.example/cat/moreapps_button.xml");
    CatalogueAddress::SetOverride(server->Url("/feeds/"));
    // The base address ends in a slash here and had none before, yet the result has a single slash
    // in either case.
    EXPECT_EQ(CatalogueAddress::PanelFeed(), server->Url("/feeds/moreapps_panel.xml"));
    CatalogueAddress::SetOverride("");
    wx::PlayerPrefs::SetString(CatalogueAddress::kPrefsKey, "file:///etc");
    // The override is empty again, so the preference is what gets looked at; the empty result
    // comes from its file address being turned down.
    EXPECT_EQ(CatalogueAddress::ButtonFeed(), "");
}

}  // namespace
}  // namespace linkstest
