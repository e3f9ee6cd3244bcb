#include "framework/MediatorMap.h"

#include "framework/FrameworkLog.h"

#include <algorithm>

MediatorMap::MediatorMap(EventDispatcher &bus, Injector &injector, QWidget *rootView)
    : _bus(bus), _injector(injector), _rootView(rootView)
{
}

MediatorMap::~MediatorMap()
{
    // Nothing of ours is on the stack here, so the mediators can go at once, last made first.
    while (!_mediators.empty()) {
        Entry entry = std::move(_mediators.back());
        _mediators.pop_back();
        QObject::disconnect(entry.destroyed);
        entry.mediator->remove();
    }
}

void MediatorMap::addRow(std::type_index viewClass, Make make)
{
    if (!_rows.try_emplace(viewClass, std::move(make)).second) {
        qCWarning(lcFramework, "MediatorMap: %s is mapped already; the later row is ignored",
                  qPrintable(typeName(viewClass)));
        return;
    }
    if (QWidget *root = _rootView; root && std::type_index(typeid(*root)) == viewClass)
        viewAdded(root);
}

void MediatorMap::viewAdded(QWidget *view)
{
    if (!view || find(view) != _mediators.end())
        return;
    const auto row = _rows.find(typeid(*view));
    if (row == _rows.end())
        return;
    std::unique_ptr<Mediator> mediator = row->second(*view, _injector);
    if (!mediator)
        qFatal("MediatorMap: the factory for %s made nothing", qPrintable(typeName(typeid(*view))));

    Mediator *made = mediator.get();
    // Tied to the mediator, so the connection cannot outlive it; removal also cuts it by hand. The
    // view is half destroyed by now, so onRemove() must already see it as gone.
    const auto destroyed = QObject::connect(view, &QObject::destroyed, made, [this, made, view] {
        made->_view.clear();
        viewRemoved(view);
    });
    // In the table before onRegister(), which may well put further views on screen.
    _mediators.push_back({view, std::move(mediator), destroyed});
    made->registerWith(*view, _bus, _injector);
}

void MediatorMap::viewRemoved(QWidget *view)
{
    const auto it = find(view);
    if (it == _mediators.end())
        return;
    Entry entry = std::move(*it);
    _mediators.erase(it);
    QObject::disconnect(entry.destroyed);
    Mediator *mediator = entry.mediator.release();
    mediator->remove();
    // The removal may come from inside one of the mediator's own handlers.
    mediator->deleteLater();
}

bool MediatorMap::hasMediatorFor(const QWidget *view) const
{
    return find(view) != _mediators.end();
}

Mediator *MediatorMap::mediatorFor(const QWidget *view) const
{
    const auto it = find(view);
    return it == _mediators.end() ? nullptr : it->mediator.get();
}

std::vector<MediatorMap::Entry>::iterator MediatorMap::find(const QWidget *view)
{
    return std::find_if(_mediators.begin(), _mediators.end(), [view](const Entry &entry) { return entry.view == view; });
}

std::vector<MediatorMap::Entry>::const_iterator MediatorMap::find(const QWidget *view) const
{
    return std::find_if(_mediators.begin(), _mediators.end(), [view](const Entry &entry) { return entry.view == view; });
}
