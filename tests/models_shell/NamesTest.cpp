/*
 * Checks the string constants of ViewUtil and TrackingLabelUtil through two hand-written tables. A
 * macro pairs each constant's identifier with its value, and the tests loop over those pairs: view
 * names are compared with one another, tracking labels with a string computed from the identifier.
 * C++ cannot list the members of a class by itself, so a constant left out of its table is not
 * checked here.
 */
#include "utils/TrackingLabelUtil.h"
#include "utils/ViewUtil.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QList>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

struct Name
{
    QString constant;
    QString value;
};

// #name takes the argument as written, so the text and the value cannot drift apart:
// NAME(ViewUtil, LOGIN_VIEW) gives {"LOGIN_VIEW", ViewUtil::LOGIN_VIEW}.
#define NAME(cls, name) Name{QString::fromLatin1(#name), cls::name}

const QList<Name> viewNames = {
        NAME(ViewUtil, CURRENT_VIEW),
        NAME(ViewUtil, SEARCH_VIEW),
        NAME(ViewUtil, RECOMMENDATIONS_VIEW),
        NAME(ViewUtil, DISC_QUEUE_VIEW),
        NAME(ViewUtil, INSTANT_QUEUE_VIEW),
        NAME(ViewUtil, UNAVAILABLE_DISC_QUEUE_VIEW),
        NAME(ViewUtil, UNAVAILABLE_INSTANT_QUEUE_VIEW),
        NAME(ViewUtil, AT_HOME_VIEW),
        NAME(ViewUtil, SHIPPED_VIEW),
        NAME(ViewUtil, WATCHED_VIEW),
        NAME(ViewUtil, RETURNED_VIEW),
        NAME(ViewUtil, BROWSE_VIEW),
        NAME(ViewUtil, TITLES_BY_CATEGORY_VIEW),
        NAME(ViewUtil, PEOPLE_VIEW),
        NAME(ViewUtil, FILMOGRAPHY_VIEW),
        NAME(ViewUtil, ADVANCED_SEARCH_VIEW),
        NAME(ViewUtil, ADVANCED_SEARCH_RESULTS_VIEW),
        NAME(ViewUtil, ROTTEN_TOMOATOES_VIEW),
        NAME(ViewUtil, TRAILER_VIEW),
        NAME(ViewUtil, SEASONS_VIEW),
        NAME(ViewUtil, STREAMING_VIEW),
        NAME(ViewUtil, LOADING_VIEW),
        NAME(ViewUtil, LOGIN_VIEW),
        NAME(ViewUtil, MAIN_MENU_VIEW),
        NAME(ViewUtil, SETTINGS_VIEW),
        NAME(ViewUtil, CREDITS_VIEW),
        NAME(ViewUtil, CATALOG_DETAILS_VIEW),
};

const QList<Name> trackingLabels = {
        NAME(TrackingLabelUtil, GET_PREVIOUS),
        NAME(TrackingLabelUtil, PREVIOUS),
        NAME(TrackingLabelUtil, GET_NEXT),
        NAME(TrackingLabelUtil, NEXT),
        NAME(TrackingLabelUtil, GET_CURRENT),
        NAME(TrackingLabelUtil, REFRESH),
        NAME(TrackingLabelUtil, FIRST_PAGE),
        NAME(TrackingLabelUtil, SKIP_TO_PAGE),
        NAME(TrackingLabelUtil, LAST_PAGE),
        NAME(TrackingLabelUtil, VIEW_TITLE),
        NAME(TrackingLabelUtil, CHANGE_STATE),
        NAME(TrackingLabelUtil, SET_RATING),
        NAME(TrackingLabelUtil, ADD_TO_DISC_QUEUE),
        NAME(TrackingLabelUtil, ADD_TO_INSTANT_QUEUE),
        NAME(TrackingLabelUtil, REMOVE_FROM_DISC_QUEUE),
        NAME(TrackingLabelUtil, REMOVE_FROM_INSTANT_QUEUE),
        NAME(TrackingLabelUtil, SEARCH),
        NAME(TrackingLabelUtil, RELOAD_ERROR),
        NAME(TrackingLabelUtil, FAULT),
};

#undef NAME

// GET_PREVIOUS -> GetPrevious
QString upperCamelCase(const QString &constant)
{
    // ADD_TO_DISC_QUEUE splits into four words, each reduced to one capital and a lower-case rest,
    // and joins up as AddToDiscQueue.
    QString value;
    const QStringList words = constant.split(u'_');
    for (const QString &word : words)
        value += word.left(1).toUpper() + word.mid(1).toLower();
    return value;
}

} // namespace

// A view name is a navigation key, so two screens must never share one.
TEST(Names, ViewNamesAreDistinct)
{
    // The count has to change together with the table, so an entry lost or added by accident shows
    // up.
    EXPECT_EQ(viewNames.size(), 27);
    QHash<QString, QString> owner;
    for (const Name &name : viewNames) {
        // Keyed by value, so a second constant with the same string trips the check. EXPECT lets
        // the loop go on to report further clashes.
        EXPECT_FALSE(owner.contains(name.value)) << qPrintable(name.value) << " names two views";
        owner.insert(name.value, name.constant);
    }
}

TEST(Names, TrackingLabelsAreTheirNamesInUpperCamelCaseSaveReload)
{
    EXPECT_EQ(trackingLabels.size(), 19);
    for (const Name &name : trackingLabels) {
        // The one exception to the rule: upperCamelCase would give ReloadError, but the constant
        // holds Reload.
        if (name.constant == u"RELOAD_ERROR"_s)
            EXPECT_EQ(name.value, u"Reload"_s);
        else
            EXPECT_EQ(name.value, upperCamelCase(name.constant)) << qPrintable(name.constant);
    }
}
