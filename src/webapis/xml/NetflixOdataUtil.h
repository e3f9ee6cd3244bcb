#pragma once

#include "webapis/vo/CatalogItemVO.h"
#include "webapis/vo/FormatAvailabilityVO.h"

#include <QDateTime>
#include <QString>

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string_view>

// Readers of the OData catalog's Atom answers. Names are matched as namespace and local name, the
// prefix resolved through the xmlns declarations in scope, so an element of the same local name in
// another namespace is never taken. Stateless; nothing an answer holds makes a reader fail.
class NetflixOdataUtil
{
public:
    struct QName
    {
        std::string_view namespaceUri;
        std::string_view localName;
    };

    static constexpr std::string_view ATOM_NAMESPACE = "http://www.w3.org/2005/Atom";
    static constexpr std::string_view DATA_NAMESPACE = "http://schemas.microsoft.com/ado/2007/08/dataservices";
    static constexpr std::string_view METADATA_NAMESPACE =
        "http://schemas.microsoft.com/ado/2007/08/dataservices/metadata";

    static constexpr QName ID{ATOM_NAMESPACE, "id"};
    static constexpr QName UPDATED{ATOM_NAMESPACE, "updated"};
    static constexpr QName PROPERTIES{METADATA_NAMESPACE, "properties"};
    static constexpr QName LINK{ATOM_NAMESPACE, "link"};
    static constexpr QName CATEGORY{ATOM_NAMESPACE, "category"};
    static constexpr QName COUNT{METADATA_NAMESPACE, "count"};
    static constexpr QName ENTRY{ATOM_NAMESPACE, "entry"};

    static bool isNamed(const pugi::xml_node &element, const QName &name);

    // One Atom entry into target, else into a new record. Only a properties element that is a
    // direct child of the entry is read.
    static std::shared_ptr<CatalogItemVO> handleOdataToCatalogItemModel(const pugi::xml_node &entry,
                                                                        std::shared_ptr<CatalogItemVO> target = {});
    // The feed's inline count; 0 when it announces none.
    static int handleCount(const pugi::xml_node &feed);
    static std::shared_ptr<FormatAvailabilityVO> handleDeliveryFormat(const pugi::xml_node &node);

    // yyyy-mm-ddThh:mm:ss, with optional fractional seconds. A time marked "Z" is UTC, one with an
    // offset (+01:00) is at that offset, one without either is local time. Anything else, and the
    // empty text, is no date (an invalid QDateTime).
    static QDateTime handleDateNode(const pugi::xml_node &node);
    // The character content; an empty or null property is the empty text.
    static QString handleStringNode(const pugi::xml_node &node);
    // The empty text is 0; a text that is no number is NaN.
    static double handleNumberNode(const pugi::xml_node &node);
    // A whole number within the type's range; anything else is 0.
    static int32_t handleintNode(const pugi::xml_node &node);
    static uint32_t handleUintNode(const pugi::xml_node &node);
    static bool handleBooleanNode(const pugi::xml_node &node);
};
