#pragma once

#include <QString>

#include <optional>

namespace reviewsapi {

// A failure of the review-site client; the application turns it into its own fault record before
// it reaches the bus. It travels in fault events; nothing throws it.
class ServiceFault
{
public:
    ServiceFault(QString faultCode, QString faultString, std::optional<QString> faultDetail = std::nullopt,
                 int httpStatus = 0)
        : httpStatus(httpStatus), faultCode(std::move(faultCode)), faultString(std::move(faultString)),
          faultDetail(std::move(faultDetail))
    {
    }

    int httpStatus = 0;
    QString faultCode;
    QString faultString;
    std::optional<QString> faultDetail;

    // Four lines: code, string, detail ("null" when none) and HTTP status.
    QString toString() const;
};

} // namespace reviewsapi
