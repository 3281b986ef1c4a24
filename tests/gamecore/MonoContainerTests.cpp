#include "gamecore/MonoContainer.h"
#include "gamecore/MonoInstaller.h"
#include "gamecore/ProjectContainer.h"
#include "gamecore/SOInstaller.h"
#include "gamecore/SceneContainer.h"
#include "gamecore/SetupError.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace GameCore;

namespace {

struct Service {
    std::string Name;
};
struct Other {};

using Log = std::vector<std::string>;

struct LoggingMonoInstaller : AMonoInstaller {
    LoggingMonoInstaller(Log& log, std::string name, std::function<void(IContainer&)> install = {})
        : Out(log), Name(std::move(name)), Body(std::move(install)) {}
    void Install(IContainer& container) override
    {
        Out.push_back(Name);
        if (Body)
            Body(container);
    }
    Log& Out;
    std::string Name;
    std::function<void(IContainer&)> Body;
};

struct LoggingSOInstaller : ASOInstaller {
    LoggingSOInstaller(Log& log, std::string name) : Out(log), Name(std::move(name)) {}
    void Install(IContainer&) override { Out.push_back(Name); }
    Log& Out;
    std::string Name;
};

struct LoggingComponent : IComponent {
    LoggingComponent(Log& log, std::string name) : Out(log), Name(std::move(name)) {}
    void Register(IContainer&) override { Out.push_back(Name); }
    Log& Out;
    std::string Name;
};

struct NotAComponent {
    virtual ~NotAComponent() = default;
};

class LoggingMonoContainer : public MonoContainer {
public:
    explicit LoggingMonoContainer(Log& log) : _log(log) {}

protected:
    void BindOwnSceneObject(IContainer&) override { _log.push_back("own scene object"); }

private:
    Log& _log;
};

// A scene-level container whose installer binds one Service with the given name.
template <class Kind>
struct WithService {
    explicit WithService(std::string name)
        : Service(std::make_shared<::Service>(::Service{name})),
          Installer(Ignored, name, [this](IContainer& c) { c.Bind<::Service>(Service); })
    {
        Container.SetMonoInstallers({&Installer});
    }
    Log Ignored;
    std::shared_ptr<::Service> Service;
    LoggingMonoInstaller Installer;
    Kind Container;
};

} // namespace

TEST(MonoContainer, InstallsInTheAuthoredOrderOnce)
{
    Log log;
    LoggingMonoInstaller mono1(log, "mono installer 1"), mono2(log, "mono installer 2");
    LoggingSOInstaller so(log, "asset installer");
    LoggingComponent behaviour(log, "mono component"), asset(log, "asset component");
    LoggingMonoContainer container(log);
    container.SetMonoInstallers({&mono1, &mono2});
    container.SetSoInstallers({&so});
    container.SetMonoComponents({&behaviour});
    container.SetSoComponents({&asset});

    container.OnCreated();
    container.OnCreated();
    container.Install();
    EXPECT_EQ(log, (Log{"own scene object", "mono installer 1", "mono installer 2", "asset installer",
                        "mono component", "asset component"}));
    EXPECT_TRUE(container.IsInstalled());
}

