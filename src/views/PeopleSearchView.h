#pragma once

#include "views/bases/ScreenView.h"

class ErrorAlert;
class LoadingBar;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

// The people search: the search text and its go button, one list of people with its own paging
// line and buttons, a home button, a loading bar and an error box. One layout in every
// orientation.
class PeopleSearchView : public ScreenView
{
    Q_OBJECT

public:
    PeopleSearchView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);

    QLineEdit *inputField;
    QPushButton *goButton;
    QListView *const list;
    QLabel *pagingText;
    QPushButton *previousButton;
    QPushButton *nextButton;
    QPushButton *refreshButton;
    QPushButton *const homeButton;
    LoadingBar *const loadingbar;
    ErrorAlert *const errorContainer;
};
