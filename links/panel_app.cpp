/*
 * Turns one catalogue entry into a visible row by cloning a template object, filling in picture
 * and title, and wiring its tap to the gated store page. Inflate takes its text from TitleIn and
 * reads the entry as it stands, so icon and titles must be set before the call.
 */
#include "links/panel_app.h"

#include "core/manager_user.h"
#include "links/more_apps_button.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

std::string PanelApp::TitleIn(const std::string& language) const {
    if (auto it = title.find(language); it != title.end()) return it->second;
    if (auto it = title.find("en"); it != title.end()) return it->second;
    // With neither language present, the map's order decides: titles in "de" and "fr" give the
    // "de" one.
    return title.empty() ? std::string() : title.begin()->second;
}

wx::GameObject* PanelApp::Inflate(wx::GameObject* appHolderTemplate) const {
    if (!appHolderTemplate || applicationIdentifier == appbundleid) return nullptr;
    // The template is switched on so that the copy starts out active, and off again once the copy
    // is done.
    appHolderTemplate->SetActive(true);
    wx::GameObject* copy = wx::Instantiate(appHolderTemplate, appHolderTemplate->parent());
    wx::GameObject* holder =
        copy->transform().childCount() > 0 ? copy->transform().GetChildObject(0) : nullptr;
    if (holder && holder->transform().childCount() > 1) {
        // A failed icon download keeps the template's own picture.
        if (auto* img = holder->transform().GetChildObject(0)->GetComponent<wx::Image>();
            img && icon)
            img->sprite = icon;
        if (auto* text = holder->transform().GetChildObject(1)->GetComponent<wx::Text>()) {
            // The title comes from a feed, so markup in it is shown as plain text.
            text->supportRichText = false;
            text->text = TitleIn(ManagerUser::UserInfo.Language);
        }
    }
    copy->transform().SetAsLastSibling();
    copy->name = id;
    auto* button = copy->GetComponent<wx::Button>();
    if (!button) button = copy->AddComponent<wx::Button>();
    button->onClick.Add([url = googleplayurl] { MoreAppsButton::OpenStorePage(url); });
    appHolderTemplate->SetActive(false);
    return copy;
}

void PanelApp::Check() const {
    wx::Debug::Log(" -- APP -- ");
    wx::Debug::Log("Id: " + id);
    wx::Debug::Log("Googleplayurl: " + googleplayurl);
    wx::Debug::Log("Applestoreurl: " + applestoreurl);
    wx::Debug::Log("Appbundleid: " + appbundleid);
    wx::Debug::Log("Iconsrc: " + iconsrc);
    wx::Debug::Log("Bannersrc: " + bannersrc);
    for (const auto& [code, text] : title) wx::Debug::Log("Title: " + code + " --> " + text);
}
