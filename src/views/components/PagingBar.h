#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The strip under a paged list: previous, the paging line, refresh and next. It holds controls
// only; the screen's mediator writes the line and enables the buttons.
class PagingBar : public QWidget
{
    Q_OBJECT

public:
    PagingBar(int densityClass, QWidget *parent = nullptr);

    QLabel *const pagingText;
    QPushButton *const previousButton;
    QPushButton *const nextButton;
    QPushButton *const refreshButton;
};
