#pragma once

#include "models/ListModelBase.h"

#include <QString>

#include <array>

// The advanced catalog search: a page of catalog titles like every list, and the criteria it was
// asked with: a text sought in the names (and the synopses when asked), the format the titles must
// be out in, any set of the eleven ratings and an order. The criteria are kept in the store under
// "AdvancedSearch" + their names, beside the page (whose index key is "AdvancedSearchIndex").
//
// Formats and directions the catalog does not name are not criteria: a setter given one holds none,
// a stored one reads back as the default, so no such text reaches a query.
class AdvancedSearchModel : public ListModelBase
{
public:
    static inline const QString DVD = QStringLiteral("Dvd");
    static inline const QString INSTANT = QStringLiteral("Instant");
    static inline const QString BLU_RAY = QStringLiteral("BluRay");
    static inline const QString RELEASE_YEAR = QStringLiteral("ReleaseYear");
    static inline const QString AVERAGE_RATING = QStringLiteral("AverageRating");
    static inline const QString AVAILABLE_FROM = QStringLiteral("AvailableFrom");
    static inline const QString AVAILABLE_TO = QStringLiteral("AvailableTo");
    static inline const QString ASC = QStringLiteral("asc");
    static inline const QString DESC = QStringLiteral("desc");

    // In the order the query tests them.
    enum Rating { G, TvY, TvY7, PG, TvPG, PG13, Tv14, R, Nc17, TvMa, UR, RatingCount };
    struct RatingFlag
    {
        QString rating; // as the catalog names it
        QString key;
    };
    static const std::array<RatingFlag, RatingCount> &ratingFlags();

    static bool isReturnType(const QString &text);
    static bool isSortDirection(const QString &text);

    AdvancedSearchModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock);

    const QString &term() const { return _term; }
    bool includeSynopsisSearch() const { return _includeSynopsisSearch; }
    // None, or one of DVD, INSTANT, BLU_RAY.
    const QString &returnType() const { return _returnType; }
    const QString &sortBy() const { return _sortBy; }
    // None, or ASC or DESC.
    const QString &sortDirection() const { return _sortDirection; }
    bool ratingEnabled(Rating rating) const { return _ratings.at(rating); }
    bool gEnabled() const { return ratingEnabled(G); }
    bool tvYEnabled() const { return ratingEnabled(TvY); }
    bool tvY7Enabled() const { return ratingEnabled(TvY7); }
    bool pgEnabled() const { return ratingEnabled(PG); }
    bool tvPgEnabled() const { return ratingEnabled(TvPG); }
    bool pg13Enabled() const { return ratingEnabled(PG13); }
    bool tv14Enabled() const { return ratingEnabled(Tv14); }
    bool rEnabled() const { return ratingEnabled(R); }
    bool nc17Enabled() const { return ratingEnabled(Nc17); }
    bool tvMaEnabled() const { return ratingEnabled(TvMa); }
    bool urEnabled() const { return ratingEnabled(UR); }

    // A value equal to the one held changes nothing; any other marks the criteria changed and is
    // stored. None sends a notice or a request.
    void setTerm(const QString &term);
    void setIncludeSynopsisSearch(bool include);
    void setReturnType(const QString &returnType);
    void setSortBy(const QString &sortBy);
    void setSortDirection(const QString &sortDirection);
    void setRatingEnabled(Rating rating, bool enabled);
    void setGEnabled(bool enabled) { setRatingEnabled(G, enabled); }
    void setTvYEnabled(bool enabled) { setRatingEnabled(TvY, enabled); }
    void setTvY7Enabled(bool enabled) { setRatingEnabled(TvY7, enabled); }
    void setPGEnabled(bool enabled) { setRatingEnabled(PG, enabled); }
    void setTvPGEnabled(bool enabled) { setRatingEnabled(TvPG, enabled); }
    void setPG13Enabled(bool enabled) { setRatingEnabled(PG13, enabled); }
    void setTV14Enabled(bool enabled) { setRatingEnabled(Tv14, enabled); }
    void setREnabled(bool enabled) { setRatingEnabled(R, enabled); }
    void setNc17Enabled(bool enabled) { setRatingEnabled(Nc17, enabled); }
    void setTvMaEnabled(bool enabled) { setRatingEnabled(TvMa, enabled); }
    void setUREnabled(bool enabled) { setRatingEnabled(UR, enabled); }

    // Fresh only when no criterion changed since the page was asked for: a page for earlier
    // criteria is shown but leaves the change mark on.
    void setModel(const QVariantList &results, int numberOfResults, int currentIndex, int resultsPerPage) override;
    // Also drops the text, the format, the order and the film ratings held here; the stored
    // criteria stay, and come back at the next start.
    void clearModel() override;
    bool dataNeedsRefresh() const override;

protected:
    QVariant requestTerm() const override { return _term; }
    void requestPage(int startIndex) override;
    void storePage() override;

private:
    template<class T>
    void change(T &held, const T &value);
    void readCriteria();
    void storeCriteria();

    KeyValueStore &_store;
    QString _term;
    bool _includeSynopsisSearch = false;
    QString _returnType;
    QString _sortBy;
    QString _sortDirection;
    std::array<bool, RatingCount> _ratings{};

    bool _paramsChanged = false;
    bool _requestPropertiesChanged = false;
    bool _listChanged = false;
    // Counts criteria changes; the count the last page request was sent with.
    quint64 _generation = 0;
    quint64 _requestedGeneration = 0;
};
