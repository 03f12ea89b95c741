#pragma once
// What the program asks of the page around it: the reader's languages, links in a new tab.
#include <string>

namespace wx {

class BrowserPage {
public:
    // The browser's language list as the desktop's LANGUAGE variable has it ("es_MX:en_US"),
    // so the same guess table reads it; empty when the browser gives none.
    static std::string Languages();
    // Opens an address (already checked to be http or https) in a new tab, with no way back
    // to this page from it. False when the browser blocked it.
    static bool OpenInNewTab(const std::string& url);
};

}  // namespace wx
