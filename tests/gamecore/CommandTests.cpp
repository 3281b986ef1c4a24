/*
 * Runs the command lists, the game event and the container list on objects made in the tests, with
 * one fixture-based case that loads an event from JSON. The helper commands only append to a log
 * or a Seen vector, so a test executes a list and compares the recorded sequence with the expected
 * one. Run-time commands enter through Inject as shared pointers; authored ones are handed over by
 * address through SetSoCommands and run after them. Mistakes in the wiring are expected as a
 * SetupError with an exact message.
 */
#include "GameCoreFixture.h"

#include "gamecore/ASOCommand.h"
#include "gamecore/ASOCompositeCommand.h"
#include "gamecore/ASOContainerCommand.h"
#include "gamecore/ActionCommand.h"
#include "gamecore/CommandList.h"
#include "gamecore/CompositeCommandList.h"
#include "gamecore/Container.h"
#include "gamecore/ContainerCommandList.h"
#include "gamecore/GameEvent.h"
#include "gamecore/RunitmeList.h"
#include "gamecore/SetupError.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace GameCore;
using namespace GameCore::Commands;
using SimpleCommands::ActionCommand;
using SimpleCommands::CommandList;

namespace {

using Log = std::vector<std::string>;

std::shared_ptr<ActionCommand> Logging(Log& log, std::string name)
{
    // The callback holds the log by reference and its own copy of the name, so the log has to
    // outlive every command made from it.
    return std::make_shared<ActionCommand>([&log, name] { log.push_back(name); });
}

struct LoggingAsset : SimpleCommands::ASOCommand {
    LoggingAsset(Log& log, std::string name) : Out(log), Name(std::move(name)) {}
    void Execute() override { Out.push_back(Name); }
    Log& Out;
    std::string Name;
};

// Records which container each execution received.
struct Recording : ContainerCommand::AContainerCommand {
    using AContainerCommand::Execute;
    // The using-declaration keeps the inherited Execute overloads visible, which this override
    // would otherwise hide; a test below calls Execute() without arguments on this type.
    void Execute(IContainer* container) override { Seen.push_back(container); }
    std::vector<IContainer*> Seen;
};
struct RecordingAsset : ContainerCommand::ASOContainerCommand {
    using ASOContainerCommand::Execute;
    void Execute(IContainer* container) override { Seen.push_back(container); }
    std::vector<IContainer*> Seen;
};
struct RecordingPair : CompositeCommand::ACompositeCommand {
    using ACompositeCommand::Execute;
    // Parent comes first and child second, so swapped arguments would show up in the comparison.
    void Execute(IContainer* parent, IContainer* child) override { Seen.emplace_back(parent, child); }
    std::vector<std::pair<IContainer*, IContainer*>> Seen;
};

// An authored command: appends its Name to Executed.
struct NamedCommand : SimpleCommands::ASOCommand {
    // Static because the content loader creates the instances, leaving a test no chance to pass in
    // a log. It outlives single tests, hence the clear in the fixture's constructor.
    static inline Log Executed;
    std::string Name;
    void Execute() override { Executed.push_back(Name); }
    static void Describe(engine::SchemaBuilder<NamedCommand>& s) { s.Field("Name", &NamedCommand::Name); }
};

class AuthoredCommands : public gamecoretest::GameCoreTest {
protected:
    AuthoredCommands()
    {
        // The name registered here is the one the JSON "type" entries use, so it must be in place
        // before a test loads its files.
        engine::TypeRegistry::Global().Config<NamedCommand>("GameCoreTestCommand");
        NamedCommand::Executed.clear();
    }
};


TEST(CommandList, RunsRunTimeCommandsThenAuthoredOnesAndCountsRunTimeOnly)
{
    Log log;
    LoggingAsset authored(log, "authored");
    CommandList list;
    // Set before the two Inject calls on purpose: the authored command still runs last, so the
    // order comes from its kind and not from when it was added.
    list.SetSoCommands({&authored});
    list.Inject(Logging(log, "first"));
    list.Inject(Logging(log, "second"));

    list.Execute();
    EXPECT_EQ(log, (Log{"first", "second", "authored"}));
    EXPECT_EQ(list.CommandsCount(), 2u);
}

TEST(CommandList, RemoveTakesOutTheFirstOccurrenceOnly)
{
    Log log;
    auto a = Logging(log, "a");
    auto b = Logging(log, "b");
    CommandList list;
    list.Inject(a);
    list.Inject(b);
    list.Inject(a);

    // The list holds a, b, a; dropping the first match leaves b, a. Removing a command that was
    // never injected changes nothing and raises nothing, so the count stays at 2.
    list.Remove(*a);
    list.Remove(*Logging(log, "never injected"));
    list.Execute();
    EXPECT_EQ(log, (Log{"b", "a"}));
    EXPECT_EQ(list.CommandsCount(), 2u);
}

TEST(CommandList, GameEventForwardsToItsList)
{
    Log log;
    LoggingAsset authored(log, "authored");
    CommandList authoredList;
    authoredList.SetSoCommands({&authored});
    CommonStructures::GameEvent event;
    event.SetCommandList(authoredList);
    auto command = Logging(log, "listener");
    event.Inject(command);
    event.Execute();
    event.Remove(*command);
    event.Execute();
    // The first run logs "listener" and "authored", the second only "authored". The count is then
    // 0 although the authored command still runs.
    EXPECT_EQ(log, (Log{"listener", "authored", "authored"}));
    EXPECT_EQ(event.CommandsCount(), 0u);
}

TEST(CommandList, WiringMistakesRaiseAtTheCall)
{
    struct Case {
        const char* Name;
        std::function<void()> Call;
        const char* Message;
    };
    const Case cases[] = {
        {"action without callback", [] { ActionCommand(nullptr).Execute(); }, "ActionCommand has no callback"},
        {"empty authored slot",
         [] {
             CommandList list;
             list.SetSoCommands({nullptr});
             list.Execute();
         },
         "CommandList._soCommands[0] is an empty slot"},
        {"inject none", [] { CommandList().Inject(nullptr); }, "CommandList.Inject was given none"},
        {"change while executing",
         [] {
             CommandList list;
             // The inner Inject happens while Execute is running the outer command, so the error
             // is raised inside the callback and travels out through Execute to the catch below.
             list.Inject(std::make_shared<ActionCommand>([&list] { list.Inject(std::make_shared<ActionCommand>([] {})); }));
             list.Execute();
         },
         "CommandList cannot change while it executes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            c.Call();
            // A non-fatal failure, so the remaining cases still run when one of them raises
            // nothing.
            ADD_FAILURE() << "no error";
        } catch (const SetupError& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
}

TEST(ContainerCommandList, PassesTheContainerItIsGiven)
{
    Container a, b, own;
    auto runTime = std::make_shared<Recording>();
    // Both commands get a container of their own that differs from the list's, so the log shows
    // which link was used.
    runTime->Link(&own);
    RecordingAsset authored;
    authored.Link(&own);
    ContainerCommand::ContainerCommandList list;
    list.Link(&a);
    list.Inject(runTime);
    list.SetSoCommands({&authored});

    // An explicit container goes to both commands; without one the list passes its linked
    // container. That gives b, then a, and own does not appear until the command is executed by
    // itself.
    list.Execute(&b);
    list.Execute();
    EXPECT_EQ(runTime->Seen, (std::vector<IContainer*>{&b, &a}));
    EXPECT_EQ(authored.Seen, (std::vector<IContainer*>{&b, &a}));
    runTime->Execute();
    EXPECT_EQ(runTime->Seen.back(), &own);
}

TEST(CompositeCommandList, PassesTheParentAndChildItIsGiven)
{
    Container parent, child, linkedParent, linkedChild;
    auto command = std::make_shared<RecordingPair>();
    CompositeCommand::CompositeCommandList list;
    list.Link(&linkedParent, &linkedChild);
    list.Inject(command);

    list.Execute(&parent, &child);
    list.Execute();
    using Pair = std::pair<IContainer*, IContainer*>;
    // The first pair is the one passed in; the second, from the call without arguments, is the
    // linked one.
    EXPECT_EQ(command->Seen, (std::vector<Pair>{{&parent, &child}, {&linkedParent, &linkedChild}}));
}

TEST(RunitmeList, RemovesFirstOccurrenceAndForgetsDestroyedContainers)
{
    Container kept;
    auto gone = std::make_unique<Container>();
    CommonStructures::RunitmeList list;
    list.Inject(kept);
    list.Inject(*gone);
    list.Inject(kept);
    list.Remove(kept);
    gone.reset();

    // From kept, gone, kept the removal takes the first entry. Destroying a container does not
    // shrink the list: its entry stays at index 0 and reads null, so code walking Containers must
    // check for that.
    ASSERT_EQ(list.Containers.size(), 2u);
    EXPECT_EQ(list.Containers[0].Get(), nullptr);
    EXPECT_EQ(list.Containers[1].Get(), &kept);
}

TEST_F(AuthoredCommands, GameEventFromItsFileRunsListenersThenItsAuthoredCommands)
{
    Assets.Provide("config/a.json", R"({"type": "GameCoreTestCommand", "Name": "a"})");
    Assets.Provide("config/b.json", R"({"type": "GameCoreTestCommand", "Name": "b"})");
    Assets.Provide("config/won.json",
                   R"({"type": "GameEvent", "_commandList": {"_soCommands": ["config/b.json", "config/a.json"]}})");
    // The file names b before a, while a was provided first, so the expected order can only come
    // from _soCommands.
    auto event = Assets.Load<CommonStructures::GameEvent>("config/won.json");
    ASSERT_TRUE(event);
    // The listener writes to the same static log as the authored commands, which puts both kinds
    // into one sequence.
    event->Inject(Logging(NamedCommand::Executed, "listener"));

    event->Execute();
    EXPECT_EQ(NamedCommand::Executed, (std::vector<std::string>{"listener", "b", "a"}));
    EXPECT_EQ(event->CommandsCount(), 1u);
    EXPECT_TRUE(Assets.Problems().empty());
}

} // namespace
