#pragma once
// A button that opens a web page outside the app, behind the parental gate.
#include <string>

#include "platform/object.h"

class UrlButton : public wx::Component {
public:
    // The project's privacy-policy page unless the scene sets another.
    static inline const std::string kPrivacyPolicy = "https://wheelix.example/privacy";
    std::string url = kPrivacyPolicy;

    void Start() override;
    void ButtonCallback();
    void Inspect(wx::Inspector& ins) const override;

private:
    int subscription_ = 0;
};
