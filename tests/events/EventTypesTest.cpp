/*
 * Holds the string types of the bus events to fixed rules by checking them against one table. The
 * table pairs the class and name of a constant with the value it has at run time, and three tests
 * walk it: one counts rows per class, one derives the expected value from the name, and one looks
 * for a value used twice. A short list of exceptions feeds the naming test. The last test stands
 * apart and compares the pop-up constants of two classes. A failed check does not end its test, so
 * one run reports all mismatches.
 */
#include "events/ModelUpdateEvent.h"
#include "events/MoveToViewEvent.h"
#include "events/PopUpWindowEvent.h"
#include "events/RequestDataEvent.h"
#include "events/ServiceListResponse.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "models/ApplicationStateModel.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QMap>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// One constant as text and as its live value. C++ keeps no names at run time, so they are stored
// beside the value for the counts, the naming rule and the failure messages.
struct TypeRow
{
    QString eventClass;
    QString constant;
    // Read from the event class and not typed out here, so a changed value shows up as a mismatch
    // with the name.
    QString value;
};

// The # operator turns both arguments into text while cls::name reads the real constant, so the
// names and the value in a row cannot drift apart. TYPE(TrackEvent, PAGE) gives "TrackEvent",
// "PAGE" and the value of TrackEvent::PAGE. A constant renamed or removed in its class stops this
// from compiling until its row is changed too.
#define TYPE(cls, name) TypeRow{QString::fromLatin1(#cls), QString::fromLatin1(#name), cls::name}

