#pragma once

#include "views/bases/ScreenView.h"

class ErrorAlert;
class QLabel;
class QListView;
class QPushButton;
class QStandardItemModel;

// The tablet's side menu: the list of sections, an overlay menu with the credits and logout
// buttons, the rectangle the advertisement is drawn over (landscape only) and the error alert.
class ListMainMenuView : public ScreenView
{
    Q_OBJECT

public:
    // The list stops this far above the bottom in landscape; the advertisement takes the rest.
    static constexpr int AdHolderHeight = 80;

    ListMainMenuView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);

    // Replaces the list's rows (records with "label" and "icon"); the row of the screen shown
    // stays lit.
    void setEntries(const QVariantList &entries);
    QVariantList entries() const;
    // Lights the row of the screen shown beside the menu, none when it has no row, without a
    // selection change of the list's own.
    void showScreen(const QString &label);

    QLabel *const logo;
    QListView *const list;
    QStandardItemModel *const listModel;
    QWidget *const menuGroup;
    QPushButton *const creditsButton;
    QPushButton *const logoutButton;
    QWidget *const adHolder;
    ErrorAlert *const errorContainer;

protected:
    void applyState(const QString &state) override;

private:
    void lightShownRow();

    QString _shownScreen;
};
