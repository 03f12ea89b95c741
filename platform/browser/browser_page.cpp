#include "platform/browser/browser_page.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
EM_JS(char*, PageLanguages, (), {
    var list = (navigator.languages && navigator.languages.length) ? navigator.languages
             : (navigator.language ? [navigator.language] : []);
    var text = list.map(function(l) { return String(l).replace(/-/g, '_'); }).join(':');
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(int, PageOpen, (const char* url), {
    var w = window.open(UTF8ToString(url), '_blank');
    if (!w) return 0;
    try { w.opener = null; } catch (e) {}
    return 1;
});
// clang-format on

}  // namespace

namespace wx {

std::string BrowserPage::Languages() {
    char* text = PageLanguages();
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

bool BrowserPage::OpenInNewTab(const std::string& url) {
    return PageOpen(url.c_str()) != 0;
}

}  // namespace wx
