#pragma once

#include "views/bases/ScreenView.h"

#include <QList>

class ErrorAlert;
class QGridLayout;
class QPushButton;
class QToolButton;

// The phone's home screen: a grid of the twelve sections, an overlay menu with credits and
// logout that the menu key opens, the holder over which the advertisement is drawn, and the
// error alert.
class MainMenuView : public ScreenView
{
    Q_OBJECT

public:
    static constexpr int LandscapeColumns = 6;
    static constexpr int PortraitColumns = 3;

    MainMenuView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);

    // In grid order.
    QList<QToolButton *> sectionButtons() const;

    QWidget *buttonsGroup;
    QToolButton *searchButton;
    QToolButton *instantQueueButton;
    QToolButton *discQueueButton;
    QToolButton *atHomeButton;
    QToolButton *recommendationButton;
    QToolButton *shippedButton;
    QToolButton *watchedButton;
    QToolButton *returnedButton;
    QToolButton *browseButton;
    QToolButton *unavailableDiscQueueButton;
    QToolButton *unavailableInstantQueueButton;
    QToolButton *personButton;
    // Lies over the bottom of the screen, the advertisement's place, while it is shown.
    QWidget *menuGroup;
    QPushButton *creditsButton;
    QPushButton *logoutButton;
    QWidget *adHolder;
    ErrorAlert *errorContainer;

protected:
    void applyState(const QString &state) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *makeSection(const QString &name, const QString &caption, const QString &picture);
    void layOutGrid(int columns);
    void placeMenu();

    QGridLayout *_grid = nullptr;
};
