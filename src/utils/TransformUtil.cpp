/*
 * Maps service data to what the screens show: a fault to a sentence, a link to a person, a review
 * to a row. The functions keep no state, and the two object mappings return a newly made object.
 */
#include "utils/TransformUtil.h"

#include "models/vos/VYReviewVO.h"
#include "platform/Redactor.h"
#include "reviewsapi/utils/ConvertUtil.h"
#include "reviewsapi/vos/ReviewVO.h"
#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/vo/LinkItemVO.h"
#include "webapis/vo/PersonVO.h"
#include "webapis/vo/ServiceFault.h"

using namespace Qt::StringLiterals;

QString TransformUtil::transformErrorDetailToError(const NetflixFaultEvent &event)
{
    return transformErrorDetailToError(event.fault());
}

QString TransformUtil::transformErrorDetailToError(const ServiceFault &fault)
{
    const QString detail = fault.faultDetail();
    QString message;
    // Known details are matched by the whole text, case included. Otherwise a detail that is not
    // blank wins over the fault string, and GENERAL_ERROR is left for when both are blank.
    if (detail == u"API Fault, Invalid Signature."_s)
        message = detail + u" Please check your internet connection."_s;
    else if (detail == u"Internal error"_s)
        message = u"The Netflix API is having some problems right now. Try again, if the service fails give it "
                  "some time and try back again. Sorry for the issue."_s;
    else if (!detail.trimmed().isEmpty())
        message = detail;
    else if (!fault.faultString().trimmed().isEmpty())
        message = fault.faultString();
    else
        return GENERAL_ERROR;
    // Details and strings can quote a signed request.
    return Redactor::redact(message);
}

std::shared_ptr<PersonVO> TransformUtil::transformLinkItemToPerson(const LinkItemVO &link)
{
    auto person = std::make_shared<PersonVO>();
    person->id = link.url;
    person->name = link.title;
    return person;
}

std::shared_ptr<VYReviewVO> TransformUtil::transformReviewtoVYReview(const ReviewVO &review, const CriticIcons &icons)
{
    auto row = std::make_shared<VYReviewVO>();
    const QString score = review.originalScore();
    row->label = review.critic;
    // The dash needs both sides: critic "A" with score "3/4" gives "A - 3/4", while either one
    // alone stands without it.
    if (!review.critic.isEmpty() && !score.isEmpty())
        row->label += u" - "_s;
    row->label += score;
    row->message = review.quote;

    // When the score gives no verdict, the icon keeps its initial value.
    if (const std::optional<bool> good = ConvertUtil::scoreIsGood(score, 0.6))
        row->icon = *good ? icons.good : icons.bad;
    return row;
}
