#include "framework/CommandMap.h"

#include "framework/EventDispatcher.h"
#include "framework/FrameworkLog.h"

CommandMap::CommandMap(EventDispatcher &bus, Injector &injector) : _bus(bus), _injector(injector) { }

CommandMap::~CommandMap()
{
    // A dispatch under way may still hold rows; they must not run once the map is gone.
    for (const auto &rows : std::as_const(_rows)) {
        for (const auto &row : rows)
            row->mapped = false;
    }
    _bus.removeAllEventListeners(this);
}

void CommandMap::addRow(const QString &type, std::type_index command, std::type_index event,
                        Frequency frequency,
                        std::function<std::unique_ptr<Command>(const Event &, Injector &)> make)
{
    if (findRow(type, command, event)) {
        qCWarning(lcFramework, "CommandMap: \"%s\" is mapped to %s for %s already", qPrintable(type),
                  qPrintable(typeName(command)), qPrintable(typeName(event)));
        return;
    }
    auto &rows = _rows[type];
    if (rows.empty())
        _bus.addEventListener(type, this, [this](const Event &sent) { route(sent); });
    rows.push_back(std::make_shared<Row>(Row{command, event, frequency, std::move(make)}));
}

void CommandMap::removeRow(const QString &type, std::type_index command, std::type_index event)
{
    const auto it = _rows.find(type);
    if (it == _rows.end())
        return;
    std::erase_if(*it, [&](const std::shared_ptr<Row> &row) {
        const bool match = row->command == command && row->event == event;
        if (match)
            row->mapped = false;
        return match;
    });
    if (it->empty()) {
        _rows.erase(it);
        _bus.removeEventListener(type, this);
    }
}

const CommandMap::Row *CommandMap::findRow(const QString &type, std::type_index command,
                                           std::type_index event) const
{
    const auto it = _rows.constFind(type);
    if (it == _rows.cend())
        return nullptr;
    for (const auto &row : *it) {
        if (row->command == command && row->event == event)
            return row.get();
    }
    return nullptr;
}

void CommandMap::route(const Event &event)
{
    // A command may map, unmap or even destroy this map, so the walk holds its own copy of the
    // rows and the injector, and skips rows unmapped meanwhile.
    const std::vector<std::shared_ptr<Row>> rows = _rows.value(event.type());
    Injector &injector = _injector;
    for (const auto &row : rows) {
        if (!row->mapped || row->event != typeid(event))
            continue;
        // Unmapped before it runs, so a command that sends its own event again does not run twice.
        if (row->frequency == Once)
            removeRow(event.type(), row->command, row->event);
        const std::unique_ptr<Command> command = row->make(event, injector);
        if (!command)
            qFatal("CommandMap: the factory of %s made nothing", qPrintable(typeName(row->command)));
        command->execute();
    }
}