// Every type constant of the bus events.
const QList<TypeRow> &typeRows()
{
    // Built on the first call and shared from then on. The tests make that call after static
    // objects have been initialised, so the copied values are filled in, whichever file defines
    // the constants. A table at namespace scope could be built too early and copy empty strings.
    static const QList<TypeRow> rows = {
    // RequestDataEvent
    TYPE(RequestDataEvent, GET_TOKEN),
    TYPE(RequestDataEvent, GET_USER),
    TYPE(RequestDataEvent, GET_ACCESS_TOKEN),
    TYPE(RequestDataEvent, LOGOUT_USER),
    TYPE(RequestDataEvent, INITIAL_LOAD_DISC_QUEUE_DATA),
    TYPE(RequestDataEvent, INITIAL_LOAD_INSTANT_QUEUE_DATA),
    TYPE(RequestDataEvent, GET_AT_HOME_DATA),
    TYPE(RequestDataEvent, GET_CATALOG_DATA),
    TYPE(RequestDataEvent, GET_ADVANCED_SEARCH_DATA),
    TYPE(RequestDataEvent, GET_DISC_QUEUE_DATA),
    TYPE(RequestDataEvent, GET_INSTANT_QUEUE_DATA),
    TYPE(RequestDataEvent, GET_UNAVAILABLE_DISC_QUEUE_DATA),
    TYPE(RequestDataEvent, GET_UNAVAILABLE_INSTANT_QUEUE_DATA),
    TYPE(RequestDataEvent, GET_WATCHED_DATA),
    TYPE(RequestDataEvent, GET_SHIPPED_DATA),
    TYPE(RequestDataEvent, GET_RETURNED_DATA),
    TYPE(RequestDataEvent, GET_RECOMMENDATIONS_DATA),
    TYPE(RequestDataEvent, GET_TITLE_DATA),
    TYPE(RequestDataEvent, GET_TITLE_SIMILAR_DATA),
    TYPE(RequestDataEvent, GET_TITLE_STATE_DATA),
    TYPE(RequestDataEvent, GET_BROWSE_CATEGORIES_DATA),
    TYPE(RequestDataEvent, GET_BROWSE_DATA),
    TYPE(RequestDataEvent, GET_MAIN_BROWSE_DATA),
    TYPE(RequestDataEvent, GET_PEOPLE_DATA),
    TYPE(RequestDataEvent, GET_FILMOGRAPHY_DATA),
    TYPE(RequestDataEvent, GET_ROTTEN_TOMATOES_REVIEWS_DATA),
    TYPE(RequestDataEvent, GET_SEASONS_DATA),
    TYPE(RequestDataEvent, GET_CATALOG_TITLE_STATE_DATA),
    TYPE(RequestDataEvent, GET_TITLE_SIMILAR_TITLE_STATE_DATA),
    TYPE(RequestDataEvent, GET_RECOMMENDATIONS_TITLE_STATE_DATA),
    TYPE(RequestDataEvent, GET_ADVANCED_SEARCH_TITLE_STATE_DATA),
    TYPE(RequestDataEvent, GET_FILMOGRAPHY_TITLE_STATE_DATA),
    TYPE(RequestDataEvent, GET_BROWSE_TITLE_STATE_DATA),
    TYPE(RequestDataEvent, GET_FAILURE_LOADING_DATA),
    TYPE(RequestDataEvent, GET_ROTTEN_TOMATOES_RATING_DATA),
    TYPE(RequestDataEvent, GET_CAST_IMDB_DATA),
    TYPE(RequestDataEvent, GET_PICTURE_IMDB_DATA),
    // SetDataEvent
    TYPE(SetDataEvent, CLEAR_MODELS),
    TYPE(SetDataEvent, SET_TITLE_STATE),
    TYPE(SetDataEvent, SET_TITLE_RATING),
    TYPE(SetDataEvent, SET_TITLE_TO_INSTANT_QUEUE),
    TYPE(SetDataEvent, SET_TITLE_TO_DISC_QUEUE),
    TYPE(SetDataEvent, REMOVE_TITLE_FROM_INSTANT_QUEUE),
    TYPE(SetDataEvent, REMOVE_TITLE_FROM_DISC_QUEUE),
    TYPE(SetDataEvent, ADDED_TITLE_TO_INSTANT_QUEUE),
    TYPE(SetDataEvent, ADDED_TITLE_TO_DISC_QUEUE),
    TYPE(SetDataEvent, REMOVED_TITLE_FROM_INSTANT_QUEUE),
    TYPE(SetDataEvent, REMOVED_TITLE_FROM_DISC_QUEUE),
    TYPE(SetDataEvent, CHANGE_TITLE_TYPE),
    TYPE(SetDataEvent, SET_DISC_QUEUE_DIRTY),
    TYPE(SetDataEvent, SET_INSTANT_QUEUE_DIRTY),
    TYPE(SetDataEvent, SET_RATING_MODEL_COMPLETE),
    TYPE(SetDataEvent, SET_RATING_COMPLETE),
    TYPE(SetDataEvent, SET_RATING_FAILED),
    TYPE(SetDataEvent, SET_ROTTEN_TOMATOES_RATING_COMPLETE),
    TYPE(SetDataEvent, SET_SEASONS_COMPLETE),
    TYPE(SetDataEvent, SET_SEASONS_FAILED),
    // ServiceListResponse
    TYPE(ServiceListResponse, ADVANCED_RESPONSE),
    TYPE(ServiceListResponse, AT_HOME_RESPONSE),
    TYPE(ServiceListResponse, BROWSE_RESPONSE),
    TYPE(ServiceListResponse, CATALOG_SEARCH_RESPONSE),
    TYPE(ServiceListResponse, FILMOGRAPHY_RESPONSE),
    TYPE(ServiceListResponse, DISC_RESPONSE),
    TYPE(ServiceListResponse, INSTANT_RESPONSE),
    TYPE(ServiceListResponse, PERSON_RESPONSE),
    TYPE(ServiceListResponse, RECOMMENDATIONS_RESPONSE),
    TYPE(ServiceListResponse, RETURNED_RESPONSE),
    TYPE(ServiceListResponse, SHIPPED_RESPONSE),
    TYPE(ServiceListResponse, UNAVAILABLE_DISC_RESPONSE),
    TYPE(ServiceListResponse, UNAVAILABLE_INSTANT_RESPONSE),
    TYPE(ServiceListResponse, WATCHED_RESPONSE),
    TYPE(ServiceListResponse, RECOMMENDATIONS_TITLE_STATE_RESPONSE),
    TYPE(ServiceListResponse, FILMOGRAPHY_TITLE_STATE_RESPONSE),
    TYPE(ServiceListResponse, BROWSE_TITLE_STATE_RESPONSE),
    TYPE(ServiceListResponse, SIMILARS_RESPONSE),
    TYPE(ServiceListResponse, REVIEWS_RESPONSE),
    TYPE(ServiceListResponse, IMDB_CAST_RESPONSE),
    TYPE(ServiceListResponse, IMDB_PICTURES_RESPONSE),
    // SystemErrorEvent
    TYPE(SystemErrorEvent, AUTH_ERROR),
    TYPE(SystemErrorEvent, ACCESS_TOKEN_ERROR),
    TYPE(SystemErrorEvent, USER_ERROR),
    TYPE(SystemErrorEvent, TIME_ERROR),
    TYPE(SystemErrorEvent, AT_HOME_ERROR),
    TYPE(SystemErrorEvent, BROWSE_CATEGORY_ERROR),
    TYPE(SystemErrorEvent, BROWSE_SUB_CATEGORY_ERROR),
    TYPE(SystemErrorEvent, CATALOG_ITEM_ERROR),
    TYPE(SystemErrorEvent, CATALOG_ITEM_RATING_ERROR),
    TYPE(SystemErrorEvent, CREDITS_ERROR),
    TYPE(SystemErrorEvent, DISC_QUEUE_ERROR),
    TYPE(SystemErrorEvent, INSTANT_QUEUE_ERROR),
    TYPE(SystemErrorEvent, UNAVAILABLE_DISC_QUEUE_ERROR),
    TYPE(SystemErrorEvent, UNAVAILABLE_INSTANT_QUEUE_ERROR),
    TYPE(SystemErrorEvent, LOGIN_ERROR),
    TYPE(SystemErrorEvent, LOADING_ERROR),
    TYPE(SystemErrorEvent, RECOMMENDATIONS_ERROR),
    TYPE(SystemErrorEvent, RETURNED_ERROR),
    TYPE(SystemErrorEvent, SEARCH_ERROR),
    TYPE(SystemErrorEvent, ADVANCED_SEARCH_ERROR),
    TYPE(SystemErrorEvent, SHIPPED_ERROR),
    TYPE(SystemErrorEvent, TITLES_BY_CATEGORY_ERROR),
    TYPE(SystemErrorEvent, WATCHED_ERROR),
    TYPE(SystemErrorEvent, PEOPLE_ERROR),
    TYPE(SystemErrorEvent, FILMOGRAPHY_ERROR),
    TYPE(SystemErrorEvent, REVIEWS_ERROR),
    TYPE(SystemErrorEvent, SEASONS_ERROR),
    // ModelUpdateEvent
    TYPE(ModelUpdateEvent, TOKEN_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, TOKEN_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, ACCESS_TOKEN_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, ACCESS_TOKEN_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, USER_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, USER_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, FAILURE_NOTICE_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, NEEDS_LOGIN),
    TYPE(ModelUpdateEvent, LOADING_COMPLETE),
    TYPE(ModelUpdateEvent, LOGOUT_COMPLETE),
    TYPE(ModelUpdateEvent, AT_HOME_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, AT_HOME_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, CATALOG_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, CATALOG_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, ADVANCED_SEARCH_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, ADVANCED_SEARCH_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, DISC_QUEUE_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, DISC_QUEUE_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, INSTANT_QUEUE_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, INSTANT_QUEUE_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, UNAVAILABLE_DISC_QUEUE_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, UNAVAILABLE_DISC_QUEUE_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, UNAVAILABLE_INSTANT_QUEUE_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, UNAVAILABLE_INSTANT_QUEUE_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, WATCHED_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, WATCHED_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, SHIPPED_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, SHIPPED_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, RETURNED_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, RETURNED_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, RECOMMENDATIONS_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, RECOMMENDATIONS_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, BROWSE_CATEGORIES_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, BROWSE_CATEGORIES_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, BROWSE_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, BROWSE_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, PEOPLE_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, PEOPLE_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, FILMOGRAPHY_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, FILMOGRAPHY_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, ROTTEN_TOMATOES_REVIEWS_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, ROTTEN_TOMATOES_REVIEWS_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, SEASONS_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, SEASONS_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, TITLE_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, TITLE_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, SERVER_TIME_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, SERVER_TIME_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, BROWSE_SUB_CATEGORIES_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, BROWSE_SUB_CATEGORIES_MODEL_LOADING_CHANGE),
    TYPE(ModelUpdateEvent, SELECTED_CATEGORY_CHANGE),
    TYPE(ModelUpdateEvent, SELECTED_TITLE_CHANGE),
    TYPE(ModelUpdateEvent, TITLE_IMDB_CAST_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, TITLE_IMDB_PICTURE_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, ROTTEN_TOMATO_SCORE_CHANGE),
    TYPE(ModelUpdateEvent, TITLE_SIMILARS_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, TITLE_STATE_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, TITLE_RATING_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, TITLE_CAST_MODEL_CHANGE),
    TYPE(ModelUpdateEvent, DISC_QUEUE_DIRTY),
    TYPE(ModelUpdateEvent, INSTANT_QUEUE_DIRTY),
    TYPE(ModelUpdateEvent, TITLE_STATE_DIRTY),
    // TrackEvent
    TYPE(TrackEvent, PAGE),
    TYPE(TrackEvent, EVENT),
    // PopUpWindowEvent
    TYPE(PopUpWindowEvent, ADD_POPUP_WINDOW),
    TYPE(PopUpWindowEvent, ADD_MODAL_OVERLAY),
    TYPE(PopUpWindowEvent, REMOVE_POPUP_WINDOW),
    TYPE(PopUpWindowEvent, REMOVE_MODAL_OVERLAY),
    // MoveToViewEvent
    TYPE(MoveToViewEvent, MOVE_TO_VIEW),
    TYPE(MoveToViewEvent, MOVE_TO_LAST_VIEW),
    };
    return rows;
}

