#pragma once

#include "views/bases/ListViewBase.h"

// The titles of one genre or feed; its mediator names it after the node.
class TitlesByCategoryView : public ListViewBase
{
    Q_OBJECT

public:
    using ListViewBase::ListViewBase;
};
