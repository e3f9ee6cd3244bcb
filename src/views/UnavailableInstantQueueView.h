/*
 * Declares a list screen whose behaviour is all inherited from ListViewBase.
 */
#pragma once

#include "views/bases/ListViewBase.h"

class UnavailableInstantQueueView : public ListViewBase
{
    Q_OBJECT

public:
    UnavailableInstantQueueView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);
};
