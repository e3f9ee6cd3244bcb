/*
 * Centres an NLoader in a hidden bar of full width and fixed height.
 */
#include "views/components/LoadingBar.h"

#include "views/components/NLoader.h"
#include "views/skins/BusyIndicatorBarSkin.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

LoadingBar::LoadingBar(int densityClass, QWidget *parent)
    : QWidget(parent), _busyIndicator(new NLoader(densityClass, this))
{
    setObjectName(u"loadingBar"_s);
    new BusyIndicatorBarSkin(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    _busyIndicator->setObjectName(u"busyIndicator"_s);
    // The hint sets the bar's height: at density class 320, 57 plus margins of 6 above and below
    // makes 69.
    _busyIndicator->setFixedSize(_busyIndicator->sizeHint());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->addWidget(_busyIndicator, 0, Qt::AlignCenter);
    hide();
}
