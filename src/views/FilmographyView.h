#pragma once

#include "views/bases/ListViewBase.h"

// The titles of one person; the title becomes the person's name once the answer is in.
class FilmographyView : public ListViewBase
{
    Q_OBJECT

public:
    FilmographyView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);
};
