// libFuzzer target for the catalogue's feeds: the XML reader with the selections the catalogue
// makes, and the picture-size reader that judges the pictures they name. Nothing may crash,
// leak or hit UB; a size read is a real one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/picture_size.h"
#include "platform/xml/xml_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    wx::XmlDocument doc;
    if (doc.Load(text)) {
        for (const wx::XmlNode& app : doc.SelectNodes("/moreapps/app")) {
            (void)app.attribute("id");
            (void)app.attribute("imagesrc");
            for (const char* name :
                 {"googleplayurl", "applestoreurl", "appbundleid", "icon", "banner"}) {
                if (app.child(name)) (void)app.childText(name);
                (void)app.child(name).attribute("active");
            }
            for (const wx::XmlNode& t : app.children("title/translation")) {
                (void)t.attribute("lang");
                (void)t.text();
            }
        }
    } else if (doc.errorText().empty()) {
        __builtin_trap();
    }
    if (const auto pic = wx::ReadPictureSize(text))
        if (pic->width <= 0 || pic->height <= 0) __builtin_trap();
    return 0;
}
