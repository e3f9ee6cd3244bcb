/*
 * Holds what is known of a failed request, prints it, and judges from its texts and status whether
 * the request may have taken effect.
 */
#include "webapis/vo/ServiceFault.h"

#include "platform/NetworkLoader.h"

using namespace Qt::StringLiterals;

ServiceFault::ServiceFault(QString faultCode, QString faultString, std::optional<QString> faultDetail,
                           std::optional<QString> faultMessage, int httpStatus)
    : _faultCode(std::move(faultCode)), _faultString(std::move(faultString)),
      _faultDetail(std::move(faultDetail)), _faultMessage(std::move(faultMessage)), _httpStatus(httpStatus)
{
}

QString ServiceFault::toString() const
{
    // Only an unset field prints null; one set to empty text leaves nothing after its label.
    const auto orNull = [](const std::optional<QString> &text) { return text.value_or(u"null"_s); };
    return u"Code: "_s + _faultCode + u"\nString: "_s + _faultString + u"\nDetail: "_s + orNull(_faultDetail)
        + u"\nMessage: "_s + orNull(_faultMessage) + u"\nHttp Status: "_s + QString::number(_httpStatus)
        + u'\n';
}

bool ServiceFault::outcomeUnknown() const
{
    if (_faultString == ANSWER_ERROR)
        return true;
    // A refused connection or an unknown host sent nothing.
    const QString detail = faultDetail();
    // Status 0 is the constructor's default, so no HTTP status was given. The detail must equal
    // one of the loader's own texts; the same sentence worded differently gives false.
    return _faultCode == IO_ERROR && _httpStatus == 0
        && (detail == NetworkLoader::TimeoutText || detail == NetworkLoader::ClosedText
            || detail == NetworkLoader::UnreadableText);
}
