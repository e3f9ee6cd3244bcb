#pragma once

#include "views/bases/ScreenView.h"

class ErrorAlert;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;

// The first screen: the loading pictures, a line of progress text under them, the reload and
// information buttons, the failure notice over the middle of the screen and the error alert at
// the top. Everything but the pictures starts hidden or empty; the mediator fills it in.
class LoadingView : public ScreenView
{
    Q_OBJECT

public:
    // The theme's name for this screen's look, in the dynamic property "styleName".
    static inline const QString STYLE_NAME = QStringLiteral("loadingStyle");

    LoadingView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);

    QLabel *const loadingDetails;
    QPushButton *const reloadButton;
    QPushButton *const infoButton;
    QFrame *const infoRect;
    QLabel *const infoLabel;
    ErrorAlert *const errorContainer;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeParts();
    void followPalettes();

    QWidget *const _progressArea;
    QScrollArea *const _noticeScroller;
    // Of the skin's centred group of pictures.
    const int _picturesHeight;
    bool _faded = false;
};
