/*
 * A ListViewBase screen that declares nothing beyond its constructor.
 */
#pragma once

#include "views/bases/ListViewBase.h"

class DiscQueueView : public ListViewBase
{
    Q_OBJECT

public:
    DiscQueueView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);
};
