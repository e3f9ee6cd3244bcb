/*
 * Makes singletons on demand and records the order in which their factories finish. A get() inside
 * a factory comes back into instance(), so dependencies are completed and recorded first, and the
 * destructor walks that record backwards. Registering only fills an entry, and the first
 * registration of a type wins.
 */
#include "framework/Injector.h"

#include "framework/FrameworkLog.h"

#include <QStringList>

#include <utility>

Injector::~Injector()
{
    // A destructor may still get() a singleton made before it, so each entry is cleared as it goes.
    while (!_made.empty()) {
        Entry &entry = _entries.at(_made.back());
        // Popped before destroy runs: a destructor's get() may make another singleton and append
        // it, and the loop then destroys that one too.
        _made.pop_back();
        void *instance = std::exchange(entry.instance, nullptr);
        entry.destroy(instance);
    }
}

void Injector::addFactory(const std::type_info &type, std::function<Made(Injector &)> make)
{
    const auto [it, added] = _entries.try_emplace(type);
    if (!added) {
        qCWarning(lcFramework, "Injector: %s is registered already; the later registration is ignored",
                  qPrintable(typeName(type)));
        return;
    }
    it->second.make = std::move(make);
}

void Injector::addInstance(const std::type_info &type, void *instance)
{
    const auto [it, added] = _entries.try_emplace(type);
    if (!added) {
        qCWarning(lcFramework, "Injector: %s is registered already; the later registration is ignored",
                  qPrintable(typeName(type)));
        return;
    }
    it->second.instance = instance;
}

void *Injector::instance(const std::type_info &type)
{
    const auto it = _entries.find(type);
    if (it == _entries.end())
        qFatal("Injector: no singleton is registered for %s", qPrintable(typeName(type)));
    // Elements of an unordered_map stay put when a factory registers more, so the reference holds.
    Entry &entry = it->second;
    // Instances owned elsewhere leave here, so their empty make is not called and they do not
    // enter _made.
    if (entry.instance)
        return entry.instance;
    if (entry.making)
        failCycle(type);

    // Marks the entry while its factory runs, so a nested get() of the same type is caught as a
    // cycle instead of recursing without end.
    entry.making = true;
    _making.push_back(type);
    const Made made = entry.make(*this);
    _making.pop_back();
    entry.making = false;
    if (!made.instance)
        qFatal("Injector: the factory of %s made nothing", qPrintable(typeName(type)));

    entry.instance = made.instance;
    entry.destroy = made.destroy;
    // Recorded only after the factory returns: if a screen gets a store while being made, the
    // order is store, screen, and the screen is destroyed first.
    _made.push_back(type);
    return entry.instance;
}

void Injector::failCycle(const std::type_info &type) const
{
    QStringList chain;
    bool inCycle = false;
    // Skips the gets that only led to the cycle. With Alpha, Beta, Gamma under way and Beta asked
    // for again, the message reads Beta -> Gamma -> Beta.
    for (const auto &making : _making) {
        inCycle = inCycle || making == std::type_index(type);
        if (inCycle)
            chain << typeName(making);
    }
    chain << typeName(type);
    qFatal("Injector: cycle in making singletons: %s", qPrintable(chain.join(u" -> ")));
}
