#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// The search row over a list of search results: the text field and the go button beside it.
// Typed text stays plain text; the screen's mediator decides what a search does. The text field
// takes the focus whenever the box is shown, so what is typed on a search screen goes into it.
class SearchBox : public QWidget
{
    Q_OBJECT

public:
    SearchBox(int densityClass, const QString &prompt, QWidget *parent = nullptr);

    QLineEdit *const inputField;
    QPushButton *const goButton;

protected:
    void showEvent(QShowEvent *event) override;
};
