#pragma once

#include <QString>
#include <QVariantMap>

// The parameters of one API call and their wire forms. Subclasses add their own entries to the
// forms and name the type they ask for.
class ParamsBase
{
public:
    ParamsBase() = default;
    virtual ~ParamsBase() = default;

    int startIndex() const { return _startIndex; }
    void setStartIndex(int index) { _startIndex = index < 0 ? 0 : index; }
    int maxResults() const { return _maxResults; }
    void setMaxResults(int max) { _maxResults = qBound(1, max, 500); }
    const QString &netflixId() const { return _netflixId; }
    void setNetflixId(const QString &id) { _netflixId = id; }
    // The service type of the call; never sent.
    const QString &type() const { return _type; }
    void setType(const QString &type) { _type = type; }
    // Names such as "@box_art,@cast".
    const QString &expansions() const { return _expansions; }
    void setExpansions(const QString &expansions) { _expansions = expansions; }
    const QString &filter() const { return _filter; }
    void setFilter(const QString &filter) { _filter = filter; }
    const QString &orderBy() const { return _orderBy; }
    void setOrderBy(const QString &orderBy) { _orderBy = orderBy; }
    const QString &version() const { return _version; }
    void setVersion(const QString &version) { _version = version; }

    // The type a record asks for when it names none.
    virtual QString defaultType() const { return {}; }

    virtual QVariantMap toObject() const;     // signed GET (and delete, which travels as GET)
    virtual QVariantMap toPostObject() const; // signed POST
    virtual QVariantMap toPutObject() const;  // PUT, which travels as GET
    // Appended to an OData address that ends in "?".
    virtual QString toOdataString() const;

protected:
    // Version 1 answers know the expansion names without their "@".
    QString expansionsForVersion() const;

private:
    int _startIndex = 0;
    int _maxResults = 25;
    QString _netflixId;
    QString _type;
    QString _expansions;
    QString _filter;
    QString _orderBy;
    QString _version = QStringLiteral("2.0");
};
