#pragma once

#include "views/bases/ScreenView.h"

class ErrorAlert;
class QLabel;
class QPushButton;

// Who made the application and with what, and the makers' four web pages.
class CreditsView : public ScreenView
{
    Q_OBJECT

public:
    CreditsView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);

    QPushButton *const homeButton;
    QLabel *const logo;
    QLabel *const textLabel;
    QPushButton *const blogButton;
    QPushButton *const releaseNotesButton;
    QPushButton *const apiButton;
    QPushButton *const tarnwickButton;
    ErrorAlert *const errorContainer;
};
