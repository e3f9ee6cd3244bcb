/*
 * Checks that a user survives the way to a record and back, and that reading a bad record falls
 * back to defaults field by field.
 */
#include "webapis/vo/NetflixUser.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(NetflixUser, RecordRoundTrip)
{
    NetflixUser user;
    user.userId = u"u1"_s;
    user.firstName = u"Ada"_s;
    user.canInstantWatch = true;
    user.canDvdWatch = true;
    user.accountMaxNumberOfDiscs = 3;
    user.preferredLanguages = QStringList{u"en"_s, u"fr"_s};
    user.preferredFormats = {u"DVD"_s, u"instant"_s};
    user.queuesLink = u"https://api.test/api/users/u1/queues"_s;

    const NetflixUser back = NetflixUser::fromRecord(user.toRecord());
    EXPECT_EQ(back.userId, u"u1"_s);
    EXPECT_EQ(back.firstName, u"Ada"_s);
    // Fields never set must come back unset: a null name, and below it languages that are absent
    // and not an empty list.
    EXPECT_TRUE(back.lastName.isNull());
    EXPECT_TRUE(back.canInstantWatch);
    EXPECT_TRUE(back.canDvdWatch);
    EXPECT_FALSE(back.canBlurayWatch);
    EXPECT_EQ(back.accountMaxNumberOfDiscs, 3);
    EXPECT_EQ(back.preferredLanguages, (QStringList{u"en"_s, u"fr"_s}));
    EXPECT_EQ(back.preferredFormats, (QStringList{u"DVD"_s, u"instant"_s}));
    EXPECT_EQ(back.queuesLink, user.queuesLink);
    EXPECT_FALSE(NetflixUser::fromRecord(NetflixUser().toRecord()).preferredLanguages.has_value());
}

// Each field is judged alone: the good user id is kept although the others have the wrong type.
TEST(NetflixUser, MissingOrMisshapenFieldsKeepTheirDefaults)
{
    const QVariantMap record{
        {u"userId"_s, u"u2"_s},
        {u"firstName"_s, QVariantMap{{u"x"_s, 1}}},
        {u"canInstantWatch"_s, u"yes"_s},
        {u"accountMaxNumberOfDiscs"_s, u"many"_s},
        {u"preferredFormats"_s, QVariantList{u"DVD"_s, 5}},
        {u"preferredLanguages"_s, 7},
    };
    const NetflixUser user = NetflixUser::fromRecord(record);
    EXPECT_EQ(user.userId, u"u2"_s);
    EXPECT_TRUE(user.firstName.isNull());
    EXPECT_FALSE(user.canInstantWatch);
    EXPECT_EQ(user.accountMaxNumberOfDiscs, 0);
    EXPECT_TRUE(user.preferredFormats.isEmpty());
    EXPECT_FALSE(user.preferredLanguages.has_value());
}

} // namespace
