/*
 * Reads OData entries of the catalog into the same record type that other answers fill.
 * handleOdataToCatalogItemModel() walks the children of an entry and hands its properties element
 * to readProperties(), which picks the field by local name and passes nested elements on to the
 * box art and format readers. Elements are matched by namespace URI and local name, so the
 * prefixes of a document do not matter. Unreadable whole numbers become 0 and unreadable dates
 * become invalid, with no error reported.
 */
#include "webapis/xml/NetflixOdataUtil.h"

#include "webapis/xml/NetflixXMLUtilV2.h"
#include "webapis/xml/XmlNamespaceUtil.h"

#include <charconv>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

using U = NetflixOdataUtil;

bool isData(const pugi::xml_node &element, std::string_view localName)
{
    return U::isNamed(element, {U::DATA_NAMESPACE, localName});
}

// Strips the four XML white space characters from both ends. The result points into text, which
// must outlive it.
std::string_view trimmed(const char *text)
{
    std::string_view view(text);
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!view.empty() && space(view.front()))
        view.remove_prefix(1);
    while (!view.empty() && space(view.back()))
        view.remove_suffix(1);
    return view;
}

// Reads a whole number that must fill the trimmed text. "12" gives 12, while "12a", an empty text
// and a value too large for Int give 0, so a caller can't tell a failure from a real 0.
template <class Int>
Int wholeNumber(const pugi::xml_node &node)
{
    // Kept in a named local because the view below points to the characters it returns.
    const NetflixXMLUtilV2::Text whole(node);
    const std::string_view text = trimmed(whole.get());
    Int value = 0;
    // from_chars() refuses a leading plus sign, so it is stepped over, unless it is the whole
    // text.
    const char *begin = text.data() + (text.size() > 1 && text.front() == '+');
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : Int(0);
}

// Reads count digits at text[at]; false when they are not all digits.
bool digits(std::string_view text, size_t &at, size_t count, int &value)
{
    if (at + count > text.size())
        return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    // The position moves only on success, so after a failure the caller can still try another form
    // at the same place.
    at += count;
    return true;
}

// Steps over one expected character; on a mismatch or at the end, the position stays where it was.
bool take(std::string_view text, size_t &at, char expected)
{
    if (at >= text.size() || text[at] != expected)
        return false;
    ++at;
    return true;
}

// An entry offers fewer sizes than the record has fields, so three of the four URLs fill two
// fields each. Fields without an element are left as they were.
void readBoxArt(const pugi::xml_node &boxArt, CatalogItemVO &record)
{
    for (pugi::xml_node child = boxArt.first_child(); child; child = child.next_sibling()) {
        if (isData(child, "SmallUrl"))
            record.boxArtTiny() = record.boxArt88() = U::handleStringNode(child);
        else if (isData(child, "MediumUrl"))
            record.boxArtSmall() = U::handleStringNode(child);
        else if (isData(child, "LargeUrl"))
            record.boxArtLarge() = record.boxArt124() = U::handleStringNode(child);
        else if (isData(child, "HighDefinitionUrl"))
            record.boxArtHiDef() = record.boxArt150() = U::handleStringNode(child);
    }
}

std::shared_ptr<LinkItemVO> linkTo(const QString &url, const QString &title)
{
    auto link = std::make_shared<LinkItemVO>();
    link->url = url;
    link->title = title;
    return link;
}

// Adds one delivery format to the record and raises the flag passed by reference, which belongs to
// the same record. The format is listed even when it has no start date.
void readFormat(const pugi::xml_node &node, CatalogItemVO &record, bool &flag)
{
    if (!record.formatsList())
        record.formatsList() = makeSharedList<FormatAvailabilityVO>();
    auto format = U::handleDeliveryFormat(node);
    // Only a format with a start date counts as offered; a flag is never cleared here.
    if (format->availableFrom.isValid())
        flag = true;
    record.formatsList()->append(std::move(format));
}

// When a property is repeated, the later element replaces the earlier value; formats are appended
// instead.
void readProperties(const pugi::xml_node &properties, CatalogItemVO &record)
{
    for (pugi::xml_node child = properties.first_child(); child; child = child.next_sibling()) {
        // Text nodes and elements of other namespaces are dropped here, so the names below need no
        // namespace test.
        if (child.type() != pugi::node_element
            || XmlNamespaceUtil::namespaceOf(child) != U::DATA_NAMESPACE)
            continue;
        const std::string_view name = XmlNamespaceUtil::localName(child);
        if (name == "Synopsis")
            record.synopsisString() = U::handleStringNode(child);
        else if (name == "ShortSynopsis")
            record.synopsisShortString() = U::handleStringNode(child);
        else if (name == "AverageRating")
            record.averageRating() = U::handleNumberNode(child);
        else if (name == "ReleaseYear")
            record.releaseYear() = U::handleNumberNode(child);
        else if (name == "NetflixApiId")
            record.netflixId() = U::handleStringNode(child);
        else if (name == "Runtime")
            record.runtime() = U::handleNumberNode(child);
        else if (name == "Rating")
            record.rating() = U::handleStringNode(child);
        else if (name == "ShortName")
            record.titleShort() = U::handleStringNode(child);
        else if (name == "Name")
            record.titleRegular() = U::handleStringNode(child);
        else if (name == "Url")
            record.webPage() = linkTo(U::handleStringNode(child), u"Webpage"_s);
        else if (name == "TinyUrl")
            record.tinyUrl() = linkTo(U::handleStringNode(child), u"TinyUrl"_s);
        else if (name == "BoxArt")
            readBoxArt(child, record);
        else if (name == "Instant")
            readFormat(child, record, record.isInstant());
        else if (name == "Dvd")
            readFormat(child, record, record.isDvd());
        else if (name == "BluRay")
            readFormat(child, record, record.isBluray());
    }
}

} // namespace

