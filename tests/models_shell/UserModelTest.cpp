/*
 * Pins how UserModel loads its settings from a KeyValueStore, limits them and writes them back.
 * The tests plant raw values in the store, build a model on it and compare what the getters
 * return, or go the other way and look in the store after a setter. Because a model reads the
 * store only while it is being constructed, a test that wants to see stored values has to write
 * them first and then make a new model.
 */
#include "models/UserModel.h"
#include "platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The page size must stay first: the switch tests use mid(1) to get the six boolean keys without
// it.
const QStringList settingKeys = {
        u"applicationRequestCount"_s,          u"applicationIncludeRottenTomatoes"_s,
        u"applicationIncludeExpandedResults"_s, u"applicationIncludeQuickAddAndRemove"_s,
        u"applicationIncludeInstant"_s,        u"applicationIncludeDvd"_s,
        u"applicationIncludeBluray"_s,
};

// GoogleTest builds a new fixture for each test, so each starts with its own folder and an empty
// store. folder has to be declared before store, whose initializer asks for its path; destruction
// runs in reverse, so the store is gone before the folder is removed.
class UserModelTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    KeyValueStore store{u"application"_s, folder.path()};
};

} // namespace

TEST_F(UserModelTest, EmptyStoreGivesPageSize25AndEverySwitchOff)
{
    const UserModel model(store);
    EXPECT_EQ(model.requestCount(), 25);
    EXPECT_FALSE(model.includeRottenTomatoes());
    EXPECT_FALSE(model.includeDetailedExpansions());
    EXPECT_FALSE(model.includeQuickAddAndRemove());
    EXPECT_FALSE(model.includeInstant());
    EXPECT_FALSE(model.includeDvd());
    EXPECT_FALSE(model.includeBluray());
    EXPECT_TRUE(store.isEmpty()) << "reading writes nothing";
}

TEST_F(UserModelTest, StoredPageSizeIsUsedUnlessMissingForeignOrBelow25)
{
    const struct
    {
        QVariant stored;
        // Only whole-number types count. A qlonglong of 60 fits an int and is used, while
        // 2147483648 is one past the int maximum and falls back to 25. Text, a double and a bool
        // fall back too, although QVariant could convert them to a number.
        int expected;
    } cases[] = {
            {QVariant(10), 25},
            {QVariant(24), 25},
            {QVariant(25), 25},
            {QVariant(100), 100},
            {QVariant(1000), 1000}, // above the setters' maximum, but stored, so used
            {QVariant(qlonglong(60)), 60},
            {QVariant(qlonglong(std::numeric_limits<int>::max()) + 1), 25},
            {QVariant(u"50"_s), 25},
            {QVariant(50.5), 25},
            {QVariant(true), 25},
            {QVariant(), 25},
    };
    for (const auto &c : cases) {
        // Each pass overwrites the same key, so a new model is needed to read it.
        store.setValue(u"applicationRequestCount"_s, c.stored);
        EXPECT_EQ(UserModel(store).requestCount(), c.expected) << qPrintable(c.stored.toString());
    }
}

TEST_F(UserModelTest, SwitchesReadTrueOnlyFromAStoredTrue)
{
    for (const QString &key : settingKeys.mid(1))
        store.setValue(key, true);
    UserModel on(store);
    EXPECT_TRUE(on.includeRottenTomatoes());
    EXPECT_TRUE(on.includeDetailedExpansions());
    EXPECT_FALSE(on.includeQuickAddAndRemove()) << "quick add and remove is always off";
    EXPECT_TRUE(on.includeInstant());
    EXPECT_TRUE(on.includeDvd());
    EXPECT_TRUE(on.includeBluray());

    // 1 and "true" would both pass QVariant::toBool(), so these cases show that the stored type
    // must be bool. Quick add and remove is left out of the check because it is off even for a
    // stored true.
    for (const QVariant &foreign : {QVariant(1), QVariant(u"true"_s), QVariant(QVariantMap{{u"b"_s, true}})}) {
        for (const QString &key : settingKeys.mid(1))
            store.setValue(key, foreign);
        UserModel off(store);
        EXPECT_FALSE(off.includeRottenTomatoes() || off.includeDetailedExpansions() || off.includeInstant()
                     || off.includeDvd() || off.includeBluray())
                << qPrintable(foreign.toString());
    }
}

