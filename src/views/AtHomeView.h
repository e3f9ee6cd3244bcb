/*
 * Declares a list screen that adds only a constructor to ListViewBase.
 */
#pragma once

#include "views/bases/ListViewBase.h"

class AtHomeView : public ListViewBase
{
    Q_OBJECT

public:
    AtHomeView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);
};
