#pragma once

#include <QString>

class ErrorAlert;
class EventDispatcher;
class ServiceFault;

// A screen's alert: hidden at first, shown with the message as plain text once the error of the
// given type comes on the bus with it, hidden again by its close button.
void expectAlertShowsUntilClosed(ErrorAlert &alert, EventDispatcher &bus, const QString &errorType,
                                 const ServiceFault &fault, const QString &message);
