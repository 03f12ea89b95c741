/*
 * Makes its object a button whose tap hands the parental gate an action that opens a web address.
 */
#include "links/url_button.h"

#include "core/manager_user.h"
#include "links/parental_control.h"
#include "links/privacy_address.h"
#include "platform/application.h"
#include "platform/inspector.h"
#include "platform/ui/button.h"

void UrlButton::Start() {
    auto* button = gameObject()->GetComponent<wx::Button>();
    if (!button) button = gameObject()->AddComponent<wx::Button>();
    if (subscription_ == 0) subscription_ = button->onClick.Add([this] { ButtonCallback(); });
}

void UrlButton::ButtonCallback() {
    // The action holds its own copy of `url`, as it may outlive this button; an empty one is
    // resolved only when the action runs.
    ParentalControl::Open([url = url] {
        wx::Application::OpenURL(
            url.empty() ? PrivacyAddress::Resolve(ManagerUser::UserInfo.Language) : url);
    });
}

void UrlButton::Inspect(wx::Inspector& ins) const {
    ins.Field("url", url);
}
