/*
 * Parses one small feed and checks how prefixes, default namespaces and redeclarations in it
 * resolve to namespace URIs.
 */
#include "webapis/xml/XmlNamespaceUtil.h"

#include <gtest/gtest.h>

TEST(XmlNamespaceUtil, ResolvesPrefixesThroughTheDeclarationsInScope)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<feed xmlns=\"atom\" xmlns:m=\"meta\" xmlns:d=\"data\">"
        "<entry><m:properties><d:Name>x</d:Name><d:Inner xmlns:d=\"other\"/></m:properties>"
        "<plain xmlns=\"\"/><m2:count xmlns:m2=\"meta\">3</m2:count><z:undeclared/></entry></feed>"));
    const pugi::xml_node entry = doc.document_element().child("entry");
    // pugixml matches the name as written, so the prefix is part of the lookup.
    const pugi::xml_node properties = entry.child("m:properties");

    EXPECT_TRUE(XmlNamespaceUtil::isNamed(entry, "atom", "entry"));
    EXPECT_TRUE(XmlNamespaceUtil::isNamed(properties, "meta", "properties"));
    // "data" is in scope here too, but bound to d rather than m.
    EXPECT_FALSE(XmlNamespaceUtil::isNamed(properties, "data", "properties"));
    EXPECT_TRUE(XmlNamespaceUtil::isNamed(properties.child("d:Name"), "data", "Name"));
    EXPECT_EQ(XmlNamespaceUtil::namespaceOf(properties.child("d:Inner")), "other"); // the nearest declaration wins
    EXPECT_EQ(XmlNamespaceUtil::namespaceOf(entry.child("plain")), "");           // undeclared default
    // m2 and m both map to "meta": the URI decides, not the prefix.
    EXPECT_TRUE(XmlNamespaceUtil::isNamed(entry.child("m2:count"), "meta", "count"));
    EXPECT_EQ(XmlNamespaceUtil::namespaceOf(entry.child("z:undeclared")), "");
    EXPECT_EQ(XmlNamespaceUtil::localName(entry.child("z:undeclared")), "undeclared");
    // XML itself binds the xml prefix, so the feed need not declare it.
    EXPECT_EQ(XmlNamespaceUtil::namespaceUri(entry, "xml"), XmlNamespaceUtil::XmlNamespace);
    // A null node matches nothing, not even an empty namespace and name.
    EXPECT_FALSE(XmlNamespaceUtil::isNamed(pugi::xml_node(), "", ""));
}
