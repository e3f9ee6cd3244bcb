/*
 * Checks how service faults become the text of an alert and how a catalog link becomes a person.
 * Most tests go through messageFor, which wraps a detail and a fault string in a fault event and
 * returns the message made of it.
 */
#include "platform/Redactor.h"
#include "utils/TransformUtil.h"
#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/vo/LinkItemVO.h"
#include "webapis/vo/PersonVO.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A detail of nullopt means that the fault has none, which the tests keep apart from an empty
// detail. The default fault string serves the cases where the detail alone decides the message.
QString messageFor(std::optional<QString> detail, const QString &faultString = u"API Response"_s)
{
    return TransformUtil::transformErrorDetailToError(
            NetflixFaultEvent(NetflixFaultEvent::FAULT, ServiceFault(u"401"_s, faultString, std::move(detail))));
}

} // namespace

TEST(TransformUtil, FaultDetailToMessage)
{
    const QString apology = u"The Netflix API is having some problems right now. Try again, if the service fails "
                            "give it some time and try back again. Sorry for the issue."_s;
    struct Case
    {
        std::optional<QString> detail;
        QString message;
    };
    const Case cases[] = {
        {u"API Fault, Invalid Signature."_s, u"API Fault, Invalid Signature. Please check your internet connection."_s},
        {u"Internal error"_s, apology},
        // Compared whole and with case.
        {u"internal error"_s, u"internal error"_s},
        {u"Internal error."_s, u"Internal error."_s},
        {u"API Fault, Invalid Signature"_s, u"API Fault, Invalid Signature"_s},
        // The service's own sentences pass as they are.
        {u"Title already in queue"_s, u"Title already in queue"_s},
        {u"Only some titles in series or disc set were added."_s, u"Only some titles in series or disc set were added."_s},
    };
    for (const Case &c : cases) {
        // Every row sets its detail, which this unchecked access relies on; a row with nullopt
        // would need another trace.
        SCOPED_TRACE(c.detail->toStdString());
        EXPECT_EQ(messageFor(c.detail), c.message);
    }
}

// Never an empty alert: the fault's string stands in, and failing that a general sentence.
TEST(TransformUtil, FaultWithoutDetailStillGivesAMessage)
{
    EXPECT_EQ(messageFor(std::nullopt, u"Server Unreachable"_s), u"Server Unreachable"_s);
    // An empty detail falls through to the fault string like an absent one, and so does a blank
    // one two lines below.
    EXPECT_EQ(messageFor(u""_s, u"Server Unreachable"_s), u"Server Unreachable"_s);
    EXPECT_EQ(messageFor(std::nullopt, QString()), TransformUtil::GENERAL_ERROR);
    EXPECT_EQ(messageFor(u"  "_s, u" "_s), TransformUtil::GENERAL_ERROR);
    EXPECT_FALSE(TransformUtil::GENERAL_ERROR.isEmpty());
}

TEST(TransformUtil, MessageCarriesNoSecret)
{
    // This value stands in the sentence outside the query, where no parameter name marks it, so it
    // has to be registered beforehand.
    Redactor::addSecret(u"tokensecret-7731"_s);
    const QString detail = u"Failed: http://127.0.0.1/api/users?oauth_consumer_key=ck99&oauth_token=tk42"
                           "&oauth_signature=sg%2B7 (secret tokensecret-7731)"_s;
    // The same text goes in once as the detail and once as the fault string, since either can end
    // up in the alert.
    for (const QString &message : {messageFor(detail), messageFor(std::nullopt, detail)}) {
        SCOPED_TRACE(message.toStdString());
        for (const QString &secret : {u"ck99"_s, u"tk42"_s, u"sg%2B7"_s, u"tokensecret-7731"_s})
            EXPECT_FALSE(message.contains(secret)) << secret.toStdString();
        // The start of the address must survive, so blanking the whole message would not pass.
        EXPECT_TRUE(message.startsWith(u"Failed: http://127.0.0.1/api/users?"_s));
    }
}

TEST(TransformUtil, LinkItemToPerson)
{
    LinkItemVO link;
    link.url = u"http://api.example/catalog/people/77"_s;
    link.rel = u"http://schemas.example/catalog/person"_s;
    link.title = u"Ada Quill"_s;
    const std::shared_ptr<PersonVO> person = TransformUtil::transformLinkItemToPerson(link);
    ASSERT_TRUE(person);
    // The link's whole address becomes the id, not its last part, 77.
    EXPECT_EQ(person->id, link.url);
    EXPECT_EQ(person->name, u"Ada Quill"_s);
    EXPECT_TRUE(person->bio.isEmpty());
    EXPECT_FALSE(person->filmography);
    EXPECT_FALSE(person->webPage);
    EXPECT_FALSE(person->links);
}
