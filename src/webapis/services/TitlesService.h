#pragma once

#include "webapis/services/ServiceBase.h"
#include "webapis/vo/CatalogItemVO.h"

#include <QString>

#include <memory>

class TitlesParams;

// The catalog of titles: the title search (versions 1 and 2), the autocomplete, one title or one
// expansion of it (signed REST), and the titles of a genre and the advanced query (unsigned OData).
// Needs the consumer key only.
//
// Results, each a QList of shared records: "autoCompleteResult" of AutoCompleteItemVO;
// "catalogResult", "genreResult" and "advancedTitleResult" of CatalogItemVO; "titleResult" of one
// CatalogItemVO, or for an expansion alone: a QStringList of the synopsis, FormatAvailabilityVO,
// ScreenFormatVO, PersonVO (cast, directors), LangaugeFormatVO, CatalogItemVO (seasons, episodes,
// discs, similars), LinkItemVO (bonus materials), AwardVO (nominees, then winners), or an empty
// QVariantList for any other expansion.
class TitlesService : public ServiceBase
{
    Q_OBJECT
public:
    static inline const QString AUTOCOMPLETE_SERVICE = QStringLiteral("autoComplete");
    static inline const QString CATALOG_SERVICE = QStringLiteral("catalog");
    static inline const QString TITLE_SERVICE = QStringLiteral("title");
    static inline const QString GENRE_SERVICE = QStringLiteral("genre");
    static inline const QString ADVANCED_TITLE_SERVICE = QStringLiteral("advancedTitle");

    using ServiceBase::ServiceBase;

    void getCatalogListByTitle(const QString &term, int startIndex = 0, int maxResults = 25,
                               const QString &expansions = {}, const QString &version = QStringLiteral("2.0"),
                               const QString &filter = {});
    void getListByAutoComplete(const QString &term, int startIndex = 0, int maxResults = 25);
    void getTitleExpansionByNetflixId(const QString &titleUrl, const QString &expansion, int startIndex = 0,
                                      int maxResults = 25, const QString &expansions = {});
    void getTitleExpansion(const std::shared_ptr<CatalogItemVO> &title, const QString &expansion, int startIndex = 0,
                           int maxResults = 25, const QString &expansions = {});
    void getTitleById(const QString &titleUrl, const QString &expansions = {});
    void getTitleDetails(const std::shared_ptr<CatalogItemVO> &title);
    void getTitlesByGenre(const QString &genre, int startIndex = 0, int maxResults = 25, const QString &filter = {},
                          const QString &orderBy = {}, const QString &expansions = {});
    // The term is matched against the titles' names; the caller's filter narrows that further.
    void getTitlesByAdvancedSearch(const QString &term, int startIndex = 0, int maxResults = 25,
                                   const QString &filter = {}, const QString &orderBy = {},
                                   const QString &expansions = {});

    void autoCompleteService(std::shared_ptr<ParamsBase> params);
    void catalogService(std::shared_ptr<ParamsBase> params);
    void titleService(std::shared_ptr<ParamsBase> params);
    void genreService(std::shared_ptr<ParamsBase> params);
    void advancedTitleService(std::shared_ptr<ParamsBase> params);
    // Runs the type the parameters name, else "title".
    void send(std::shared_ptr<ParamsBase> params = nullptr) override;

    // Text as an OData string literal: in single quotes, each quote inside doubled, so that no
    // text can end the literal and change the form of a query.
    static QString odataStringLiteral(const QString &text);

protected:
    static QString TITLES_AUTOCOMPLETE_URL();
    static QString TITLES_CATALOG_URL();
    static QString TITLES_GENRE_URL();
    static QString ADVANCED_TITLES_CATALOG_URL();

    void handleServiceLoading(const QString &address, std::shared_ptr<ParamsBase> params) override;
    void formatAndDispatch(const Answer &answer) override;

private:
    void run(std::shared_ptr<ParamsBase> params, const QString &type);
    static QVariant expansionResult(const Answer &answer, const QString &expansion);
};
