/*
 * Parses text into a pugixml tree and hands out XmlNode handles into it, with ok_ and error_
 * recording the last Load.
 */
#include "platform/xml/xml_document.h"

namespace wx {

bool XmlDocument::Load(const std::string& text) {
    pugi::xml_parse_result result = doc_.load_buffer(text.data(), text.size());
    ok_ = static_cast<bool>(result);
    if (ok_) {
        error_.clear();
    } else {
        // Pugixml keeps what it parsed before the error; drop that partial tree.
        doc_.reset();
        error_ = std::string("XML not well formed: ") + result.description() + " at offset " +
                 std::to_string(result.offset);
    }
    return ok_;
}

XmlNode XmlDocument::root() const {
    return XmlNode(doc_.document_element());
}

std::vector<XmlNode> XmlDocument::SelectNodes(const std::string& xpath) const {
    if (!ok_) return {};
    return XmlNode(doc_).SelectNodes(xpath);
}

}  // namespace wx
