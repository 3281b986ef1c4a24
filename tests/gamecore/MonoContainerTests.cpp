/*
 * Checks how containers install their lists, which errors stop an installation, and how a lookup
 * passes from a container to the one above it. Most tests create containers with Add, which holds
 * back the creation callbacks, fill the lists by hand and then trigger the work through Finish,
 * Init or Install; two build a whole scene from JSON. Helper installers and components log their
 * names, which makes the order visible. Project and scene containers can be reached through a
 * static Instance that later containers use to find a parent, so the order of installation in a
 * test matters.
 */
#include "GameCoreFixture.h"

#include "gamecore/IComponent.h"
#include "gamecore/IntVariable.h"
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
using gamecoretest::GameCoreTest;

namespace {

// Bound under the same type by several containers; its Name tells which of them answered a lookup.
struct NamedService {
    std::string Name;
};
// Bound on the project container alone, so finding it from a plain container proves that the
// lookup went past the scene container.
struct OtherService {};

using Calls = std::vector<std::string>;

struct LoggingMonoInstaller : AMonoInstaller {
    LoggingMonoInstaller(Calls& calls, std::string name, std::function<void(IContainer&)> install = {})
        : Out(calls), Name(std::move(name)), Body(std::move(install)) {}
    void Install(IContainer& container) override
    {
        Out.push_back(Name);
        // The name is logged before the body runs, so lines written by the body follow it. The
        // check is needed because calling an empty std::function throws.
        if (Body)
            Body(container);
    }
    Calls& Out;
    std::string Name;
    std::function<void(IContainer&)> Body;
};

struct LoggingSOInstaller : ASOInstaller {
    LoggingSOInstaller(Calls& calls, std::string name) : Out(calls), Name(std::move(name)) {}
    void Install(IContainer&) override { Out.push_back(Name); }
    Calls& Out;
    std::string Name;
};

// Both a behaviour and an IComponent: the container's slots hold behaviours, and installation
// accepts only those that are also an IComponent.
struct LoggingComponent : engine::Behaviour, IComponent {
    LoggingComponent(Calls& calls, std::string name) : Out(calls), Name(std::move(name)) {}
    void Register(IContainer&) override { Out.push_back(Name); }
    Calls& Out;
    std::string Name;
};

// The asset counterpart; tests keep it on the stack and pass its address, so it has to live until
// the installation is over.
struct LoggingAssetComponent : engine::ConfigAsset, IComponent {
    LoggingAssetComponent(Calls& calls, std::string name) : Out(calls), Name(std::move(name)) {}
    void Register(IContainer&) override { Out.push_back(Name); }
    Calls& Out;
    std::string Name;
};

// Fits a behaviour slot by type but lacks IComponent, so the mistake shows only at installation.
struct NotAComponent : engine::Behaviour {};

// Authored components: each binds a NamedService (behaviour) or a Setting (asset) with its Name.
struct Setting {
    std::string Name;
};
struct ServiceBehaviour : engine::Behaviour, IComponent {
    std::string Name;
    // Copies Name at the time of registration, so a later change to the behaviour does not reach
    // the bound service.
    void Register(IContainer& container) override { container.Bind<NamedService>(std::make_shared<NamedService>(NamedService{Name})); }
    static void Describe(engine::SchemaBuilder<ServiceBehaviour>& s) { s.Field("Name", &ServiceBehaviour::Name); }
};
struct SettingAsset : engine::ConfigAsset, IComponent {
    std::string Name;
    void Register(IContainer& container) override { container.Bind<Setting>(std::make_shared<Setting>(Setting{Name})); }
    static void Describe(engine::SchemaBuilder<SettingAsset>& s) { s.Field("Name", &SettingAsset::Name); }
};

class MonoContainerTest : public GameCoreTest {
protected:
    MonoContainerTest()
    {
        // Makes both authored components available to JSON files and scenes under these names.
        engine::TypeRegistry::Global()
            .Behaviour<ServiceBehaviour>("GameCoreTestService")
            .Config<SettingAsset>("GameCoreTestSetting");
    }

