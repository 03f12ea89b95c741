/*
 * Fills the more-apps button, panel and banner from two XML feeds and the pictures they name.
 * Start launches LoadingRoutine, which reads the button feed and then starts one LoadImage per
 * app, ShowButton to cycle the pictures, and LoadAppsPanel for the second feed. Feeds and pictures
 * are kept in one cache folder, whose path LoadingRoutine sets before anything else uses it. The
 * routines share appsButton, appsPanel and xmlDoc, and hand over to one another only where they
 * wait. Downloaded or cached, a picture passes through Picture before it is shown.
 */
#include "links/more_apps_button.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "core/manager_user.h"
#include "links/manager_ads.h"
#include "links/parental_control.h"
#include "platform/application.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/picture_size.h"
#include "platform/random.h"
#include "platform/storage.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "util/grid_layout_resize.h"

using wx::Debug;

namespace {

// The match is exact: "1" and "true" switch a picture on, while "True" or "yes" leave it off.
bool IsActive(const wx::XmlNode& node) {
    const std::string v = node.attribute("active");
    return v == "1" || v == "true";
}

// The inner cast matters for bytes above 127: std::tolower is undefined for a negative char.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Used for log lines only; the paths that reach the disk keep their own separators.
std::string Backslashed(std::string s) {
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}

// An unset reference is passed over, so callers need not test which of the optional objects the
// scene has.
void SetActive(const wx::Ref<wx::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// A feed of thousands of apps would fill the cache and never finish downloading.
void KeepFirstApps(std::vector<wx::XmlNode>& nodes, const char* feed) {
    if (nodes.size() <= MoreAppsButton::kMaxApps) return;
    Debug::LogWarning("More apps: the " + std::string(feed) + " feed lists " +
                      std::to_string(nodes.size()) + " apps; the first " +
                      std::to_string(MoreAppsButton::kMaxApps) + " are shown");
    nodes.resize(MoreAppsButton::kMaxApps);
}

// What each app of the panel feed must have. The order counts for the log: with both icon and
// banner absent, icon is the one named.
const char* const kRequired[] = {"googleplayurl", "applestoreurl", "appbundleid", "icon", "banner"};

}  // namespace

// The name becomes a file name in the cache folder, so it must not lead out of it: "../x" fails on
// its leading dot and "a/b" on the slash. A name such as "my-app_2" passes.
bool MoreAppsButton::IsPlainName(const std::string& id) {
    if (id.empty() || id.size() > 100 || id.front() == '.') return false;
    for (unsigned char c : id)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

void MoreAppsButton::OpenStorePage(const std::string& url) {
    if (!wx::WebRequest::IsAllowedUrl(url)) {
        Debug::LogWarning("Store address refused (only http and https): " + url);
        return;
    }
    // The address is copied into the callback, which may run after this function's argument is
    // gone.
    ParentalControl::Open([url] { wx::Application::OpenURL(url); });
}

std::string MoreAppsButton::PathOf(const std::string& name) const {
    return (std::filesystem::path(folder) / name).string();
}

void MoreAppsButton::Start() {
    // The advert manager outlives the screen that set it up: a new menu's corner replaces the
    // one that went with the last menu.
    if (ManagerAds::instance && !ManagerAds::instance->moreApps)
        ManagerAds::instance->moreApps = this;
    // The button waits for the panel's first app: a parent must not find an empty card.
    SetButtonActive(false);
    if (!configured()) {
        // No catalogue address: nothing is asked of the network and nothing shows.
        Debug::Log("More apps: no catalogue address set");
        SetActive(moreAppsPanel, false);
        SetActive(appHolderTemplate, false);
        SetActive(showObject, false);
        SetActive(bannerObject, false);
        return;
    }
    StartRoutine(LoadingRoutine());
}

// An app counts when the feed marks its icon active and it is not this program itself, so a feed
// that lists only this program never brings the button up.
bool MoreAppsButton::hasEntries() const {
    return std::any_of(appsPanel.begin(), appsPanel.end(), [](const auto& a) {
        return a->iconActive && a->appbundleid != PanelApp::applicationIdentifier;
    });
}

// The first child is switched rather than this object, which carries the running routines.
void MoreAppsButton::SetButtonActive(bool on) {
    if (gameObject()->transform().childCount() > 0)
        gameObject()->transform().GetChildObject(0)->SetActive(on);
}

// The loop is there for the retry alone: a failed request with no saved copy starts again from the
// top, and the other paths end in co_return.
wx::Routine MoreAppsButton::LoadingRoutine() {
    while (true) {
        folder = (std::filesystem::path(wx::Storage::temporaryCachePath()) / "moreapps").string();
        Debug::Log("Folder path is: " + folder);
        // Hidden before the first frame is drawn, not after: an empty picture must not flash.
        SetActive(moreAppsPanel, false);
        SetActive(appHolderTemplate, false);
        SetActive(showObject, false);
        SetActive(bannerObject, false);
        co_await wx::NextFrame{};
        Debug::Log("Downloading more apps...");
        wx::WebRequestPtr req = co_await wx::WebRequest::Get(uriButton, feedOptions);
        std::string body;
        if (req->error()) {
            // The saved copy is read only after the request has failed, so a feed that can be
            // reached takes precedence over an older one.
            body = CachedFeed(kButtonFeedCache);
            if (body.empty()) {
                Debug::Log("Error downloading more apps, retrying in 4 seconds...");
                // A plain wait: nothing runs for the feed until it is over.
                co_await wx::RealSeconds{4};
                continue;
            }
        } else {
            body = req->text();
        }
        // A body that is not XML ends the routine without a retry, and then the panel feed is not
        // asked for either.
        if (!xmlDoc.Load(body)) {
            Debug::LogWarning("More apps: the button feed is not XML: " + xmlDoc.errorText());
            co_return;
        }
        // Saved only once it has parsed, so an error page served in place of the feed cannot
        // overwrite a good copy.
        if (!req->error()) SaveFeed(kButtonFeedCache, body);
        Debug::Log("Content button: " + body);
        std::vector<wx::XmlNode> nodes = xmlDoc.SelectNodes("/moreapps/app");
        Debug::Log("Count button: " + std::to_string(nodes.size()));
        KeepFirstApps(nodes, "button");
        // The attributes are taken out as strings now, because LoadAppsPanel later loads its own
        // feed into the same xmlDoc. The downloads run side by side, so appsButton fills in order
        // of arrival, not in feed order.
        for (const wx::XmlNode& node : nodes)
            StartRoutine(LoadImage(node.attribute("id"), node.attribute("imagesrc")));
        StartRoutine(ShowButton());
        StartRoutine(LoadAppsPanel());
        co_return;
    }
}

// Adds one picture to the button's cycle, from the cache if possible. The arguments are taken by
// value because the routine outlives the loop that starts it.
wx::Routine MoreAppsButton::LoadImage(std::string id, std::string imagesrc) {
    if (!IsPlainName(id)) {
        Debug::LogWarning("Image name refused (not a plain file name): <" + id + ">");
        co_return;
    }
    if (wx::Storage::Exists(PathOf(id))) {
        Debug::Log("Image <" + id + "> is cached. Loading from file");
        // FromCache deletes a file it cannot use and returns null; control then falls through to
        // the download below.
        if (wx::SpritePtr sprite = FromCache(id)) {
            appsButton.push_back({id, imagesrc, sprite});
            co_return;
        }
    }
    Debug::Log("Image <" + id + "> is NOT cached. Downloading form the Internet");
    if (!wx::WebRequest::IsAllowedUrl(imagesrc)) {
        Debug::LogWarning("Image address refused (only http and https): " + imagesrc);
        co_return;
    }
    // Only a failed request is repeated, for as long as it keeps failing. An answer that is no
    // usable picture ends the routine, as asking again would likely bring the same bytes.
    while (true) {
        wx::WebRequestPtr req = co_await wx::WebRequest::Get(imagesrc, imageOptions);
        if (req->error()) {
            Debug::Log("Error downloading image " + id + " , retrying in 5 seconds...");
            co_await wx::RealSeconds{5};
            continue;
        }
        // Not a picture, or one too large: nothing of it is shown or kept.
        wx::SpritePtr sprite = Picture(id, req->bytes());
        if (!sprite) co_return;
        // Added before it is saved, so a full disk costs the cached copy but not the picture on
        // screen.
        appsButton.push_back({id, imagesrc, sprite});
        SaveImage(id, req->bytes());
        co_return;
    }
}

wx::Routine MoreAppsButton::ShowButton() {
    Debug::Log("Start corroutine ShowImages");
    // Without a first picture there is nothing to index, and the modulo below would divide by
    // zero. If none arrives, the routine stays here and showObject stays hidden.
    co_await wx::Until{[this] { return !appsButton.empty(); }};
    size_t index = 0;
    SetActive(showObject, true);
    while (true) {
        if (showImage) showImage->sprite = appsButton[index].sprite;
        co_await wx::Seconds{showTime};
        // The size is read anew each turn, so late pictures join the cycle: after index 2 of three
        // comes 0, but if a fourth has arrived meanwhile, (2 + 1) % 4 gives 3. The list only
        // grows, which keeps the index valid.
        index = (index + 1) % appsButton.size();
    }
}

// Works in three stages: get the feed, copy its apps into entries, then fetch the pictures one app
// at a time, so that the panel grows in feed order while the rest is still loading.
wx::Routine MoreAppsButton::LoadAppsPanel() {
    std::string body;
    bool fresh = false;
    while (true) {
        wx::WebRequestPtr req = co_await wx::WebRequest::Get(uriPopup, feedOptions);
        if (!req->error()) {
            body = req->text();
            fresh = true;
            break;
        }
        body = CachedFeed(kPanelFeedCache);
        if (!body.empty()) break;
        Debug::Log("Error downloading panel apps, retrying in 1 second...");
        co_await wx::RealSeconds{1};
    }
    if (!xmlDoc.Load(body)) {
        Debug::LogWarning("More apps: the panel feed is not XML: " + xmlDoc.errorText());
        co_return;
    }
    // A body that came from the cache is not written back.
    if (fresh) SaveFeed(kPanelFeedCache, body);
    Debug::Log("Content popup: " + body);
    std::vector<wx::XmlNode> nodes = xmlDoc.SelectNodes("/moreapps/app");
    Debug::Log("Count popup: " + std::to_string(nodes.size()));
    KeepFirstApps(nodes, "panel");

    // Everything is read before the first download: the document's nodes do not outlive it.
    std::vector<std::shared_ptr<PanelApp>> entries;
    for (const wx::XmlNode& node : nodes) {
        const char* missing = nullptr;
        // Keeps the first missing name and ignores later ones.
        for (const char* name : kRequired)
            if (!node.child(name)) missing = missing ? missing : name;
        if (missing) {
            Debug::LogWarning("More apps: an app of the panel feed has no <" +
                              std::string(missing) + ">; the rest of the feed is skipped");
            // Apps already read are kept: in a feed of five whose third lacks a banner element,
            // the first two are shown.
            break;
        }
        auto app = std::make_shared<PanelApp>();
        app->id = node.attribute("id");
        app->googleplayurl = node.childText("googleplayurl");
        app->applestoreurl = node.childText("applestoreurl");
        app->appbundleid = node.childText("appbundleid");
        app->iconsrc = node.childText("icon");
        app->bannersrc = node.childText("banner");
        app->iconActive = IsActive(node.child("icon"));
        app->bannerActive = IsActive(node.child("banner"));
        // Compared in lower case, so the feed's spelling does not matter. Apps are dropped at this
        // stage, before positions are counted, and so leave no gaps in appsPanel.
        if (Lower(app->appbundleid) == "com.quillon.corvalo") continue;
        if (!IsPlainName(app->id)) {
            Debug::LogWarning("Image name refused (not a plain file name): <" + app->id + ">");
            continue;
        }
        for (const wx::XmlNode& t : node.children("title/translation")) {
            const std::string lang = t.attribute("lang");
            // With two titles in one language the first stands, since emplace does not overwrite.
            if (!app->title.emplace(lang, t.text()).second)
                Debug::LogWarning("More apps: a second title in \"" + lang + "\" for " + app->id);
        }
        entries.push_back(std::move(app));
    }

    // Equals the index the current app will have in appsPanel. If the first and third of three
    // apps have banners, bannerActiveIndexes ends as 0 and 2.
    int position = 0;
    for (const std::shared_ptr<PanelApp>& app : entries) {
        if (app->iconActive) {
            const std::string name = app->id + "_icon";
            if (wx::Storage::Exists(PathOf(name))) {
                Debug::Log("Image <" + name + "> is cached. Loading from file");
                app->icon = FromCache(name);
            }
            // True both when no file was cached and when the cached one proved unusable. Unlike
            // the button's pictures, this download is tried once, so one dead address does not
            // hold up the apps after it.
            if (!app->icon) {
                Debug::Log("Image <" + name + "> is NOT cached. Downloading from THE INTERNET");
                wx::WebRequestPtr req = co_await wx::WebRequest::Get(app->iconsrc, imageOptions);
                if (!req->error()) app->icon = Picture(name, req->bytes());
                if (app->icon)
                    SaveImage(name, req->bytes());
                else
                    Debug::LogWarning("Image <" + name + "> could not be downloaded");
            }
            // Called once the icon is settled, since the wait above may last many frames.
            app->Inflate(appHolderTemplate.get());
        }
        if (app->bannerActive) {
            const std::string name = app->id + "_banner";
            if (wx::Storage::Exists(PathOf(name))) {
                Debug::Log("Image <" + name + "> is cached. Loading from file");
                app->banner = FromCache(name);
            }
            if (!app->banner) {
                wx::WebRequestPtr req = co_await wx::WebRequest::Get(app->bannersrc, imageOptions);
                if (!req->error()) app->banner = Picture(name, req->bytes());
                if (app->banner)
                    SaveImage(name, req->bytes());
                else
                    Debug::LogWarning("Image <" + name + "> could not be downloaded");
            }
            // A banner that could not be had is never offered.
            if (app->banner) {
                // The latest app with a banner serves until the random choice at the end, so
                // ShowBanner has something to show while loading goes on. The index is stored
                // shortly before the app joins appsPanel, but no wait lies between, so no other
                // routine sees an index without its app.
                bannerApp = app;
                bannerActiveIndexes.push_back(position);
            }
        }
        // Comparing before and after the push finds the one app that makes the panel worth
        // opening. If the first app is this program itself, both tests are false and the button
        // waits for the next.
        const bool firstEntry = !hasEntries();
        appsPanel.push_back(app);
        if (firstEntry && hasEntries()) SetButtonActive(true);
        if (grid) grid->UpdateSize();
        ++position;
    }
    // Replaces the last banner to arrive by a random one: with indexes 0 and 2, the draw picks a
    // place in that list, not in appsPanel.
    if (!bannerActiveIndexes.empty()) {
        bannerApp = appsPanel[bannerActiveIndexes[wx::Random::Range(
            0, static_cast<int>(bannerActiveIndexes.size()))]];
        Debug::Log("Banner Image: " + bannerApp->id);
    }
}

// The one way from bytes to a sprite. The dimensions are checked before Sprite::FromBytes gets the
// data, because a small compressed file can unpack into an enormous picture. Callers must expect
// null.
wx::SpritePtr MoreAppsButton::Picture(const std::string& name, const std::string& bytes) {
    const std::optional<wx::PictureSize> size = wx::ReadPictureSize(bytes);
    if (!size) {
        Debug::LogWarning("Image <" + name + "> is not a PNG or JPEG picture");
        return nullptr;
    }
    // The area has its own limit, as two permitted sides can still make too many pixels. It is
    // computed in 64 bits: 50000 x 50000 is 2,500,000,000, more than a 32-bit int holds.
    if (size->width > kMaxPictureSide || size->height > kMaxPictureSide ||
        static_cast<long long>(size->width) * size->height > kMaxPicturePixels) {
        Debug::LogWarning("Image <" + name + "> refused: " + std::to_string(size->width) + " x " +
                          std::to_string(size->height) +
                          " pixels, more than a catalogue picture may have");
        return nullptr;
    }
    return wx::Sprite::FromBytes(name, bytes);
}

wx::SpritePtr MoreAppsButton::FromCache(const std::string& name) {
    // The read has the same size limit as a download, so an oversized file left in the folder is
    // not accepted either.
    std::optional<std::string> bytes = wx::Storage::ReadFile(PathOf(name), imageOptions.maxBytes);
    wx::SpritePtr sprite = bytes ? Picture(name, *bytes) : nullptr;
    // Takes the errors of both file calls below and is not looked at: failing to renew the time or
    // remove the file must not throw or cost the picture.
    std::error_code ec;
    // Shown now, so not among the old files the cache lets go first.
    if (sprite)
        std::filesystem::last_write_time(PathOf(name),
                                         std::filesystem::file_time_type::clock::now(), ec);
    if (!sprite) {
        // Downloaded again rather than kept broken.
        Debug::LogWarning("Cached image <" + name + "> is unreadable; it is dropped");
        std::filesystem::remove(PathOf(name), ec);
    }
    return sprite;
}

// Empty means there is no usable copy, whether the folder is not yet set, the file cannot be read
// or it holds nothing.
std::string MoreAppsButton::CachedFeed(const std::string& file) {
    if (folder.empty()) return {};
    std::optional<std::string> body = wx::Storage::ReadFile(PathOf(file), feedOptions.maxBytes);
    if (!body || body->empty()) return {};
    Debug::Log("More apps: no connection; using the catalogue kept from an earlier run");
    return *body;
}

void MoreAppsButton::SaveFeed(const std::string& file, const std::string& body) {
    std::string error;
    // The write is tried only if the folder is there, and error then tells of whichever step
    // failed. A failure is only logged, since the feed in memory still serves this run.
    if (!wx::Storage::EnsureDirectory(folder, &error) ||
        !wx::Storage::AtomicWrite(PathOf(file), body, &error))
        Debug::LogWarning("More apps: the catalogue could not be kept: " + error);
}

// Removes the oldest files until the folder is within maxCacheBytes. The file named by kept counts
// towards the total but is not removed. With a limit of 100 and files of 50 (oldest), 40 and 30
// (kept), the total of 120 drops to 70 after one removal and the 40 stays. The saved feeds lie in
// the same folder and are counted too.
void MoreAppsButton::TrimCache(const std::string& kept) {
    namespace fs = std::filesystem;
    struct Entry {
        fs::file_time_type time;
        uintmax_t size;
        fs::path path;
    };
    std::vector<Entry> files;
    uintmax_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e;
        if (!it->is_regular_file(e)) continue;
        const uintmax_t size = it->file_size(e);
        // On failure file_size returns the largest uintmax_t, which would ruin the total.
        if (e) continue;
        total += size;
        if (it->path().filename() != kept)
            files.push_back({it->last_write_time(e), size, it->path()});
    }
    if (total <= maxCacheBytes) return;
    std::sort(files.begin(), files.end(),
              [](const Entry& a, const Entry& b) { return a.time < b.time; });
    for (const Entry& f : files) {
        if (total <= maxCacheBytes) break;
        std::error_code e;
        // The total goes down only for files really removed, so one that cannot be deleted makes
        // the loop go on to the next.
        if (!fs::remove(f.path, e)) continue;
        total -= f.size;
        Debug::Log("More apps: the cache is over " + std::to_string(maxCacheBytes) +
                   " bytes; the least recently used " + f.path.filename().string() + " is removed");
    }
}

void MoreAppsButton::SaveImage(const std::string& id, const std::string& bytes) {
    // Only plain names reach here; checked again since this writes a file.
    if (!IsPlainName(id)) return;
    std::string error;
    if (!wx::Storage::Exists(folder)) {
        Debug::Log("Creating directory");
        wx::Storage::EnsureDirectory(folder, &error);
    }
    if (wx::Storage::AtomicWrite(PathOf(id), bytes, &error)) {
        Debug::Log("Saved Data to: " + Backslashed(folder));
        // Trimmed only after a successful write, with the new picture exempt so that it does not
        // fall victim to its own arrival.
        TrimCache(id);
    } else {
        Debug::LogWarning("Failed To Save Data to: " + Backslashed(folder));
        Debug::LogWarning("Error: " + error);
    }
}

// Only switches the panel on. LoadAppsPanel fills it in the background, so apps may still be added
// while it is open.
void MoreAppsButton::OpenPanel() {
    SetActive(moreAppsPanel, true);
}

void MoreAppsButton::ClosePanel() {
    SetActive(moreAppsPanel, false);
}

// Shows the app chosen earlier, then draws the one for the next call. The draw may give the same
// app again.
void MoreAppsButton::ShowBanner() {
    if (!bannerApp) {
        Debug::LogWarning("Banner app was null");
        return;
    }
    if (bannerObject) {
        // The picture sits two levels down, on the first child of the first child; where either is
        // absent, the banner opens without changing its picture.
        wx::GameObject* holder = bannerObject->transform().childCount() > 0
                                     ? bannerObject->transform().GetChildObject(0)
                                     : nullptr;
        if (holder && holder->transform().childCount() > 0)
            if (auto* img = holder->transform().GetChildObject(0)->GetComponent<wx::Image>())
                img->sprite = bannerApp->banner;
        auto* button = bannerObject->GetComponent<wx::Button>();
        if (!button) button = bannerObject->AddComponent<wx::Button>();
        // The same button serves every showing. Without this, a tap would also open the pages of
        // the apps shown before.
        button->onClick.Clear();
        // The address is copied because bannerApp is replaced a few lines below, while the banner
        // is still open.
        button->onClick.Add([url = bannerApp->googleplayurl] { OpenStorePage(url); });
        bannerObject->SetActive(true);
    }
    if (!bannerActiveIndexes.empty())
        bannerApp = appsPanel[bannerActiveIndexes[wx::Random::Range(
            0, static_cast<int>(bannerActiveIndexes.size()))]];
    Debug::Log("Banner Image: " + bannerApp->id);
}

// Hides the banner and then runs the step that was waiting for it to close, if there is one.
void MoreAppsButton::CloseBanner() {
    Debug::Log("CrossPromotion closed");
    SetActive(bannerObject, false);
    if (ManagerAds::adCallback) {
        // Taken out and cleared before the call, so the action runs once, and a new callback it
        // may set is not wiped afterwards. The explicit nullptr is needed because a moved-from
        // std::function is not guaranteed to be empty.
        auto action = std::move(ManagerAds::adCallback);
        ManagerAds::adCallback = nullptr;
        action();
    }
}

void MoreAppsButton::Inspect(wx::Inspector& ins) const {
    ins.Field("uriButton", uriButton);
    ins.Field("uriPopup", uriPopup);
    ins.Field("appsButton", static_cast<int>(appsButton.size()));
    ins.Field("appsPanel", static_cast<int>(appsPanel.size()));
    // Reads as an empty string until an app with a banner has loaded.
    ins.Field("bannerApp", bannerApp ? bannerApp->id : std::string());
}
