/*
 * Declares a ListViewBase screen with just its own constructor.
 */
#pragma once

#include "views/bases/ListViewBase.h"

class WatchedView : public ListViewBase
{
    Q_OBJECT

public:
    WatchedView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);
};
