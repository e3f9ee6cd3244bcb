/*
 * Declares a list screen whose controls all come from ListViewBase.
 */
#pragma once

#include "views/bases/ListViewBase.h"

class UnavailableDiscQueueView : public ListViewBase
{
    Q_OBJECT

public:
    UnavailableDiscQueueView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);
};
