#pragma once
// What the program asks of the page around it: links in a new tab. (The reader's language
// needs nothing here: the runtime sets LANG from the browser's first language, which the
// desktop's guess table reads as it reads a desktop's.)
#include <string>

namespace wx {

class BrowserPage {
public:
    // Opens an address (already checked to be http or https, or a page the program ships) in
    // a new tab, with no way back to this page from it. False when the browser blocked it.
    static bool OpenInNewTab(const std::string& url);
};

}  // namespace wx