#undef TYPE

// GET_DISC_QUEUE_DATA -> getDiscQueueData
QString lowerCamelCase(const QString &constant)
{
    // Stays empty until a word with letters has been added, which is how the loop recognises the
    // first word.
    QString value;
    // split keeps empty parts, so a doubled or leading underscore gives an empty word that adds
    // nothing. After a leading underscore the next word still counts as the first: _A_B gives aB.
    const QStringList words = constant.split(u'_');
    for (const QString &word : words) {
        // Lowering the whole word first makes an acronym an ordinary word. GET_PICTURE_IMDB_DATA
        // grows from get to getPicture, getPictureImdb and finally getPictureImdbData, which
        // differs from the value the constant has and is why it is listed among the exceptions.
        const QString lower = word.toLower();
        value += value.isEmpty() ? lower : lower.left(1).toUpper() + lower.mid(1);
    }
    return value;
}

// The values that depart from the naming rule, by the constant that owns them.
const QHash<QString, QString> ownValues = {
        {u"SetDataEvent::SET_TITLE_RATING"_s, u"setTitleRatingData"_s},
        {u"RequestDataEvent::GET_CAST_IMDB_DATA"_s, u"getImdbCastData"_s},
        {u"RequestDataEvent::GET_PICTURE_IMDB_DATA"_s, u"getImdbPictureData"_s},
        {u"ModelUpdateEvent::RETURNED_MODEL_LOADING_CHANGE"_s, u"returnedModelLoading"_s},
};

} // namespace

