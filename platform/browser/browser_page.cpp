#include "platform/browser/browser_page.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(int, PageOpen, (const char* url), {
    var u = UTF8ToString(url);
    // The pages the program ships (its privacy policy) are packed inside it, where the
    // browser cannot open them; the page keeps a copy of each beside itself, kept offline too.
    var packed = 'file:///assets/privacy/';
    if (u.indexOf('file:') === 0) {
        var name = u.indexOf(packed) === 0 ? u.slice(packed.length) : "";
        if (!/^[A-Za-z0-9_-]+[.]html$/.test(name)) return 0;
        u = new URL('privacy/' + name, location.href).href;
    }
    var w = window.open(u, '_blank');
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
