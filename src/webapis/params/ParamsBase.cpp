/*
 * Turns the shared parameters into the record for each kind of request, which subclasses extend,
 * and into an OData query string. The GET form and the OData query write the expansions to suit
 * the version, the POST form sends them unchanged, and the PUT form has none.
 */
#include "webapis/params/ParamsBase.h"

#include "webapis/oauth/URLEncoding.h"

using namespace Qt::StringLiterals;

namespace {
const QString kVersion2 = u"2.0"_s;
}

QString ParamsBase::expansionsForVersion() const
{
    if (_version == kVersion2)
        return _expansions;
    // Works on a copy, as remove() edits in place: "@box_art,@cast" becomes "box_art,cast".
    QString bare = _expansions;
    return bare.remove(u'@');
}

QVariantMap ParamsBase::toObject() const
{
    QVariantMap record{
        {u"start_index"_s, _startIndex},
        {u"max_results"_s, _maxResults},
        {u"oauth_version"_s, u"1.0"_s},
        {u"v"_s, _version},
    };
    if (!_expansions.isEmpty())
        record.insert(u"expand"_s, expansionsForVersion());
    return record;
}

QVariantMap ParamsBase::toPostObject() const
{
    QVariantMap record{{u"oauth_version"_s, u"1.0"_s}, {u"v"_s, _version}};
    if (!_expansions.isEmpty())
        record.insert(u"expand"_s, _expansions);
    return record;
}

QVariantMap ParamsBase::toPutObject() const
{
    return {{u"oauth_version"_s, u"1.0"_s}, {u"v"_s, _version}};
}

QString ParamsBase::toOdataString() const
{
    QString query;
    // Zero is the default start, so $skip is left out; with 25 results the text then begins
    // "&$top=25".
    if (_startIndex != 0)
        query += u"&$skip="_s + URLEncoding::encode(QString::number(_startIndex));
    query += u"&$top="_s + URLEncoding::encode(QString::number(_maxResults));
    if (!_expansions.isEmpty())
        query += u"&$expand="_s + URLEncoding::encode(expansionsForVersion());
    if (!_filter.isEmpty())
        query += u"&$filter="_s + URLEncoding::encode(_filter);
    if (!_orderBy.isEmpty())
        query += u"&$orderby="_s + URLEncoding::encode(_orderBy);
    query += u"&$inlinecount=allpages"_s;
    return query;
}
