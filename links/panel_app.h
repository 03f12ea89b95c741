#pragma once
// One other app of the panel feed: its titles per language, its store pages and pictures.
#include <map>
#include <string>

#include "platform/object.h"
#include "platform/sprite.h"

struct PanelApp {
    // The running app's own package identifier: it never lists itself.
    static inline std::string applicationIdentifier = "com.Quillon.Wheelix";

    std::string id;
    std::map<std::string, std::string> title;
    std::string googleplayurl, applestoreurl, appbundleid, iconsrc, bannersrc;
    bool iconActive = false, bannerActive = false;
    wx::SpritePtr icon, banner;

    // The title in `language`, else the English one, else any one the feed gave.
    std::string TitleIn(const std::string& language) const;
    // Adds the entry to the panel as a copy of `appHolderTemplate` (child 0 holds the icon
    // image and the title text); a tap opens the store page behind the parental gate. Returns
    // the copy, or null when the entry is the running app itself.
    wx::GameObject* Inflate(wx::GameObject* appHolderTemplate) const;
    void Check() const;
};