bool NetflixOdataUtil::isNamed(const pugi::xml_node &element, const QName &name)
{
    return XmlNamespaceUtil::isNamed(element, name.namespaceUri, name.localName);
}

// Fills target in place when one is given, otherwise a new record, and returns the one it filled.
// Properties missing from the entry leave the values of target alone.
std::shared_ptr<CatalogItemVO> NetflixOdataUtil::handleOdataToCatalogItemModel(const pugi::xml_node &entry,
                                                                               std::shared_ptr<CatalogItemVO> target)
{
    auto record = target ? std::move(target) : std::make_shared<CatalogItemVO>();
    // Both lists are replaced by empty ones, so that readers find a list rather than null; nothing
    // below adds to them.
    record->categories() = makeSharedList<CategoryItemVO>();
    record->links() = makeSharedList<LinkItemVO>();
    for (pugi::xml_node child = entry.first_child(); child; child = child.next_sibling()) {
        if (isNamed(child, ID))
            record->id() = handleStringNode(child);
        else if (isNamed(child, UPDATED))
            record->lastUpdated() = handleDateNode(child);
        else if (isNamed(child, PROPERTIES))
            readProperties(child, *record);
    }
    return record;
}

// Takes the first count element directly under the feed. A missing count and an unreadable one
// both give 0.
int NetflixOdataUtil::handleCount(const pugi::xml_node &feed)
{
    for (pugi::xml_node child = feed.first_child(); child; child = child.next_sibling()) {
        if (isNamed(child, COUNT))
            return handleintNode(child);
    }
    return 0;
}

std::shared_ptr<FormatAvailabilityVO> NetflixOdataUtil::handleDeliveryFormat(const pugi::xml_node &node)
{
    auto format = std::make_shared<FormatAvailabilityVO>();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (isData(child, "AvailableFrom"))
            format->availableFrom = handleDateNode(child);
        else if (isData(child, "AvailableTo"))
            format->availableUntil = handleDateNode(child);
    }
    return format;
}

// Parses a date and time by hand, moving one position through the text. Seconds, fraction and zone
// are optional, so "2010-05-01T12:30" is accepted as local time. Anything left over or out of
// range gives an invalid QDateTime, which readFormat() takes as no start date.
QDateTime NetflixOdataUtil::handleDateNode(const pugi::xml_node &node)
{
    const NetflixXMLUtilV2::Text whole(node);
    const std::string_view text = trimmed(whole.get());
    size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(text, at, 4, year) || !take(text, at, '-') || !digits(text, at, 2, month) || !take(text, at, '-')
        || !digits(text, at, 2, day) || !(take(text, at, 'T') || take(text, at, ' ')) || !digits(text, at, 2, hour)
        || !take(text, at, ':') || !digits(text, at, 2, minute))
        return {};
    if (take(text, at, ':') && !digits(text, at, 2, second))
        return {};
    int millisecond = 0;
    if (take(text, at, '.')) {
        const size_t first = at;
        int digit = 0;
        while (digits(text, at, 1, digit)) {
            // The position has already moved past this digit, so the difference is 1 for the first
            // one. Digits after the third are read but dropped: ".1234567" gives 123.
            if (at - first <= 3)
                millisecond = millisecond * 10 + digit;
        }
        if (at == first)
            return {};
        // Scales short fractions up to milliseconds: ".5" has one digit, so 5 becomes 50 and then
        // 500.
        for (size_t read = at - first; read < 3; ++read)
            millisecond *= 10;
    }
    // So far only the digits were checked; these types refuse values such as February 30 or hour
    // 24.
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, millisecond);
    if (!date.isValid() || !time.isValid())
        return {};
    if (at == text.size())
        return QDateTime(date, time); // no zone: the device's local time
    if (text.substr(at) == "Z")
        return QDateTime(date, time, Qt::UTC);
    int offsetHours = 0, offsetMinutes = 0;
    // The text has at least one character left, because its end was handled above.
    const char sign = text[at++];
    if ((sign != '+' && sign != '-') || !digits(text, at, 2, offsetHours) || !take(text, at, ':')
        || !digits(text, at, 2, offsetMinutes) || at != text.size() || offsetHours > 14 || offsetMinutes > 59)
        return {};
    // The sign covers hours and minutes together: "-05:30" gives -(18000 + 1800) = -19800 seconds.
    const int offset = (offsetHours * 3600 + offsetMinutes * 60) * (sign == '-' ? -1 : 1);
    return QDateTime(date, time, Qt::OffsetFromUTC, offset);
}

QString NetflixOdataUtil::handleStringNode(const pugi::xml_node &node)
{
    return NetflixXMLUtilV2::handleStringNode(node);
}

double NetflixOdataUtil::handleNumberNode(const pugi::xml_node &node)
{
    return NetflixXMLUtilV2::handleNumber(node);
}

int32_t NetflixOdataUtil::handleintNode(const pugi::xml_node &node)
{
    return wholeNumber<int32_t>(node);
}

uint32_t NetflixOdataUtil::handleUintNode(const pugi::xml_node &node)
{
    return wholeNumber<uint32_t>(node);
}

// Only the exact text "true" counts; "True" and "1" give false, and nothing is trimmed here.
bool NetflixOdataUtil::handleBooleanNode(const pugi::xml_node &node)
{
    return std::strcmp(NetflixXMLUtilV2::Text(node).get(), "true") == 0;
}
