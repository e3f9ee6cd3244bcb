/*
 * Declares a ListViewBase screen that adds a constructor only.
 */
#pragma once

#include "views/bases/ListViewBase.h"

class ShippedView : public ListViewBase
{
    Q_OBJECT

public:
    ShippedView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);
};
