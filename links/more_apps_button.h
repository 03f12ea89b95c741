#pragma once
// The maker's other apps, from a catalogue of two XML feeds downloaded over HTTP and cached:
// the more-apps button (a picture cycling through the button feed's images), the panel (one
// entry per app of the panel feed, icon and title in the user's language) and the full-screen
// banner the advert manager may show. Every store page opens behind the parental gate.
//
// Child 0 of the component's object is the visible button; the advert manager shows and hides
// it. With no catalogue address the component asks nothing of the network and keeps it hidden.
#include <memory>
#include <string>
#include <vector>

#include "links/button_app.h"
#include "links/panel_app.h"
#include "platform/http/web_request.h"
#include "platform/object.h"
#include "platform/xml/xml_document.h"

namespace wx {
class Image;
}
class GridLayoutResize;

class MoreAppsButton : public wx::Component {
public:
    std::string uriButton;
    std::string uriPopup;
    float showTime = 3;
    wx::Ref<wx::GameObject> appHolderTemplate;
    wx::Ref<wx::GameObject> moreAppsPanel;
    wx::Ref<wx::GameObject> showObject;
    wx::Ref<wx::Image> showImage;
    wx::Ref<wx::GameObject> bannerObject;
    wx::Ref<GridLayoutResize> grid;

    std::shared_ptr<PanelApp> bannerApp;
    std::vector<ButtonApp> appsButton;
    std::vector<std::shared_ptr<PanelApp>> appsPanel;
    std::vector<int> bannerActiveIndexes;
    wx::XmlDocument xmlDoc;
    std::string folder;

    // Limits of one download: a feed is a few kilobytes, a banner a few hundred.
    static inline wx::WebRequestOptions feedOptions{20, 10, 1u << 20, 5};
    static inline wx::WebRequestOptions imageOptions{30, 10, 8u << 20, 5};
    // What the catalogue takes at most: apps of a feed shown (and their pictures kept), pixels
    // of one picture judged from its header before decoding, and bytes of the whole cache
    // folder, the files least recently used going first.
    static constexpr size_t kMaxApps = 40;
    static constexpr long long kMaxPicturePixels = 4ll << 20;
    static constexpr int kMaxPictureSide = 4096;
    static inline uintmax_t maxCacheBytes = 32u << 20;
    // The feeds' last good copies, kept beside the images so a run without a connection still
    // shows the catalogue. Their names start with a dot, which no image's name may.
    static inline const std::string kButtonFeedCache = ".button_feed.xml";
    static inline const std::string kPanelFeedCache = ".panel_feed.xml";

    // Whether a catalogue address is set: without one nothing is requested or shown.
    bool configured() const { return !uriButton.empty(); }
    // Whether the panel lists an app: until then the button would open an empty card.
    bool hasEntries() const;

    void Start() override;
    void OpenPanel();
    void ClosePanel();
    void ShowBanner();
    void CloseBanner();
    void SaveImage(const std::string& id, const std::string& bytes);

    // The picture in `bytes`, or null (with a log line) when it is no PNG or JPEG or declares
    // more pixels than the catalogue takes.
    static wx::SpritePtr Picture(const std::string& name, const std::string& bytes);

    // A cache file name taken from a feed: a plain name (letters, digits, '.', '_', '-', not
    // starting with '.', at most 100 long) that cannot leave the cache folder.
    static bool IsPlainName(const std::string& id);
    // A store page, http or https only, behind the parental gate.
    static void OpenStorePage(const std::string& url);

    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine LoadingRoutine();
    wx::Routine LoadImage(std::string id, std::string imagesrc);
    wx::Routine ShowButton();
    wx::Routine LoadAppsPanel();
    // The picture of `name` from the cache (or null), dropping a cached file that is no picture.
    wx::SpritePtr FromCache(const std::string& name);
    // A feed's body from the network, else from its last good copy; empty when neither.
    std::string CachedFeed(const std::string& file);
    void SaveFeed(const std::string& file, const std::string& body);
    // Removes the least recently used files until the folder is within maxCacheBytes; `kept`
    // (the picture just written) stays. The pictures are what grows; the two feeds are held
    // to their download limit.
    void TrimCache(const std::string& kept);
    std::string PathOf(const std::string& name) const;
    void SetButtonActive(bool on);
};