    // A container of kind K (not yet created) whose one installer binds `service`.
    template <class K>
    K& WithService(const std::string& name, std::shared_ptr<NamedService> service)
    {
        // The installer sits on an object of its own, which finishing the container does not
        // finish; the container calls its Install directly all the same.
        auto& installer = Add<LoggingMonoInstaller>(name + " installer", _ignored, name,
                                                    [service](IContainer& c) { c.Bind<NamedService>(service); });
        K& container = Add<K>(name);
        container.SetMonoInstallers({&installer});
        return container;
    }

private:
    // A member and not a local of WithService, because the installers keep a reference to it and
    // run after that method has returned.
    Calls _ignored;
};


TEST_F(MonoContainerTest, InstallsInTheAuthoredOrderOnceWhenItsObjectIsCreated)
{
    Calls calls;
    auto& container = Add<MonoContainer>("Container");
    engine::SceneObject& own = container.GetSceneObject();
    // The first installer to run already finds the container's own scene object, so that binding
    // is made before any list is processed.
    auto& mono1 = own.AddBehaviour<LoggingMonoInstaller>(calls, "mono installer 1", [&](IContainer& c) {
        if (c.Component<engine::SceneObject>().get() == &own)
            calls.push_back("own scene object bound");
    });
    auto& mono2 = own.AddBehaviour<LoggingMonoInstaller>(calls, "mono installer 2");
    auto& behaviour = own.AddBehaviour<LoggingComponent>(calls, "mono component");
    LoggingSOInstaller so(calls, "asset installer");
    LoggingAssetComponent asset(calls, "asset component");
    container.SetMonoInstallers({&mono1, &mono2});
    container.SetSoInstallers({&so});
    container.SetMonoComponents({&behaviour});
    container.SetSoComponents({&asset});

    // The lists are set but the object is still being built, so nothing has been installed yet.
    EXPECT_FALSE(container.IsInstalled());
    // Finishing the object runs Init, which installs. The explicit Init and Install after it add
    // no lines to the log: a finished installation is not repeated.
    Finish(container);
    container.Init();
    container.Install();
    EXPECT_EQ(calls, (Calls{"mono installer 1", "own scene object bound", "mono installer 2", "asset installer",
                            "mono component", "asset component"}));
    EXPECT_TRUE(container.IsInstalled());
    EXPECT_EQ(container.Component<engine::SceneObject>().get(), &own);
}

TEST_F(MonoContainerTest, BadComponentSlotStopsInstallation)
{
    struct Case {
        const char* Name;
        // A function and not a ready value, because the slot's behaviour has to be created in the
        // running test's scene, and one case destroys it first.
        std::function<engine::Ref<engine::Behaviour>()> Bad;
        const char* Message;
    };
    Calls unused;
    const Case cases[] = {
        {"not a component", [&] { return engine::Ref<engine::Behaviour>(Add<NotAComponent>("Plain")); },
         "MonoContainer._monoComponents[1]: NotAComponent on 'Plain' is not an IComponent"},
        {"empty slot", [] { return engine::Ref<engine::Behaviour>(); }, "MonoContainer._monoComponents[1] is an empty slot"},
        {"destroyed behaviour",
         [&] {
             engine::Ref<engine::Behaviour> gone(Add<LoggingComponent>("Gone", unused, "gone"));
             // The Step after Destroy lets the destruction take effect, so the handle is already
             // empty when the container reads it and gives the same message as a slot never
             // filled.
             gone->GetSceneObject().Destroy();
             Step();
             return gone;
         },
         "MonoContainer._monoComponents[1] is an empty slot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Calls calls;
        auto& container = Add<MonoContainer>("Container");
        auto& before = container.GetSceneObject().AddBehaviour<LoggingComponent>(calls, "before");
        auto& after = container.GetSceneObject().AddBehaviour<LoggingComponent>(calls, "after");
        // The bad slot stands between two good ones, which gives index 1 in the messages and shows
        // what runs on either side of it.
        container.SetMonoComponents({&before, c.Bad(), &after});
        try {
            container.Init();
            ADD_FAILURE() << "no error";
        } catch (const SetupError& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
        // Slot 0 was registered before slot 1 raised the error, and slot 2 was never reached. What
        // ran earlier is not undone in the log, but the container does not count as installed.
        EXPECT_EQ(calls, Calls{"before"});
        EXPECT_FALSE(container.IsInstalled());
    }
}

TEST_F(MonoContainerTest, InstallersRegisterTheirListsInOrder)
{
    Calls calls;
    auto& container = Add<MonoContainer>("Container");
    engine::SceneObject& object = container.GetSceneObject();
    auto& a = object.AddBehaviour<LoggingComponent>(calls, "behaviour");
    LoggingAssetComponent b(calls, "asset"), c(calls, "so asset");
    Variables::IntVariable plain;
    auto& mono = object.AddBehaviour<MonoInstaller>();
    mono.SetSceneBehaviours({&a});
    mono.SetConfigurationAssets({&b});
    SOInstaller so;
    // An IntVariable is an asset but no IComponent. Being last in the last installer, it lets the
    // three valid components register first.
    so.SetComponents({&c, &plain});
    container.SetMonoInstallers({&mono});
    container.SetSoInstallers({&so});

    try {
        container.Install();
        ADD_FAILURE() << "no error";
    } catch (const SetupError& e) {
        // The installer's error passes through the container's Install unchanged and names the
        // list that holds the bad entry. This variable was not loaded from a file, so only its
        // type is given; a loaded one also shows its path.
        EXPECT_STREQ(e.what(), "SOInstaller._components[1]: IntVariable is not an IComponent");
    }
    EXPECT_EQ(calls, (Calls{"behaviour", "asset", "so asset"}));
    EXPECT_FALSE(container.IsInstalled());
}

TEST_F(MonoContainerTest, ChainRunsPlainThenSceneThenProject)
{
    auto projectService = std::make_shared<NamedService>(NamedService{"project"});
    auto sceneService = std::make_shared<NamedService>(NamedService{"scene"});
    auto& project = WithService<ProjectContainer>("Project", projectService);
    auto& scene = WithService<SceneContainer>("Scene", sceneService);
    auto& plain = Add<MonoContainer>("Plain");
    // Project, then scene, then plain: a container picks its parent when it installs, so each one
    // above must be there already.
    Finish(project);
    auto projectOther = std::make_shared<OtherService>();
    // Bound after the project's installation and still found from below, so a lookup reaches the
    // live parent.
    project.Bind<OtherService>(projectOther);
    Finish(scene);
    Finish(plain);

    EXPECT_EQ(ProjectContainer::Instance(), &project);
    EXPECT_EQ(SceneContainer::Instance(), &scene);
    // The scene container answers first and hides the project's NamedService. It has no
    // OtherService, so that lookup goes on to the project.
    EXPECT_EQ(plain.Component<NamedService>(), sceneService);
    EXPECT_EQ(plain.Component<OtherService>(), projectOther);
    EXPECT_EQ(project.Component<NamedService>(), projectService);
    EXPECT_TRUE(project.GetSceneObject().SurvivesSceneLoad());
    EXPECT_FALSE(scene.GetSceneObject().SurvivesSceneLoad());
}

TEST_F(MonoContainerTest, ParentChoice)
{
    auto& custom = WithService<MonoContainer>("Custom", std::make_shared<NamedService>(NamedService{"custom"}));
    custom.Install();
    WithService<ProjectContainer>("Project", std::make_shared<NamedService>(NamedService{"project"})).Install();
    WithService<SceneContainer>("Scene", std::make_shared<NamedService>(NamedService{"scene"})).Install();

    auto& plainCustom = Add<MonoContainer>("PlainCustom");
    // A plain container needs both the flag and the parent. With a scene container already
    // installed, reading "custom" proves that the choice overrides the default.
    plainCustom.SetUseCustomTopContainer(true);
    plainCustom.SetCustomTopContainer(&custom);
    plainCustom.Install();
    EXPECT_EQ(plainCustom.Component<NamedService>()->Name, "custom");

    auto& sceneDefault = Add<SceneContainer>("SceneDefault"); // takes the project container, replaces the scene instance
    sceneDefault.Install();
    EXPECT_EQ(SceneContainer::Instance(), &sceneDefault);
    // Reading "project" and not "scene" shows that a new scene container does not chain to the
    // earlier scene instance.
    EXPECT_EQ(sceneDefault.Component<NamedService>()->Name, "project");

    auto& projectWithCustom = Add<ProjectContainer>("ProjectWithCustom"); // the flag is not read: the custom parent is taken
    projectWithCustom.SetCustomTopContainer(&custom);
    projectWithCustom.Install();
    EXPECT_EQ(projectWithCustom.Component<NamedService>()->Name, "custom");
}

TEST_F(MonoContainerTest, SceneContainerBeforeAnyProjectIsARoot)
{
    ASSERT_EQ(ProjectContainer::Instance(), nullptr); // the last test's project container went with its engine
    auto& scene = Add<SceneContainer>("Scene");
    scene.Init();
    // A root has nowhere further to look, so a missing binding raises InjectorException instead of
    // returning null.
    EXPECT_THROW(scene.Component<NamedService>(), InjectorException);
}

// A level scene with its own container unloads; containers of the next scene that has
// none still reach the project's services, and nothing points at the gone container.
TEST_F(MonoContainerTest, OnceTheScenesContainerIsGonePlainContainersChainToTheProject)
{
    auto projectService = std::make_shared<NamedService>(NamedService{"project"});
    WithService<ProjectContainer>("Project", projectService).Install();
    auto& scene = WithService<SceneContainer>("Scene", std::make_shared<NamedService>(NamedService{"scene"}));
    scene.Install();
    EXPECT_EQ(SceneContainer::Instance(), &scene);
    // After the Step the instance is cleared along with the object, so the plain container created
    // next cannot pick a destroyed parent and goes to the project.
    scene.GetSceneObject().Destroy();
    Step();
    EXPECT_EQ(SceneContainer::Instance(), nullptr);

    auto& plain = Add<MonoContainer>("Plain");
    plain.Install();
    EXPECT_EQ(plain.Component<NamedService>(), projectService);
}

TEST_F(MonoContainerTest, WithoutAnyContainerAbovePlainOnesAreRoots)
{
    auto& plain = Add<MonoContainer>("Plain");
    plain.Install();
    // With neither a project nor a scene container present, installing still succeeds; only the
    // lookup of something unbound fails.
    EXPECT_THROW(plain.Component<NamedService>(), InjectorException);
}

TEST_F(MonoContainerTest, UseBeforeInstallIsAnError)
{
    auto& container = Add<MonoContainer>("Container");
    // Use before installation raises SetupError, unlike the InjectorException an installed
    // container gives for a missing binding.
    EXPECT_THROW(container.Component<NamedService>(), SetupError);
    EXPECT_THROW(container.Bind<NamedService>(nullptr), SetupError);
}

TEST_F(MonoContainerTest, InstallerCallingInitIsRefusedNotRecursed)
{
    Calls calls;
    auto& container = Add<MonoContainer>("Container");
    // Init is called while the container's own installation is in progress. Unlike a repeat after
    // completion, which is ignored, this raises an error.
    auto& eager = container.GetSceneObject().AddBehaviour<LoggingMonoInstaller>(calls, "eager",
                                                                               [&](IContainer&) { container.Init(); });
    container.SetMonoInstallers({&eager});
    try {
        container.Init();
        ADD_FAILURE() << "no error";
    } catch (const SetupError& e) {
        EXPECT_STREQ(e.what(), "MonoContainer.Install was called again while it runs");
    }
    // The error leaves through the outer installation too, so the container stays uninstalled.
    EXPECT_FALSE(container.IsInstalled());
}

// The whole chain authored in a scene file: lists of behaviours and assets by path and key.
TEST_F(MonoContainerTest, AuthoredContainersInstallWhenTheSceneIsBuilt)
{
    // Names config/project.json before that file is provided; this works because nothing is loaded
    // until the scene is built.
    Assets.Provide("config/installer.json", R"({"type": "SOInstaller", "_components": ["config/project.json"]})");
    Assets.Provide("config/project.json", R"({"type": "GameCoreTestSetting", "Name": "project"})");
    Assets.Provide("config/level.json", R"({"type": "GameCoreTestSetting", "Name": "level"})");
    // The containers are listed parent first: Project, Level, then Plain and Beside. Project gets
    // its NamedService through the installer that points at Services, and its Setting through the
    // asset installer.
    BuildScene(R"([
      {"name": "Services", "behaviours": [{"type": "GameCoreTestService", "Name": "shared"}]},
      {"name": "Installers", "behaviours": [{"type": "MonoInstaller", "_sceneBehaviours": ["Services"]}]},
      {"name": "Project", "behaviours": [{"type": "ProjectContainer", "_monoInstallers": ["Installers"],
                                          "_soInstallers": ["config/installer.json"]}]},
      {"name": "Level", "behaviours": [{"type": "SceneContainer", "_soComponents": ["config/level.json"]}]},
      {"name": "Plain", "behaviours": [{"type": "MonoContainer"}]},
      {"name": "Beside", "behaviours": [{"type": "MonoContainer", "_useCustomTopContainer": true,
                                         "_topContainer": "Project"}]}
    ])");

    auto* project = Find<ProjectContainer>("Project");
    auto* plain = Find<MonoContainer>("Plain");
    auto* beside = Find<MonoContainer>("Beside");
    ASSERT_TRUE(project && plain && beside);
    EXPECT_EQ(ProjectContainer::Instance(), project);
    EXPECT_EQ(SceneContainer::Instance(), Find<SceneContainer>("Level"));
    EXPECT_TRUE(plain->IsInstalled());
    // Neither value is bound on Plain: "shared" comes from Project by way of Level, while Level's
    // own Setting hides Project's.
    EXPECT_EQ(plain->Component<NamedService>()->Name, "shared");
    EXPECT_EQ(plain->Component<Setting>()->Name, "level");
    // Beside names Project as its parent and so skips Level, which is why it reads "project" where
    // Plain reads "level".
    EXPECT_EQ(beside->Component<Setting>()->Name, "project");
    // Each container binds its own scene object, so this lookup ends at Beside and does not climb
    // to Project's.
    EXPECT_EQ(beside->Component<engine::SceneObject>().get(), &beside->GetSceneObject());
    EXPECT_TRUE(Assets.Problems().empty());
    EXPECT_EQ(Log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(MonoContainerTest, AFailedInstallIsOneLogLineAndTheGameGoesOn)
{
    Assets.Provide("config/lives.json", R"({"type": "IntVariable", "_value": 3})");
    BuildScene(R"([
      {"name": "Broken", "behaviours": [{"type": "MonoContainer", "_soComponents": ["config/lives.json"]}]},
      {"name": "Fine", "behaviours": [{"type": "MonoContainer"}]}
    ])");
    // Three frames pass before the log is counted, so an installation retried in each frame would
    // show up as more than one error.
    Step(3);

    EXPECT_EQ(Log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(LinesWith("'Broken'"), 1u);
    // The message gives the list, the index, the type and the asset's path, enough to find the
    // entry in the scene file.
    EXPECT_EQ(LinesWith("MonoContainer._soComponents[0]: IntVariable 'config/lives.json' is not an IComponent"), 1u);
    EXPECT_FALSE(Find<MonoContainer>("Broken")->IsInstalled());
    // Fine comes after Broken in the file and still installs, so the error did not stop the scene
    // from being built.
    EXPECT_TRUE(Find<MonoContainer>("Fine")->IsInstalled());
}

} // namespace
