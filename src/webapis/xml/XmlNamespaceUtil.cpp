/*
 * Answers namespace questions straight from the pugixml tree. isNamed() compares the local name,
 * then namespaceOf() takes the element's prefix and namespaceUri() climbs from the element towards
 * the root for its declaration. Nothing is cached, so each lookup reads the tree as it stands.
 */
#include "webapis/xml/XmlNamespaceUtil.h"

namespace {
constexpr std::string_view Xmlns = "xmlns";
}

std::string_view XmlNamespaceUtil::namespaceUri(const pugi::xml_node &node, std::string_view prefix)
{
    // The standard binds this prefix without a declaration, so the climb could come back empty for
    // it.
    if (prefix == "xml")
        return XmlNamespace;
    // Innermost element first, so a nearer declaration hides an outer one.
    for (pugi::xml_node scope = node; scope; scope = scope.parent()) {
        if (scope.type() != pugi::node_element)
            continue;
        for (pugi::xml_attribute declaration = scope.first_attribute(); declaration;
             declaration = declaration.next_attribute()) {
            const std::string_view name = declaration.name();
            if (name.substr(0, Xmlns.size()) != Xmlns)
                continue;
            const std::string_view rest = name.substr(Xmlns.size());
            // For the prefix "dc", "xmlns:dc" leaves ":dc", 3 = 2 + 1 characters; "xmlnsdc" fails
            // on its length.
            const bool matches = prefix.empty() ? rest.empty() : (rest.size() == prefix.size() + 1 && rest[0] == ':'
                                                                   && rest.substr(1) == prefix);
            // An empty value ends the climb too: xmlns="" has to hide an outer default.
            if (matches)
                return declaration.value();
        }
    }
    return {};
}

std::string_view XmlNamespaceUtil::prefix(const pugi::xml_node &element)
{
    const std::string_view name = element.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

std::string_view XmlNamespaceUtil::localName(const pugi::xml_node &element)
{
    const std::string_view name = element.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string_view XmlNamespaceUtil::namespaceOf(const pugi::xml_node &element)
{
    return namespaceUri(element, prefix(element));
}

bool XmlNamespaceUtil::isNamed(const pugi::xml_node &element, std::string_view uri, std::string_view local)
{
    // The cheap test first: most elements fail on their local name.
    return element.type() == pugi::node_element && localName(element) == local && namespaceOf(element) == uri;
}