// Compares the number of rows per class with fixed totals, 175 in all. The other tests check only
// the rows that are there and would pass if one were dropped; this one fails.
TEST(EventTypes, EveryClassHasItsFullSetOfTypes)
{
    QMap<QString, int> counts;
    for (const TypeRow &row : typeRows())
        ++counts[row.eventClass];
    // A number here changes together with the rows of its class. The table knows only what is
    // listed, so a constant added to an event class has to be entered in both places.
    const QMap<QString, int> expected = {
            {u"RequestDataEvent"_s, 37}, {u"SetDataEvent"_s, 20},     {u"ServiceListResponse"_s, 21},
            {u"SystemErrorEvent"_s, 27}, {u"ModelUpdateEvent"_s, 62}, {u"TrackEvent"_s, 2},
            {u"PopUpWindowEvent"_s, 4},  {u"MoveToViewEvent"_s, 2},
    };
    // Comparing whole maps also catches a class that is present on one side only.
    EXPECT_EQ(counts, expected);
}

// A value must equal the camel-case form of its constant's name, or the entry in ownValues if
// there is one. The exceptions are checked from both sides: each must belong to a row, and each
// must really differ from the rule.
TEST(EventTypes, ValuesFollowTheirConstantsNameSaveTheFourOwnValues)
{
    int own = 0;
    for (const TypeRow &row : typeRows()) {
        // Spelled like the keys of ownValues, for example SetDataEvent::SET_TITLE_RATING. With the
        // class in the key, an exception does not reach a constant of the same name in another
        // class.
        const QString key = row.eventClass + u"::"_s + row.constant;
        const auto ownValue = ownValues.constFind(key);
        if (ownValue != ownValues.constEnd()) {
            ++own;
            EXPECT_EQ(row.value, *ownValue) << qPrintable(key);
            // SET_TITLE_RATING would give setTitleRating by the rule, while its own value is
            // setTitleRatingData, so the entry is needed. If the two ever became equal, this line
            // would fail and the entry could go.
            EXPECT_NE(row.value, lowerCamelCase(row.constant)) << qPrintable(key);
        } else {
            EXPECT_EQ(row.value, lowerCamelCase(row.constant)) << qPrintable(key);
        }
    }
    // A key that matches no row, through a typing error or a renamed constant, is not met in the
    // loop. With one such key, own would end at 3 against a size of 4.
    EXPECT_EQ(own, ownValues.size());
}

