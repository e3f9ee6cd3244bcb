/*
 * Registers types with an injector and checks when it makes them, which object it hands out and in
 * what order it destroys them. Singletons are made on first request, and one may request others
 * while it is being made, so the order of making follows the requests and not the registrations.
 * The recorded classes write to a log that the injector refers to but does not own. Cycles and
 * unknown types end the process, so they are tested as death tests.
 */
#include "framework/Injector.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

struct Log
{
    QStringList lines;
};

// Each records its making and its destruction in the log it gets from the injector.
template<char Name>
class Recorded
{
public:
    // Log has to be registered before this is made. The reference is kept for the destructor, so
    // the log must also outlive the injector.
    explicit Recorded(Injector &injector) : _log(injector.get<Log>())
    {
        _log.lines << u"made "_s + QLatin1Char(Name);
    }
    ~Recorded() { _log.lines << u"destroyed "_s + QLatin1Char(Name); }

private:
    Log &_log;
};
using A = Recorded<'A'>;
using C = Recorded<'C'>;

// Made from B's factory, and needs A.
class B
{
public:
    // Logged only after A has been made, because the factory fetches A to pass it in.
    B(A &a, Log &log) : a(a), _log(log) { _log.lines << u"made B"_s; }
    ~B() { _log.lines << u"destroyed B"_s; }
    A &a;

private:
    Log &_log;
};

// The injector holds the implementation through this type, so the virtual destructor is needed to
// delete it correctly.
class Greeter
{
public:
    virtual ~Greeter() = default;
    virtual QString greeting() const = 0;
};

class HelloGreeter : public Greeter
{
public:
    QString greeting() const override { return u"hello"_s; }
};

class InjectorTest : public ::testing::Test
{
protected:
    InjectorTest()
    {
        injector->registerInstance(log);
        injector->registerSingleton<A>();
        injector->registerSingleton<B>([](Injector &i) { return std::make_unique<B>(i.get<A>(), i.get<Log>()); });
        injector->registerSingleton<C>();
    }

    // Declared before the injector so that it is destroyed after it.
    Log log;
    std::unique_ptr<Injector> injector = std::make_unique<Injector>();
};

TEST_F(InjectorTest, MakesEachSingletonOnceAndOnlyWhenFirstAskedFor)
{
    EXPECT_TRUE(log.lines.isEmpty());

    C &c = injector->get<C>();
    EXPECT_EQ(log.lines, QStringList{u"made C"_s});

    B &b = injector->get<B>();
    EXPECT_EQ(&injector->get<C>(), &c);
    EXPECT_EQ(&injector->get<B>(), &b);
    EXPECT_EQ(&injector->get<A>(), &b.a);
    // A was registered first but is made second, when B asks for it.
    EXPECT_EQ(log.lines, (QStringList{u"made C"_s, u"made A"_s, u"made B"_s}));
}

TEST_F(InjectorTest, DestroysInReverseOrderOfMakingAndLeavesOthersInstances)
{
    injector->get<C>();
    injector->get<B>();
    log.lines.clear();
    // Made as C, A, B and destroyed as B, A, C, so B goes before the A it refers to.
    injector.reset();
    // Log, registered as an instance, is still here to be written to.
    EXPECT_EQ(log.lines, (QStringList{u"destroyed B"_s, u"destroyed A"_s, u"destroyed C"_s}));
}

TEST_F(InjectorTest, LaterRegistrationOfATypeIsIgnored)
{
    Log other;
    injector->registerInstance(other);
    EXPECT_EQ(&injector->get<Log>(), &log);
}

TEST(InjectorBindingTest, InterfaceIsHandedOutAsItsImplementation)
{
    Injector injector;
    injector.registerSingleton<Greeter>([](Injector &) { return std::make_unique<HelloGreeter>(); });
    EXPECT_EQ(injector.get<Greeter>().greeting(), u"hello"_s);
}

struct Chicken;
struct Egg
{
    explicit Egg(Injector &injector);
};
struct Chicken
{
    explicit Chicken(Injector &injector) { injector.get<Egg>(); }
};
// Each constructor asks for the other type: making Egg needs Chicken, which needs the Egg still
// being made.
Egg::Egg(Injector &injector)
{
    injector.get<Chicken>();
}

class InjectorDeathTest : public ::testing::Test
{
protected:
    // The test binary runs a QApplication with threads of its own, so a death test starts afresh.
    InjectorDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(InjectorDeathTest, CycleIsFatalAndNamesTheChain)
{
    Injector injector;
    injector.registerSingleton<Chicken>();
    injector.registerSingleton<Egg>();
    // The statement runs in a child process whose error output must match the pattern. The .*
    // leaves room for whatever the printed type names put before the plain name.
    EXPECT_DEATH(injector.get<Egg>(), "cycle in making singletons: .*Egg -> .*Chicken -> .*Egg");
}

TEST_F(InjectorDeathTest, UnregisteredTypeIsFatal)
{
    Injector injector;
    EXPECT_DEATH(injector.get<Log>(), "no singleton is registered for .*Log");
}

} // namespace
