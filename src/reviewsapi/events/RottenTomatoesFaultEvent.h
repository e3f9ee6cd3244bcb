#pragma once

#include "framework/Event.h"
#include "reviewsapi/vos/ServiceFault.h"

#include <QString>

#include <optional>

// A failure of the review-site client. serviceType is the link template of the operation on an
// I/O failure only; requestUrl the address the request went to (without its key), empty when
// nothing was sent.
class RottenTomatoesFaultEvent : public Event
{
public:
    static inline const QString FAULT = QStringLiteral("fault");

    RottenTomatoesFaultEvent(reviewsapi::ServiceFault fault, std::optional<QString> serviceType, QString requestUrl)
        : Event(FAULT), _fault(std::move(fault)), _serviceType(std::move(serviceType)),
          _requestUrl(std::move(requestUrl))
    {
    }

    const reviewsapi::ServiceFault &fault() const { return _fault; }
    const std::optional<QString> &serviceType() const { return _serviceType; }
    const QString &requestUrl() const { return _requestUrl; }

    std::unique_ptr<Event> clone() const override
    {
        return std::unique_ptr<Event>(new RottenTomatoesFaultEvent(*this));
    }

private:
    reviewsapi::ServiceFault _fault;
    std::optional<QString> _serviceType;
    QString _requestUrl;
};
