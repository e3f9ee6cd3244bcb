#pragma once

#include <pugixml.hpp>

#include <string_view>

// Namespace lookups that pugixml leaves to us: an element's name is matched as namespace URI and
// local name, the prefix resolved through the xmlns declarations in scope. The views point into
// the document and live as long as it does.
class XmlNamespaceUtil
{
public:
    static constexpr std::string_view XmlNamespace = "http://www.w3.org/XML/1998/namespace";

    // The URI that prefix stands for at node (the empty prefix: the default namespace); empty when
    // nothing in scope declares it, or when a declaration undeclares it.
    static std::string_view namespaceUri(const pugi::xml_node &node, std::string_view prefix);
    static std::string_view prefix(const pugi::xml_node &element);
    static std::string_view localName(const pugi::xml_node &element);
    // The URI of the element's own name.
    static std::string_view namespaceOf(const pugi::xml_node &element);
    static bool isNamed(const pugi::xml_node &element, std::string_view namespaceUri, std::string_view localName);
};
