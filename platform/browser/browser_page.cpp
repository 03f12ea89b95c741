#include "platform/browser/browser_page.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(int, PageOpen, (const char* url), {
    var w = window.open(UTF8ToString(url), '_blank');
    if (!w) return 0;
    try { w.opener = null; } catch (e) {}
    return 1;
});
// clang-format on

}  // namespace

namespace wx {

bool BrowserPage::OpenInNewTab(const std::string& url) {
    return PageOpen(url.c_str()) != 0;
}

}  // namespace wx
