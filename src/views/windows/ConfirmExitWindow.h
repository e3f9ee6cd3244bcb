#pragma once

#include <QWidget>

class QPushButton;

// Asks whether to leave the application, when back is pressed on the last screen.
class ConfirmExitWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize Size{350, 200};

    explicit ConfirmExitWindow(QWidget *parent = nullptr);

    QPushButton *yesButton;
    QPushButton *noButton;
};
