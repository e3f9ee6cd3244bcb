#pragma once

#include "models/vos/CategoryVO.h"
#include "views/mediators/ReadOnlyListMediator.h"

#include <memory>

class BrowseModel;
class TitlesByCategoryView;

// The titles of the screen's node (a genre, a genre's top rated or a feed), paged like every
// list. The browse model holds one page for whichever node asked last: this screen shows it only
// when it was fetched for a node that asks the same as its own, so a page of the node just left
// never stands under this node's name.
class TitlesByCategoryMediator : public ReadOnlyListMediator
{
public:
    TitlesByCategoryMediator(TitlesByCategoryView &view, Injector &injector);

protected:
    void onRegister() override;
    void setData() override;
    void setMenuButtonsStatus() override;

private:
    bool holdsThisNodesPage() const;

    BrowseModel &_model;
    const std::shared_ptr<CategoryVO> _node;
};
