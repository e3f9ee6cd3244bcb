#pragma once

#include "webapis/vo/AtHomeItemVO.h"
#include "webapis/vo/AwardNomineeVO.h"
#include "webapis/vo/AwardWinnerVO.h"
#include "webapis/vo/CatalogItemVO.h"
#include "webapis/vo/CategoryItemVO.h"
#include "webapis/vo/FormatAvailabilityVO.h"
#include "webapis/vo/LangaugeFormatVO.h"
#include "webapis/vo/LinkItemVO.h"
#include "webapis/vo/PersonVO.h"
#include "webapis/vo/QueueItemVO.h"
#include "webapis/vo/RatingsItemVO.h"
#include "webapis/vo/RentalHistoryItemVO.h"
#include "webapis/vo/ScreenFormatVO.h"
#include "webapis/vo/SubtitleVO.h"
#include "webapis/vo/TitleStateVO.h"
#include "webapis/xml/ApiVocabulary.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

// Readers of version 2 answers: each takes one element of a parsed answer and returns a filled
// record. They keep no state; the URIs they compare with come from vocabulary(), which the
// application sets once from its configuration. Every answer is read on the UI thread, so the
// readers compare raw names and attributes and build a string only for what a record keeps.
// Nothing an answer holds makes them fail: what is missing keeps the record's starting value.
class NetflixXMLUtilV2
{
public:
    // Element names.
    static constexpr const char *ID = "id";
    static constexpr const char *CATALOG_TITLE = "catalog_title";
    static constexpr const char *TITLE = "title";
    static constexpr const char *BOX_ART = "box_art";
    static constexpr const char *LINK = "link";
    static constexpr const char *FORMAT = "format";
    static constexpr const char *RELEASE_YEAR = "release_year";
    static constexpr const char *CATEGORY = "category";
    static constexpr const char *RUNTIME = "runtime";
    static constexpr const char *AVERAGE_RATING = "average_rating";
    static constexpr const char *USER_RATING = "user_rating";
    static constexpr const char *PREDICTED_RATING = "predicted_rating";
    static constexpr const char *SEASON_NUMBER = "season_number";
    static constexpr const char *SEQUENCE = "sequence";
    static constexpr const char *SHIPPED_DATE = "shipped_date";
    static constexpr const char *ESTIMATED_ARRIVAL_DATE = "estimated_arrival_date";
    static constexpr const char *RETURNED_DATE = "returned_date";
    static constexpr const char *WATCHED_DATE = "watched_date";
    static constexpr const char *VIEWED_TIME = "viewed_time";
    static constexpr const char *PERSON = "person";
    static constexpr const char *NAME = "name";
    static constexpr const char *BIO = "bio";
    static constexpr const char *POSITION_NODE = "position";
    static constexpr const char *UPDATED_NODE = "updated";
    static constexpr const char *ETAG_NODE = "etag";
    static constexpr const char *PREFERRED_FORMAT = "preferred_format";

    // Link titles.
    static inline const QString SYNOPSIS_ATTR = QStringLiteral("synopsis");
    static inline const QString CAST_ATTR = QStringLiteral("cast");
    static inline const QString DIRECTOR_ATTR = QStringLiteral("directors");
    static inline const QString FORMATS_ATTR = QStringLiteral("formats");
    static inline const QString SCREEN_FORMATS_ATTR = QStringLiteral("screen formats");
    static inline const QString AUDIO_ATTR = QStringLiteral("languages and audio");
    static inline const QString SEASONS_ATTR = QStringLiteral("seasons");
    static inline const QString EPISODES_ATTR = QStringLiteral("episodes");
    static inline const QString SIMILARS_ATTR = QStringLiteral("similars");
    static inline const QString OFFICIAL_SITE_ATTR = QStringLiteral("official webpage");
    static inline const QString NETFLIX_PAGE_ATTR = QStringLiteral("web page");
    static inline const QString TINY_URL_ATTR = QStringLiteral("Tiny URL");
    static inline const QString FILMOGRAPHY_ATTR = QStringLiteral("filmography");
    static inline const QString DISCS_ATTR = QStringLiteral("discs");
    static inline const QString AWARDS_ATTR = QStringLiteral("awards");
    static inline const QString ALTERNATE_ATTR = QStringLiteral("alternate");

    // Format labels.
    static inline const QString TITLE_FORMAT_INSTANT = QStringLiteral("instant");
    static inline const QString TITLE_FORMAT_DVD = QStringLiteral("DVD");
    static inline const QString TITLE_FORMAT_BLURAY = QStringLiteral("Blu-ray");

    // Deeper link expansions than this are left unread, so a hostile answer cannot exhaust the stack.
    static constexpr int MaxExpansionDepth = 32;

    // The URIs of link relations and category schemes. Each base ends in "/"; the defaults are
    // those of the local stand-in.
    static void setBases(const QString &restBase, const QString &schemaBase, const QString &categoryBase2);
    static const ApiVocabulary &vocabulary();

