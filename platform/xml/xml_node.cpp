/*
 * Reads a pugixml tree through light node handles: attributes, gathered text, and elements found
 * by a slash-separated path or by XPath. The path lookups build on each other, childText on child
 * and child on children. Anything missing comes back as an empty string, node or list, so calls
 * can be chained without checks.
 */
#include "platform/xml/xml_node.h"

#include "platform/log.h"

namespace wx {

namespace {
// Depth first, which keeps document order: `a<b>c</b>d` gives "acd". Comments and processing
// instructions add nothing.
void AppendText(const pugi::xml_node& n, std::string& out) {
    for (pugi::xml_node c : n.children()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            out += c.value();
        } else if (c.type() == pugi::node_element) {
            AppendText(c, out);
        }
    }
}

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // Empty parts are skipped, so "/a//b/" gives "a" and "b".
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}
}  // namespace

bool XmlNode::hasAttribute(const std::string& name) const {
    return static_cast<bool>(node_.attribute(name.c_str()));
}

std::string XmlNode::attribute(const std::string& name) const {
    return node_.attribute(name.c_str()).value();
}

std::string XmlNode::text() const {
    std::string out;
    // A text node picked by XPath has no children, so AppendText would find nothing in it.
    if (node_.type() == pugi::node_pcdata || node_.type() == pugi::node_cdata) return node_.value();
    AppendText(node_, out);
    return out;
}

XmlNode XmlNode::child(const std::string& path) const {
    auto found = children(path);
    return found.empty() ? XmlNode() : found.front();
}

std::string XmlNode::childText(const std::string& path) const {
    return child(path).text();
}

std::vector<XmlNode> XmlNode::children(const std::string& path) const {
    // Walked by names rather than handed to XPath: a path is names, never an expression.
    std::vector<pugi::xml_node> level{node_};
    if (!node_) return {};
    for (const std::string& part : Split(path)) {
        std::vector<pugi::xml_node> next;
        for (const pugi::xml_node& n : level)
            for (pugi::xml_node c : n.children(part.c_str()))
                if (c.type() == pugi::node_element) next.push_back(c);
        // Each step replaces the whole level with its matching children, so "title/translation"
        // covers the translations of every title, not just the first.
        level = std::move(next);
        if (level.empty()) break;
    }
    std::vector<XmlNode> out;
    // With no names to follow, the level still holds this node itself, which is not its own child.
    if (level.size() == 1 && level.front() == node_) return out;  // an empty path
    out.reserve(level.size());
    for (const pugi::xml_node& n : level) out.emplace_back(n);
    return out;
}

std::vector<XmlNode> XmlNode::SelectNodes(const std::string& xpath) const {
    std::vector<XmlNode> out;
    if (!node_) return out;
    try {
        for (const pugi::xpath_node& x : node_.select_nodes(xpath.c_str()))
            if (x.node()) out.emplace_back(x.node());
    } catch (const pugi::xpath_exception& e) {
        Debug::LogWarning("Bad XPath '" + xpath + "': " + e.what());
        // A bad expression gives an empty list, never a partial one.
        out.clear();
    }
    return out;
}

}  // namespace wx
