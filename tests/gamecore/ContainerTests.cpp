/*
 * Checks how a container stores bindings by type, searches its parents, and fills the fields of
 * injectable objects. The injectable types at the top mix access levels, inheritance and field
 * order, so that the rules about visible fields show in which fields stay null. CountingContainer
 * serves as a parent and counts the look-ups that reach it, which tells how often injection ran.
 * The tests move from binding and look-up to reflection, then to Init, which installs, injects the
 * bound objects and calls the initializables, in that order.
 */
#include "gamecore/Container.h"
#include "gamecore/Inject.h"
#include "gamecore/InjectorException.h"
#include "gamecore/Reflector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace GameCore;

namespace GameCoreTests::Ads {
struct IAdsService {
    virtual ~IAdsService() = default;
};
struct BaseAdsService : IAdsService {};
} // namespace GameCoreTests::Ads

namespace {

struct Service {
    std::string Name;
};
struct Other {};
struct Missing {};

// Missing is not bound by the test that uses this type, so the middle field fails: First is filled
// before it and Third stays null after it.
struct Consumer : IInjectable {
    GAMECORE_INJECTABLE(Consumer)
public:
    GAMECORE_INJECT(Service, First);
    GAMECORE_INJECT(Missing, Second);
    GAMECORE_INJECT(Other, Third);
};

// Base has a protected and a private field; Derived adds its own.
class Base : public IInjectable {
    GAMECORE_INJECTABLE(Base)
public:
    const Inject<Other>& PrivateField() const { return _private; }
    const Inject<Service>& ProtectedField() const { return _protected; }

protected:
    GAMECORE_INJECT(Service, _protected);

private:
    GAMECORE_INJECT(Other, _private);
};

class Derived : public Base {
    GAMECORE_INJECTABLE(Derived, Base)
public:
    GAMECORE_INJECT(Service, Own);
};

// Base sits at an offset inside this class, so its fields need the pointer adjusted.
struct Padding {
    // A polymorphic type without IInjectable: an object bound as Padding has to be cast across its
    // bases at run time to reach its injectable side.
    virtual ~Padding() = default;
    // Gives this base a real size; with a vtable pointer and three doubles it takes 32 bytes on a
    // usual 64-bit platform, and Base follows it.
    double Filler[3] = {};
};
class Mixed : public Padding, public Base {
    GAMECORE_INJECTABLE(Mixed, Base)
public:
    GAMECORE_INJECT(Other, Extra);
};

// Counts the look-ups that reach it, to observe how often injection resolves a field.
class CountingContainer : public Container {
public:
    using Container::Component;
    // Overrides the untyped look-up, where a child's miss arrives; the using line keeps the
    // inherited Component overloads, which this declaration would otherwise hide.
    Binding Component(TypeId type) override
    {
        ++Lookups;
        return Container::Component(type);
    }
    int Lookups = 0;
};

struct Needy : IInjectable {
    GAMECORE_INJECTABLE(Needy)
public:
    GAMECORE_INJECT(Service, Dependency);
};
struct INeedy {
    virtual ~INeedy() = default;
};
struct NeedyImpl : INeedy, Needy {};

struct CountingInit : IInitializable {
    void Init() override { ++Calls; }
    int Calls = 0;
};

std::vector<std::string> Names(std::span<const FieldInfo> fields)
{
    std::vector<std::string> names;
    for (const FieldInfo& field : fields)
        names.emplace_back(field.Name);
    return names;
}

// Returns marker text when nothing was thrown, so a comparison with the expected message fails
// readably. Exceptions of other types pass through to the test.
std::string MessageOf(auto&& call)
{
    try {
        call();
    } catch (const InjectorException& e) {
        return e.what();
    }
    return "<no InjectorException>";
}

} // namespace

TEST(Container, LastBindingOfATypeWins)
{
    Container container;
    auto first = std::make_shared<Service>(Service{"first"});
    auto second = std::make_shared<Service>(Service{"second"});
    container.Bind<Service>(first);
    container.Bind<Service>(second);
    EXPECT_EQ(container.Component<Service>(), second);
}

