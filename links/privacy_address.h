#pragma once
// Where the privacy policy is read. A setting of the device ("privacy_url" in the "links"
// section of the settings file) may name a web page; without one, the page installed with the
// program in the child's language is opened, so the link works with no network and no site.
#include <string>

class PrivacyAddress {
public:
    static inline const char* kSection = "links";
    static inline const char* kKey = "privacy_url";

    // The address to open: the setting's when it is an http, https or file address, else the
    // installed page for `language` (English when that language has none). Empty only when
    // neither the setting nor any installed page exists.
    static std::string Resolve(const std::string& language);
    // The installed page for `language` as a file:// address, or empty.
    static std::string LocalPage(const std::string& language);
};
