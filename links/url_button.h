#pragma once
// A button that opens a web page outside the app, behind the parental gate.
#include <string>

#include "platform/object.h"

class UrlButton : public wx::Component {
public:
    // The privacy policy: the page the device's settings name, else the one installed with the
    // program in the child's language (links/privacy_address.h), looked up when tapped so that
    // it follows a change of language.
    static inline const std::string kPrivacyPolicy = "";
    std::string url = kPrivacyPolicy;

    void Start() override;
    void ButtonCallback();
    void Inspect(wx::Inspector& ins) const override;

private:
    int subscription_ = 0;
};
