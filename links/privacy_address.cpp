/*
 * Picks the address of the privacy policy: the device's setting wins when it starts with an
 * accepted scheme, otherwise an installed page is turned into a file address.
 */
#include "links/privacy_address.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/settings_file.h"

namespace {

bool HasScheme(const std::string& url, const std::string& scheme) {
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

}  // namespace

std::string PrivacyAddress::LocalPage(const std::string& language) {
    std::string page;
    // A language code is a name inside the page folder, never a path of its own.
    if (!language.empty() && language.find_first_of("/\\.") == std::string::npos)
        page = wx::Resources::Find("privacy/" + language + ".html");
    if (page.empty()) page = wx::Resources::Find("privacy/en.html");
    if (page.empty()) return {};
    std::error_code ec;
    const std::string absolute = std::filesystem::absolute(page, ec).lexically_normal().string();
    // On an error `absolute` is empty, so the path as found is used instead.
    return "file://" + (ec ? page : absolute);
}

std::string PrivacyAddress::Resolve(const std::string& language) {
    wx::SettingsFile settings;
    settings.Load();
    const std::string set = settings.GetString(kSection, kKey, "");
    if (!set.empty()) {
        if (HasScheme(set, "https://") || HasScheme(set, "http://") || HasScheme(set, "file://"))
            return set;
        settings.ReportRejected(kSection, kKey);
    }
    return LocalPage(language);
}
