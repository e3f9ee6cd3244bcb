#pragma once

#include "views/bases/ScreenView.h"

class ErrorAlert;
class QLabel;
class QPushButton;

// The screen under the service's login page. The page itself is drawn over the content area by
// the mediator; what lies under it shows once the page is gone, while the session finishes.
class LoginView : public ScreenView
{
    Q_OBJECT

public:
    LoginView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);

    ErrorAlert *const errorContainer;
    // "Signing in..." while the session fetches the subscriber.
    QLabel *const statusLabel;
    // Offered when the sign-in failed after the login page; hidden until then.
    QPushButton *const signInAgainButton;
};