TEST(MonoContainer, BadComponentSlotStopsInstallation)
{
    struct Case {
        const char* Name;
        ComponentSlot Bad;
        const char* Message;
    };
    NotAComponent plain;
    const Case cases[] = {
        {"not a component", &plain, "MonoContainer._monoComponents[1]: {anonymous}.NotAComponent is not an IComponent"},
        {"empty slot", nullptr, "MonoContainer._monoComponents[1] is an empty slot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Log log;
        LoggingComponent before(log, "before"), after(log, "after");
        MonoContainer container;
        container.SetMonoComponents({&before, c.Bad, &after});
        try {
            container.Init();
            ADD_FAILURE() << "no error";
        } catch (const SetupError& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
        EXPECT_EQ(log, Log{"before"});
        EXPECT_FALSE(container.IsInstalled());
    }
}

TEST(MonoContainer, InstallersRegisterTheirListsInOrder)
{
    Log log;
    LoggingComponent a(log, "behaviour"), b(log, "asset"), c(log, "so asset");
    NotAComponent plain;
    MonoInstaller mono;
    mono.SetSceneBehaviours({&a});
    mono.SetConfigurationAssets({&b});
    SOInstaller so;
    so.SetComponents({&c, &plain});
    MonoContainer container;
    container.SetMonoInstallers({&mono});
    container.SetSoInstallers({&so});

    EXPECT_THROW(container.Install(), SetupError);
    EXPECT_EQ(log, (Log{"behaviour", "asset", "so asset"}));
    EXPECT_FALSE(container.IsInstalled());
}

TEST(MonoContainer, ChainRunsPlainThenSceneThenProject)
{
    WithService<ProjectContainer> project("project");
    auto projectOther = std::make_shared<Other>();
    project.Container.OnCreated();
    project.Container.Bind<Other>(projectOther);
    WithService<SceneContainer> scene("scene");
    scene.Container.OnCreated();
    MonoContainer plain;
    plain.OnCreated();

    EXPECT_EQ(ProjectContainer::Instance(), &project.Container);
    EXPECT_EQ(SceneContainer::Instance(), &scene.Container);
    EXPECT_EQ(plain.Component<Service>(), scene.Service);
    EXPECT_EQ(plain.Component<Other>(), projectOther);
    EXPECT_EQ(project.Container.Component<Service>(), project.Service);
}

TEST(MonoContainer, ParentChoice)
{
    WithService<MonoContainer> custom("custom");
    custom.Container.Install();
    WithService<ProjectContainer> project("project");
    project.Container.Install();
    WithService<SceneContainer> scene("scene");
    scene.Container.Install();

    MonoContainer plainCustom;
    plainCustom.SetUseCustomTopContainer(true);
    plainCustom.SetCustomTopContainer(&custom.Container);
    plainCustom.Install();
    EXPECT_EQ(plainCustom.Component<Service>()->Name, "custom");

    SceneContainer sceneDefault; // takes the project container, replaces the scene instance
    sceneDefault.Install();
    EXPECT_EQ(SceneContainer::Instance(), &sceneDefault);
    EXPECT_EQ(sceneDefault.Component<Service>()->Name, "project");

    ProjectContainer projectWithCustom; // the flag is not read: the custom parent is taken
    projectWithCustom.SetCustomTopContainer(&custom.Container);
    projectWithCustom.Install();
    EXPECT_EQ(projectWithCustom.Component<Service>()->Name, "custom");
}

TEST(MonoContainer, SceneContainerBeforeAnyProjectIsARoot)
{
    ASSERT_EQ(ProjectContainer::Instance(), nullptr);
    SceneContainer scene;
    scene.Init();
    EXPECT_THROW(scene.Component<Service>(), InjectorException);
}

TEST(MonoContainer, InstanceIsClearedWhenItsContainerIsDestroyed)
{
    {
        SceneContainer scene;
        scene.Install();
        EXPECT_EQ(SceneContainer::Instance(), &scene);
    }
    EXPECT_EQ(SceneContainer::Instance(), nullptr);
    MonoContainer plain;
    plain.Install();
    EXPECT_THROW(plain.Component<Service>(), InjectorException);
}

TEST(MonoContainer, UseBeforeInstallIsAnError)
{
    MonoContainer container;
    EXPECT_THROW(container.Component<Service>(), SetupError);
    EXPECT_THROW(container.Bind<Service>(nullptr), SetupError);
}

TEST(MonoContainer, InstallerCallingInitIsRefusedNotRecursed)
{
    Log log;
    MonoContainer container;
    LoggingMonoInstaller eager(log, "eager", [&](IContainer&) { container.Init(); });
    container.SetMonoInstallers({&eager});
    try {
        container.Init();
        ADD_FAILURE() << "no error";
    } catch (const SetupError& e) {
        EXPECT_STREQ(e.what(), "MonoContainer.Install was called again while it runs");
    }
    EXPECT_FALSE(container.IsInstalled());
}
