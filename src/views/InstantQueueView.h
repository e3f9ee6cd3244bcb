/*
 * A ListViewBase screen that declares nothing beyond its constructor.
 */
#pragma once

#include "views/bases/ListViewBase.h"

class InstantQueueView : public ListViewBase
{
    Q_OBJECT

public:
    InstantQueueView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);
};
