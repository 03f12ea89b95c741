#pragma once
// An XML document read from text (a downloaded feed), with XPath selection:
//
//   XmlDocument doc;
//   if (!doc.Load(req->text())) { Debug::LogWarning(doc.errorText()); return; }
//   for (XmlNode app : doc.SelectNodes("/moreapps/app"))
//       title = app.children("title/translation") ...
//
// The reader expands no external entities and fetches nothing: a feed is only its own text.
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/xml/xml_node.h"

namespace wx {

class XmlDocument {
public:
    XmlDocument() = default;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Replaces what the document held. On malformed text it holds nothing, ok() is false and
    // errorText() says what and where. Nodes of the previous content are no longer valid.
    bool Load(const std::string& text);
    bool ok() const { return ok_; }
    const std::string& errorText() const { return error_; }

    // The root element; empty when nothing is loaded.
    XmlNode root() const;
    std::vector<XmlNode> SelectNodes(const std::string& xpath) const;

private:
    pugi::xml_document doc_;
    bool ok_ = false;
    std::string error_ = "Nothing loaded";
};

}  // namespace wx
