/*
 * Writes a fault as labelled text; an empty detail stays blank, while a missing one reads "null".
 */
#include "reviewsapi/vos/ServiceFault.h"

using namespace Qt::StringLiterals;

namespace reviewsapi {

QString ServiceFault::toString() const
{
    return u"Code: "_s + faultCode + u"\nString: "_s + faultString + u"\nDetail: "_s + faultDetail.value_or(u"null"_s)
        + u"\nHttp Status: "_s + QString::number(httpStatus) + u'\n';
}

} // namespace reviewsapi
