/*
 * Gives the full address of a catalogue feed: Under joins a file name to whatever Base accepts,
 * and an empty base stays empty.
 */
#include "links/catalogue_address.h"

#include "platform/http/web_request.h"
#include "platform/log.h"
#include "platform/prefs.h"

std::string CatalogueAddress::Base() {
    std::string base = override_.empty() ? wx::PlayerPrefs::GetString(kPrefsKey, "") : override_;
    if (base.empty()) return base;
    if (!wx::WebRequest::IsAllowedUrl(base)) {
        wx::Debug::LogWarning("Catalogue address refused (only http and https): " + base);
        return {};
    }
    return base;
}

std::string CatalogueAddress::Under(const std::string& file) {
    std::string base = Base();
    if (base.empty()) return base;
    // A base with or without its closing slash gives the same feed address.
    if (base.back() != '/') base += '/';
    return base + file;
}
