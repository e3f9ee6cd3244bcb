/*
 * Checks, without any network, the text form of a fault and the copies that result and fault
 * events make of themselves. The events are cloned through their own interface and cast back, so a
 * case covers both the concrete type of the copy and the fields it carries.
 */
#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/vo/ServiceFault.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ServiceFault, TextFormWritesNullForMissingFields)
{
    const ServiceFault checkFault(u"fault"_s, u"User Error"_s, u"Missing Netflix User"_s);
    EXPECT_EQ(checkFault.toString(),
              u"Code: fault\nString: User Error\nDetail: Missing Netflix User\nMessage: null\nHttp Status: 0\n"_s);

    // With all five values given, message and status appear as passed instead of as null and 0.
    const ServiceFault ioFault(u"ioError"_s, u"IO Service Error: discQueue Error"_s, u"Resource not found"_s,
                               u"Not Found"_s, 404);
    EXPECT_EQ(ioFault.toString(), u"Code: ioError\nString: IO Service Error: discQueue Error\nDetail: Resource not "
                                  "found\nMessage: Not Found\nHttp Status: 404\n"_s);

    // Two arguments leave the detail unset, which the text form and hasFaultDetail must both
    // report.
    const ServiceFault bare(u"fault"_s, u"X"_s);
    EXPECT_TRUE(bare.toString().contains(u"Detail: null\n"_s));
    EXPECT_FALSE(bare.hasFaultDetail());
    // An empty detail is a value, not a missing one.
    EXPECT_TRUE(ServiceFault(u"fault"_s, u"X"_s, QString()).toString().contains(u"Detail: \n"_s));
}

TEST(ResultEvents, CloneSharesEveryField)
{
    auto answer = std::make_shared<pugi::xml_document>();
    answer->load_string("<queue/>");
    const QVariantList items{u"a"_s, u"b"_s};
    const NetflixResultEvent event(NetflixResultEvent::DISC_QUEUE_RESULT, items, answer, u"https://api.test/q"_s,
                                   {{u"oauth_nonce"_s, u"1"_s}}, u"ok"_s);
    const auto copy = event.clone();
    const auto *result = dynamic_cast<const NetflixResultEvent *>(copy.get());
    // The cast gives null if the copy lost its derived type, so the case must stop before using
    // it.
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->type(), u"discQueueResult"_s);
    EXPECT_EQ(result->result(), QVariant(items));
    // Comparing addresses shows that the clone shares the parsed document and does not copy it.
    EXPECT_EQ(result->rawXML().get(), answer.get());
    EXPECT_EQ(result->url(), event.url());
    EXPECT_EQ(result->params(), event.params());
    EXPECT_EQ(result->statusMessage(), u"ok"_s);

    const NetflixFaultEvent fault(NetflixFaultEvent::FAULT, ServiceFault(u"ioError"_s, u"S"_s, u"D"_s), u"u"_s,
                                  {{u"queueId"_s, u"q1"_s}}, u"updateDiscQueue"_s);
    const auto faultCopy = fault.clone();
    const auto *clonedFault = dynamic_cast<const NetflixFaultEvent *>(faultCopy.get());
    ASSERT_NE(clonedFault, nullptr);
    EXPECT_EQ(clonedFault->fault().faultDetail(), u"D"_s);
    EXPECT_EQ(clonedFault->params().value(u"queueId"_s), u"q1"_s);
    EXPECT_EQ(clonedFault->serviceResultType(), u"updateDiscQueue"_s);
}

} // namespace
