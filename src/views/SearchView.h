#pragma once

#include "views/bases/ListViewBase.h"

class QLineEdit;

// The catalog title search: the list screen with the search text and its go button above the
// results.
class SearchView : public ListViewBase
{
    Q_OBJECT

public:
    SearchView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);

    QLineEdit *inputField;
    QPushButton *goButton;
};
