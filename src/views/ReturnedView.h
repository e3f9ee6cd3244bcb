/*
 * Declares a ListViewBase screen with no members beyond its constructor.
 */
#pragma once

#include "views/bases/ListViewBase.h"

class ReturnedView : public ListViewBase
{
    Q_OBJECT

public:
    ReturnedView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);
};
