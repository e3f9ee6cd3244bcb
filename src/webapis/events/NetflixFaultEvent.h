#pragma once

#include "framework/Event.h"
#include "webapis/vo/ServiceFault.h"

#include <QString>
#include <QVariantMap>

// The failure of one call. url and params are those of the request that failed; both are empty
// when nothing was sent (a check failed before the request).
class NetflixFaultEvent : public Event
{
public:
    static inline const QString FAULT = QStringLiteral("fault");
    static inline const QString API_RESPONSE = QStringLiteral("API Response");
    static inline const QString SECURITY_ERROR = QStringLiteral("securityError");
    static inline const QString ERROR_EVENT = QStringLiteral("ErrorEvent");
    static inline const QString XML_LOADING = QStringLiteral("XML Loading");
    static inline const QString NO_RESULTS = QStringLiteral("No Results");

    NetflixFaultEvent(const QString &type, ServiceFault fault, QString url = {}, QVariantMap params = {},
                      QString serviceResultType = {})
        : Event(type), _fault(std::move(fault)), _url(std::move(url)), _params(std::move(params)),
          _serviceResultType(std::move(serviceResultType))
    {
    }

    const ServiceFault &fault() const { return _fault; }
    const QString &url() const { return _url; }
    const QVariantMap &params() const { return _params; }
    // The service type of the call that failed.
    const QString &serviceResultType() const { return _serviceResultType; }

    std::unique_ptr<Event> clone() const override { return std::unique_ptr<Event>(new NetflixFaultEvent(*this)); }

private:
    ServiceFault _fault;
    QString _url;
    QVariantMap _params;
    QString _serviceResultType;
};