TEST(Container, KeysAreTheTypeArgumentNotTheRunTimeType)
{
    using namespace GameCoreTests::Ads;
    Container parent;
    Container container(&parent);
    auto ads = std::make_shared<BaseAdsService>();
    container.Bind<IAdsService>(ads);

    EXPECT_EQ(container.Component<IAdsService>(), ads);
    EXPECT_EQ(MessageOf([&] { container.Component<BaseAdsService>(); }),
              "GameCoreTests.Ads.BaseAdsService is not at container");
    // Starts out non-null, so the null below shows that a failed look-up clears the argument.
    std::shared_ptr<BaseAdsService> out = ads;
    EXPECT_FALSE(container.TryGetComponent(out));
    EXPECT_EQ(out, nullptr);
}

TEST(Container, NoneBindingIsAnswerWithoutAskingTheParent)
{
    Container parent;
    parent.Bind<Service>(std::make_shared<Service>());
    Container container(&parent);
    container.Bind<Service>(nullptr);

    EXPECT_EQ(container.Component<Service>(), nullptr);
    std::shared_ptr<Service> out = std::make_shared<Service>();
    // True with a null result means the type is bound to none, which differs from not found; the
    // parent's Service is not consulted.
    EXPECT_TRUE(container.TryGetComponent(out));
    EXPECT_EQ(out, nullptr);
}

TEST(Container, LooksUpThroughParentsNearestFirst)
{
    Container root;
    Container middle(&root);
    Container leaf(&middle);
    auto rootService = std::make_shared<Service>(Service{"root"});
    auto middleService = std::make_shared<Service>(Service{"middle"});
    auto rootOther = std::make_shared<Other>();
    root.Bind<Service>(rootService);
    root.Bind<Other>(rootOther);
    middle.Bind<Service>(middleService);

    // The leaf has no bindings. Service is found in middle, which hides the root's; Other is
    // missing there too and is found in root.
    EXPECT_EQ(leaf.Component<Service>(), middleService);
    EXPECT_EQ(leaf.Component<Other>(), rootOther);
    std::shared_ptr<Other> out;
    EXPECT_TRUE(leaf.TryGetComponent(out));
    EXPECT_EQ(out, rootOther);
}

TEST(Container, BorrowedBindingDoesNotOwn)
{
    Service service{"on the stack"};
    Container container;
    container.Bind<Service>(service);
    auto found = container.Component<Service>();
    EXPECT_EQ(found.get(), &service);
    // A non-null shared_ptr with a use count of 0 owns nothing, so the bound object must outlive
    // its users.
    EXPECT_EQ(found.use_count(), 0);
}

TEST(Container, DestroyedParentLeavesARoot)
{
    auto parent = std::make_unique<Container>();
    parent->Bind<Service>(std::make_shared<Service>());
    Container child(parent.get());
    parent.reset();
    // The child notices the parent's end instead of keeping a dangling pointer: the look-up then
    // finds no parent and throws.
    EXPECT_EQ(child.TopContainer(), nullptr);
    EXPECT_THROW(child.Component<Service>(), InjectorException);
}

TEST(Reflector, OwnFieldsAndVisibleBaseFieldsInStableOrder)
{
    EXPECT_EQ(Names(Reflector::Reflect<Base>()), (std::vector<std::string>{"_protected", "_private"}));
    // The base's private field is not visible from Derived.
    EXPECT_EQ(Names(Reflector::Reflect<Derived>()), (std::vector<std::string>{"_protected", "Own"}));
    EXPECT_TRUE(Reflector::Reflect<Service>().empty());
    // Cached: the same array every time.
    EXPECT_EQ(Reflector::Reflect<Derived>().data(), Reflector::Reflect<Derived>().data());
}

TEST(Container, InjectUsesTheRunTimeTypeOrTheTypeArgument)
{
    Container container;
    auto service = std::make_shared<Service>();
    auto other = std::make_shared<Other>();
    container.Bind<Service>(service);
    container.Bind<Other>(other);

    Derived byRunTimeType;
    IInjectable& asInterface = byRunTimeType;
    container.Inject(asInterface);
    EXPECT_EQ(byRunTimeType.Own, service);
    EXPECT_EQ(byRunTimeType.ProtectedField(), service);
    // Base's private field is not visible from Derived, so injecting by the run-time type leaves
    // it null even though Other is bound.
    EXPECT_EQ(byRunTimeType.PrivateField(), nullptr);

    Derived asBase;
    // The type argument picks the field list: Base's two fields are filled and Derived's own is
    // left alone.
    container.Inject<Base>(asBase);
    EXPECT_EQ(asBase.Own, nullptr);
    EXPECT_EQ(asBase.ProtectedField(), service);
    EXPECT_EQ(asBase.PrivateField(), other);
}

