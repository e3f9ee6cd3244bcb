#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

// Shared singletons, handed out by type. Each is made on its first get(), with the injector at
// hand for its own dependencies, and the made ones are destroyed in reverse order of making, so
// a singleton never outlives what it was made from.
class Injector
{
public:
    template<class T>
    using Factory = std::function<std::unique_ptr<T>(Injector &)>;

    Injector() = default;
    ~Injector();
    Injector(const Injector &) = delete;
    Injector &operator=(const Injector &) = delete;

    // T is made from (Injector &) when it has such a constructor, else by its default one.
    template<class T>
    void registerSingleton()
    {
        registerSingleton<T>([]([[maybe_unused]] Injector &injector) {
            if constexpr (std::is_constructible_v<T, Injector &>)
                return std::make_unique<T>(injector);
            else
                return std::make_unique<T>();
        });
    }

    // The factory may return a subclass, so an interface can be registered with its implementation.
    template<class T>
    void registerSingleton(Factory<T> factory)
    {
        addFactory(typeid(T), [factory = std::move(factory)](Injector &injector) -> Made {
            return {factory(injector).release(), [](void *instance) { delete static_cast<T *>(instance); }};
        });
    }

    // An instance owned elsewhere, such as the bus; handed out but never destroyed here.
    template<class T>
    void registerInstance(T &instance)
    {
        addInstance(typeid(T), &instance);
    }

    // Fatal when T was never registered or when making T needs T again.
    template<class T>
    T &get()
    {
        return *static_cast<T *>(instance(typeid(T)));
    }

private:
    struct Made
    {
        void *instance;
        void (*destroy)(void *);
    };
    struct Entry
    {
        std::function<Made(Injector &)> make; // empty for an instance owned elsewhere
        void *instance = nullptr;
        void (*destroy)(void *) = nullptr;
        bool making = false;
    };

    void addFactory(const std::type_info &type, std::function<Made(Injector &)> make);
    void addInstance(const std::type_info &type, void *instance);
    void *instance(const std::type_info &type);
    [[noreturn]] void failCycle(const std::type_info &type) const;

    std::unordered_map<std::type_index, Entry> _entries;
    std::vector<std::type_index> _made;   // in order of making
    std::vector<std::type_index> _making; // the chain of gets now under way
};
