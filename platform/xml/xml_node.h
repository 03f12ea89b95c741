#pragma once
// One element of an XmlDocument: a light handle, valid while its document lives and is not
// loaded again. An empty node (a missing child) answers every question with nothing.
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace wx {

class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(pugi::xml_node node) : node_(node) {}

    bool valid() const { return static_cast<bool>(node_); }
    explicit operator bool() const { return valid(); }
    std::string name() const { return node_.name(); }

    bool hasAttribute(const std::string& name) const;
    // The attribute's value; empty when it is missing.
    std::string attribute(const std::string& name) const;
    // All the text inside, that of nested elements included, in document order.
    std::string text() const;

    // The first element down a path of child names ("title/translation"); empty when none.
    XmlNode child(const std::string& path) const;
    // The text of that element; empty when there is none.
    std::string childText(const std::string& path) const;
    // Every element down the path, in document order.
    std::vector<XmlNode> children(const std::string& path) const;

    // Nodes selected by an XPath expression from this one. A malformed expression selects
    // nothing and logs a warning.
    std::vector<XmlNode> SelectNodes(const std::string& xpath) const;

    const pugi::xml_node& raw() const { return node_; }

private:
    pugi::xml_node node_;
};

}  // namespace wx