TEST_F(UserModelTest, ValuesAreReadOnceWhenTheModelIsMade)
{
    UserModel model(store);
    store.setValue(u"applicationRequestCount"_s, 100);
    store.setValue(u"applicationIncludeDvd"_s, true);
    EXPECT_EQ(model.requestCount(), 25);
    EXPECT_FALSE(model.includeDvd());

    // Clearing the store (a logout, a reload) leaves the values of this run in place.
    model.setIncludeDvd(true);
    store.clear();
    EXPECT_TRUE(model.includeDvd());
    // A new model on the cleared store is back to off, so the true above came from the first
    // model's own copy.
    EXPECT_FALSE(UserModel(store).includeDvd());
}

TEST_F(UserModelTest, PageSizeSetterKeepsWithin25And500)
{
    UserModel model(store);
    model.setRequestCount(1000);
    EXPECT_EQ(model.requestCount(), 500);
    // The limited value is what gets stored, not the 1000 that was asked for.
    EXPECT_EQ(store.value(u"applicationRequestCount"_s), QVariant(500));

    // Going from 500 down to 25 is a real change, so the raised minimum reaches the store as well.
    model.setRequestCount(10);
    EXPECT_EQ(model.requestCount(), 25);
    EXPECT_EQ(store.value(u"applicationRequestCount"_s), QVariant(25));

    model.setRequestCount(120);
    EXPECT_EQ(UserModel(store).requestCount(), 120);
}

TEST_F(UserModelTest, AChangeWritesAllSevenSettingsAndNoChangeWritesNothing)
{
    UserModel model(store);
    // These three calls repeat the defaults of an empty store, so none of them counts as a change.
    model.setRequestCount(25);
    model.setIncludeDvd(false);
    model.setIncludeQuickAddAndRemove(false);
    EXPECT_TRUE(store.isEmpty());

    // One real change saves the whole set, defaults included. Both key lists are sorted because
    // only their content matters here, not the order in which the store returns them.
    model.setIncludeBluray(true);
    QStringList keys = store.keys();
    keys.sort();
    QStringList expected = settingKeys;
    expected.sort();
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(store.value(u"applicationRequestCount"_s), QVariant(25));
    EXPECT_EQ(store.value(u"applicationIncludeBluray"_s), QVariant(true));
    EXPECT_EQ(store.value(u"applicationIncludeDvd"_s), QVariant(false));

    const UserModel reread(store);
    EXPECT_TRUE(reread.includeBluray());
    EXPECT_FALSE(reread.includeDvd());
}

TEST_F(UserModelTest, QuickAddAndRemoveStaysOffAndIsStoredOff)
{
    store.setValue(u"applicationIncludeQuickAddAndRemove"_s, true);
    UserModel model(store);
    // Asking for true does cause a write, unlike asking for false on an empty store, and what is
    // written is false, replacing the true planted above.
    model.setIncludeQuickAddAndRemove(true);
    EXPECT_FALSE(model.includeQuickAddAndRemove());
    EXPECT_EQ(store.value(u"applicationIncludeQuickAddAndRemove"_s), QVariant(false));
}

TEST_F(UserModelTest, ExpansionStrings)
{
    UserModel model(store);
    EXPECT_EQ(model.getExpansions(),
              u"@box_art,@cast,@directors,@formats/@languages_and_audio,@synopsis,@seasons,@discs"_s);
    // The detailed switch adds episodes, awards, screen formats and subtitle languages, and also
    // changes the order. The strings are compared whole, so a reordering fails too.
    model.setIncludeDetailedExpansions(true);
    EXPECT_EQ(model.getExpansions(),
              u"@box_art,@episodes,@awards,@seasons,@discs,@screen_formats,@cast,@directors,"
              u"@formats/@languages_and_audio,@subtitle_languages,@synopsis"_s);
    EXPECT_EQ(model.getListExpansions(), u"@title,@box_art,@formats/@languages_and_audio"_s);
    EXPECT_EQ(model.getSeasonExpansions(), u"@title,@formats,@episodes"_s);
    EXPECT_EQ(model.getOdataExpansions(), u"ScreenFormats"_s);
}