    // Calls fn with every element named name below node, in document order, until fn returns
    // false (when it returns a flag). An element of that name inside a found one belongs to it and
    // is not visited: that keeps the work of every reader linear in the size of the answer.
    template <class Fn>
    static void forEachElement(const pugi::xml_node &node, const char *name, Fn &&fn)
    {
        walkElements<false>(node, name, std::forward<Fn>(fn));
    }
    // Like forEachElement, but an element of that name inside a found one is visited too
    // (categories inside categories): reading one is cheap.
    template <class Fn>
    static void forEachNested(const pugi::xml_node &node, const char *name, Fn &&fn)
    {
        walkElements<true>(node, name, std::forward<Fn>(fn));
    }
    // The first element named name below node, in document order (an answer's ETag); stops there.
    static pugi::xml_node findElement(const pugi::xml_node &node, const char *name);
    // The list entries of an answer: every element named name below root, each a new Record that
    // is read from its element the first time one of its fields is used. The entries keep the
    // answer alive until then. Without an answer (root's document owned elsewhere) they are read
    // at once.
    template <class Record>
    static QList<std::shared_ptr<Record>> handleEntries(const std::shared_ptr<const pugi::xml_document> &answer,
                                                        const pugi::xml_node &root, const char *name);

    // A list entry into target (a new CatalogItemVO when none is given); the children of a kind
    // (queue position, dates, ratings) are read only into a record of that kind.
    static std::shared_ptr<CatalogItemVO> handleXMLToCatalogItemVO(const pugi::xml_node &node,
                                                                   std::shared_ptr<CatalogItemVO> target = {});
    static std::shared_ptr<CatalogItemVO> handleCatalogTitle(std::shared_ptr<CatalogItemVO> record,
                                                             const pugi::xml_node &node);
    static std::shared_ptr<TitleStateVO> handleTitleState(const pugi::xml_node &node);
    // Sets the title's flags from one of its format entries (add, at home, in queue, play).
    static void markTitleState(const TitleStateItemVO &item, TitleStateVO &state);
    static std::shared_ptr<PersonVO> handlePerson(const pugi::xml_node &node);
    static std::shared_ptr<FormatAvailabilityVO> handleFormatAvailability(const pugi::xml_node &node);
    static std::shared_ptr<ScreenFormatVO> handleScreenFormat(const pugi::xml_node &node);
    static std::shared_ptr<SubtitleVO> handleSubtitle(const pugi::xml_node &node);
    static std::shared_ptr<LangaugeFormatVO> handleLanguageAudioFormat(const pugi::xml_node &node, bool native);
    static std::shared_ptr<AwardWinnerVO> handleAwardsWinners(const pugi::xml_node &node);
    static std::shared_ptr<AwardNomineeVO> handleAwardNominees(const pugi::xml_node &node);
    static std::shared_ptr<LinkItemVO> handleLink(const pugi::xml_node &node);
    static std::shared_ptr<CategoryItemVO> handleCategory(const pugi::xml_node &node);
    // The link of every item of an RSS feed.
    static QStringList handleRssResult(const pugi::xml_node &root);

    // Puts the title's details into a queue entry: every field but the entry's own id,
    // lastUpdated, titleState and boxArtHiDef. Lists and nested records end up shared.
    static std::shared_ptr<QueueItemVO> transformCatalogItemToQueueItem(const std::shared_ptr<CatalogItemVO> &source,
                                                                        std::shared_ptr<QueueItemVO> target);

    // The whole text of an element: every text and CDATA child, in order, whatever stands between
    // them (a comment, a child element). A text in one piece, the common case, is handed out as
    // it stands; only one in pieces is joined, into this object. A missing element reads as "".
    // Every reader of an element's text goes through this.
    class Text
    {
    public:
        explicit Text(const pugi::xml_node &node);
        Text(const Text &) = delete;
        Text &operator=(const Text &) = delete;
        const char *get() const { return _text; }

    private:
        static pugi::xml_node nextPiece(pugi::xml_node node)
        {
            while (node && node.type() != pugi::node_pcdata && node.type() != pugi::node_cdata)
                node = node.next_sibling();
            return node;
        }
        const char *_text = "";
        std::string _joined;
    };

