#pragma once

#include <QString>

#include <optional>

// A failure of the API client. It travels in fault events; nothing throws it.
class ServiceFault
{
public:
    // The code of a request that failed on its way: no answer, or a failing status.
    static inline const QString IO_ERROR = QStringLiteral("ioError");
    // The string of an answer that could not be read.
    static inline const QString ANSWER_ERROR = QStringLiteral("Answer Error");

    ServiceFault(QString faultCode, QString faultString, std::optional<QString> faultDetail = std::nullopt,
                 std::optional<QString> faultMessage = std::nullopt, int httpStatus = 0);

    const QString &faultCode() const { return _faultCode; }
    const QString &faultString() const { return _faultString; }
    // The sentence for the user; empty when the fault has none.
    QString faultDetail() const { return _faultDetail.value_or(QString()); }
    QString faultMessage() const { return _faultMessage.value_or(QString()); }
    bool hasFaultDetail() const { return _faultDetail.has_value(); }
    bool hasFaultMessage() const { return _faultMessage.has_value(); }
    int httpStatus() const { return _httpStatus; }
    // The request went out and may have been carried out although nothing says so: it got no
    // answer in time, its connection closed before the answer, or the answer could not be read.
    bool outcomeUnknown() const;

    // Five lines for the trace and the error report; a field without a value reads "null".
    QString toString() const;

private:
    QString _faultCode;
    QString _faultString;
    std::optional<QString> _faultDetail;
    std::optional<QString> _faultMessage;
    int _httpStatus = 0;
};
