#pragma once

#include "webapis/params/ParamsBase.h"
#include "webapis/vo/CatalogItemVO.h"

#include <QString>

#include <memory>

// The parameters of a title search, a title or one of its expansions, and the OData queries.
class TitlesParams : public ParamsBase
{
public:
    static inline const QString CATALOG_TYPE_AUTOCOMPLETE = QStringLiteral("autoComplete");
    static inline const QString CATALOG_TYPE_CATALOG = QStringLiteral("catalog");
    static inline const QString CATALOG_TYPE_TITLE = QStringLiteral("title");

    // The search text of the catalog search, the autocomplete and the advanced query.
    QString term;
    // The title to fetch when netflixId is not set.
    std::shared_ptr<CatalogItemVO> title;
    // One expansion name of CatalogItemVO, such as "@similars".
    QString expandItem;
    // With expandItem: fetch only that expansion of the title.
    bool retrieveExpansionOnly = false;
    // A genre of the OData catalog, such as "Action & Adventure".
    QString genre;

    QString defaultType() const override { return CATALOG_TYPE_TITLE; }
    QVariantMap toObject() const override;
};