TEST(Container, InjectsBaseFieldsOfABaseAtAnOffset)
{
    Container container;
    auto service = std::make_shared<Service>();
    auto other = std::make_shared<Other>();
    container.Bind<Service>(service);
    container.Bind<Other>(other);
    auto mixed = std::make_shared<Mixed>();
    container.Bind<Padding>(mixed);

    container.Init();
    EXPECT_EQ(mixed->ProtectedField(), service);
    EXPECT_EQ(mixed->Extra, other);
    EXPECT_EQ(mixed->PrivateField(), nullptr);
}

TEST(Container, MissingFieldStopsInjectionThere)
{
    Container container;
    container.Bind<Service>(std::make_shared<Service>());
    container.Bind<Other>(std::make_shared<Other>());
    auto consumer = std::make_shared<Consumer>();
    container.Bind<Consumer>(consumer);
    CountingInit initializable;
    container.RegisterInitializable(initializable);

    EXPECT_EQ(MessageOf([&] { container.Init(); }), std::string(TypeOf<Missing>().FullName()) + " is not at container");
    EXPECT_NE(consumer->First, nullptr);
    EXPECT_EQ(consumer->Third, nullptr);
    // Installation finished before injection failed, hence installed but not initialized;
    // initializables come after injection and were not called.
    EXPECT_EQ(initializable.Calls, 0);
    EXPECT_TRUE(container.IsInstalled());
    EXPECT_FALSE(container.IsInitialized());
}

TEST(Container, InitInjectsAndInitialisesOnce)
{
    CountingContainer parent;
    parent.Bind<Service>(std::make_shared<Service>());
    Container container(&parent);
    auto needy = std::make_shared<Needy>();
    container.Bind<Needy>(needy);
    CountingInit initializable;
    container.RegisterInitializable(initializable);

    container.Init();
    container.Init();
    // Needy has one Service field and container has no Service itself, so one injection costs one
    // look-up in the parent. A second Init that repeated the work would make this 2.
    EXPECT_EQ(parent.Lookups, 1);
    EXPECT_EQ(initializable.Calls, 1);
    EXPECT_NE(needy->Dependency, nullptr);
}

TEST(Container, ObjectBoundUnderTwoKeysIsInjectedTwice)
{
    CountingContainer parent;
    parent.Bind<Service>(std::make_shared<Service>());
    Container container(&parent);
    auto needy = std::make_shared<NeedyImpl>();
    container.Bind<NeedyImpl>(needy);
    container.Bind<INeedy>(needy); // reached through a cross-cast to IInjectable
    container.Bind<Other>(nullptr); // a none binding is not injected

    container.Init();
    // Two keys for the same object times one field gives 2 look-ups: injection goes by binding and
    // does not look for duplicates.
    EXPECT_EQ(parent.Lookups, 2);
    EXPECT_NE(needy->Dependency, nullptr);
}

TEST(Container, FailedInstallLeavesItNotInstalled)
{
    struct Throwing : IInstaller {
        void Install(IContainer&) override
        {
            if (Fail)
                throw std::runtime_error("installer failed");
            ++Runs;
        }
        bool Fail = true;
        int Runs = 0;
    };
    auto installer = std::make_shared<Throwing>();
    Container container({installer});

    EXPECT_THROW(container.Init(), std::runtime_error);
    EXPECT_FALSE(container.IsInstalled());
    EXPECT_FALSE(container.IsInitialized());

    // A failed install may be tried again. Init now installs, and the Install after it does
    // nothing, so the installer completes once.
    installer->Fail = false;
    container.Init();
    container.Install();
    EXPECT_EQ(installer->Runs, 1);
    EXPECT_TRUE(container.IsInitialized());
}