// A listener for one value must never receive an event of another class, so values are unique
// across all the bus events, not only within a class.
TEST(EventTypes, NoTwoTypesShareAValue)
{
    // Remembers which constant has a value, so that a clash can be reported with both names.
    QHash<QString, QString> owner;
    for (const TypeRow &row : typeRows()) {
        const QString key = row.eventClass + u"::"_s + row.constant;
        // Looked up before the insert below, or each row would find itself.
        const auto clash = owner.constFind(row.value);
        // The message is evaluated only when the expectation fails. That matters for *clash, which
        // may be read only if the value was found; on success it is the end iterator.
        EXPECT_TRUE(clash == owner.constEnd())
                << qPrintable(row.value) << " is both " << qPrintable(key) << " and " << qPrintable(*clash);
        // Also runs after a clash and replaces the owner, so a third constant with the same value
        // is reported against the second.
        owner.insert(row.value, key);
    }
}

// Both classes offer these constants, and each pair must be equal so that a position taken from
// one class means the same when compared with the other.
TEST(EventTypes, PopUpPositionsMatchTheStateModels)
{
    // Pairing by name also catches values swapped within one class: exchanging left and right
    // would fail both of those lines, although the set of values stays the same.
    EXPECT_EQ(PopUpWindowEvent::WINDOW_POSITION_CENTER_SCREEN, ApplicationStateModel::WINDOW_POSITION_CENTER_SCREEN);
    EXPECT_EQ(PopUpWindowEvent::WINDOW_POSITION_UNDER_RELATED, ApplicationStateModel::WINDOW_POSITION_UNDER_RELATED);
    EXPECT_EQ(PopUpWindowEvent::WINDOW_POSITION_OVER_RELATED, ApplicationStateModel::WINDOW_POSITION_OVER_RELATED);
    EXPECT_EQ(PopUpWindowEvent::WINDOW_POSITION_LEFT_OF_RELATED,
              ApplicationStateModel::WINDOW_POSITION_LEFT_OF_RELATED);
    EXPECT_EQ(PopUpWindowEvent::WINDOW_POSITION_RIGHT_OF_RELATED,
              ApplicationStateModel::WINDOW_POSITION_RIGHT_OF_RELATED);
    EXPECT_EQ(PopUpWindowEvent::WINDOW_FULL_SCREEN, ApplicationStateModel::WINDOW_FULL_SCREEN);
}
