#pragma once

#include "views/bases/ScreenView.h"

class ErrorAlert;
class LoadingBar;
class QListView;
class QPushButton;

// One level of the genre tree: the entries of a node as plain text rows, the holder over which
// the advertisement is drawn, a home button, a loading bar and an error box. Its states follow
// the list screen's; a tablet in landscape hides the home button.
class BrowseCategoryView : public ScreenView
{
    Q_OBJECT

public:
    BrowseCategoryView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);

    QString getCurrentViewState() const override;

    QListView *const list;
    QWidget *const adHolder;
    QPushButton *const homeButton;
    LoadingBar *const loadingbar;
    ErrorAlert *const errorContainer;

protected:
    void applyState(const QString &state) override;
};