    // Texts: the element's whole text; a missing element reads as the empty text.
    static QString handleStringNode(const pugi::xml_node &node);
    // Decimal number; the empty text is 0, any other text that is not a number is NaN.
    static double handleNumber(const pugi::xml_node &node);
    static double handleNumber(const char *text);
    // The number cut toward zero and held within 32 bits; what is not a number is 0.
    static int handleInt(const pugi::xml_node &node);
    static int handleInt(const char *text);
    // 1 to 5, -1 for "not_interested"; none when the element gives no number, so a rating that
    // was never given can be told from every rating.
    static std::optional<int> handleUserRating(const pugi::xml_node &node);
    static bool handleBoolean(const pugi::xml_node &node);
    // Whole seconds since 1970-01-01 00:00 UTC. An empty text, or one that is no number or out of
    // range, is no date (an invalid QDateTime), never the epoch.
    static QDateTime handleDate(const pugi::xml_node &node);
    static QDateTime handleDateValue(const char *text);

private:
    template <bool Nested, class Fn>
    static void walkElements(const pugi::xml_node &node, const char *name, Fn &&fn);
    static bool sameName(const char *a, const char *b)
    {
        for (; *b; ++a, ++b) {
            if (*a != *b)
                return false;
        }
        return *a == 0;
    }
    // Asks for the memory of the entries after element while element is read. Once a long answer
    // is parsed, its first entries are no longer cached, and taking each entry's ids would wait on
    // every node and name. The parser lays an element's nodes and text out in document order:
    // its first children right after it, its text from its name on, and its last children and
    // text right before its next sibling. The node after the next is asked for too, so that the
    // next call finds it. A guess that misses costs nothing: a prefetch never faults.
    static void prefetchNextEntry(const pugi::xml_node &element);
    // One reader for every entry of an answer, so repeated texts of the answer share one string.
    static std::shared_ptr<CatalogItemVO::Source> entrySource(std::shared_ptr<const pugi::xml_document> answer);
};

inline NetflixXMLUtilV2::Text::Text(const pugi::xml_node &node)
{
    const pugi::xml_node first = nextPiece(node.first_child());
    if (!first)
        return;
    _text = first.value();
    pugi::xml_node piece = nextPiece(first.next_sibling());
    if (!piece)
        return;
    _joined = _text;
    for (; piece; piece = nextPiece(piece.next_sibling()))
        _joined += piece.value();
    _text = _joined.c_str();
}

template <bool Nested, class Fn>
void NetflixXMLUtilV2::walkElements(const pugi::xml_node &node, const char *name, Fn &&fn)
{
    // Iterative walk: answers may nest deeper than the stack allows.
    pugi::xml_node current = node.first_child();
    while (current) {
        bool descend = true;
        if (sameName(current.name(), name) && current.type() == pugi::node_element) {
            if constexpr (std::is_same_v<std::invoke_result_t<Fn &, const pugi::xml_node &>, bool>) {
                if (!fn(current))
                    return;
            } else {
                fn(current);
            }
            descend = Nested;
        }
        if (descend && current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (current && current != node && !current.next_sibling())
            current = current.parent();
        if (!current || current == node)
            break;
        current = current.next_sibling();
    }
}

inline pugi::xml_node NetflixXMLUtilV2::findElement(const pugi::xml_node &node, const char *name)
{
    pugi::xml_node found;
    forEachElement(node, name, [&](const pugi::xml_node &element) {
        found = element;
        return false;
    });
    return found;
}

inline void NetflixXMLUtilV2::prefetchNextEntry(const pugi::xml_node &element)
{
    const pugi::xml_node next = element.next_sibling();
    if (!next)
        return;
    constexpr uintptr_t Line = 64;
    const auto ask = [](uintptr_t at, int from, int to) {
        for (int line = from; line < to; ++line)
            __builtin_prefetch(reinterpret_cast<const void *>(at + uintptr_t(line) * Line));
    };
    const auto nodes = reinterpret_cast<uintptr_t>(next.internal_object());
    const auto text = reinterpret_cast<uintptr_t>(next.name());
    // This entry's last children, and its last text, lie right before the next entry.
    ask(nodes, -6, 0);
    ask(text, -8, 0);
    // The next entry's first children and text.
    ask(nodes, 1, 12);
    ask(text, 0, 16);
    if (const pugi::xml_node after = next.next_sibling()) {
        const auto end = reinterpret_cast<uintptr_t>(after.internal_object());
        ask(end, -6, 1); // the next entry's last children, and the node after it
    }
}

template <class Record>
QList<std::shared_ptr<Record>> NetflixXMLUtilV2::handleEntries(const std::shared_ptr<const pugi::xml_document> &answer,
                                                               const pugi::xml_node &root, const char *name)
{
    static_assert(std::is_base_of_v<CatalogItemVO, Record>);
    QList<std::shared_ptr<Record>> entries;
    const std::shared_ptr<CatalogItemVO::Source> source = entrySource(answer);
    forEachElement(root, name, [&](const pugi::xml_node &element) {
        auto record = std::make_shared<Record>();
        // A held queue is looked up by its ids at once: taken while the walk is at the entry,
        // they cost less than a second walk over a long answer.
        if constexpr (std::is_base_of_v<QueueItemVO, Record>) {
            prefetchNextEntry(element);
            record->readLater(source, element.internal_object(), source->take(element.internal_object()));
        } else {
            record->readLater(source, element.internal_object());
        }
        if (!answer)
            record->readEntry();
        entries.append(std::move(record));
    });
    return entries;
}
