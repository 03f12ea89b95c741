#pragma once
// Where the cross-promotion catalogue lives: a base address under which the button feed and
// the panel feed lie. It is a setting, from the command line (--catalogue URL) or the
// preferences file ("catalogue_url"); with neither, the catalogue is off and the program makes
// no network connection at all.
#include <string>

class CatalogueAddress {
public:
    static inline const std::string kPrefsKey = "catalogue_url";
    static inline const std::string kButtonFeed = "moreapps_button.xml";
    static inline const std::string kPanelFeed = "moreapps_panel.xml";

    // The base address in use: the command line's, else the preferences', else empty. One
    // that is not http or https is refused with a log line and counts as empty.
    static std::string Base();
    static std::string ButtonFeed() { return Under(kButtonFeed); }
    static std::string PanelFeed() { return Under(kPanelFeed); }
    // The command line's address, for this run only (empty: none).
    static void SetOverride(std::string url) { override_ = std::move(url); }

private:
    static std::string Under(const std::string& file);
    static inline std::string override_;
};
