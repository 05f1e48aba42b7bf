/*
 * Builds a small package on disk, and the component types its rules name, so that a bot match can
 * run to an end. BotMatchFixture writes the files, and Load() hands the folder to the match
 * content together with the function that registers the types. During the match FixtureBotModule
 * queues commands through its controller, and FixtureTally on the same participant entity receives
 * and counts them. Type, field and faction names in the text constants must agree with the
 * classes.
 */
#pragma once

// A tiny content package for the headless match runner's tests: the sample
// package's terrain and map data, a map "Fixture Field" with two playable
// players, rules whose world offers the factions "north" and "south" and
// whose participants carry a bot controller of type "normal" with one
// module. The module decides every few ticks, drawing a number from the AI
// generator and ordering it into the participant's synced tally; once a
// tally has taken `DecisionsToLose` orders its participant loses and the
// game ends. So the hash of every tick follows the AI seed, and a match
// ends with an outcome.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/FactionInfo.h"
#include "Veltor.Game/Simulation/Participants/FactionSource.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/AI/AiModuleComponent.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace Veltor::Common::Testing {

// Has no state or behaviour: a config must create some object, while the faction itself is read
// from the config.
class FixtureInert final : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FixtureInert>("FixtureInert");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class FixtureFactionConfig final : public ComponentConfig, public FactionSource {
public:
    std::string InternalName;
    // The info is filled on each call, because InternalName gets its value only after the config
    // is built. The reference points into this config, so it lasts as long as the config does, and
    // a later call writes the same object again.
    const FactionInfo& Faction() const override {
        info_.InternalName = InternalName;
        info_.Name = InternalName;
        return info_;
    }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<FixtureInert>(); }
    static const TypeInfo& StaticType() {
        // The rules text names the type without its Config ending, as in FixtureFaction@north, and
        // the field by the string given here, so a rename has to be made in both places.
        static const TypeInfo& info = TypeInfo::Describe<FixtureFactionConfig>("FixtureFactionConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<FactionSource>()
                                          .Field("InternalName", &FixtureFactionConfig::InternalName)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    mutable FactionInfo info_;
};

inline constexpr std::string_view DecideCommand = "FixtureDecide";
// The rules set an interval of 7 ticks between decisions, so a tally needs roughly 12 * 7 = 84
// ticks at the least, and more for each decision that gives no order.
inline constexpr int32_t DecisionsToLose = 12;

// Takes the decisions ordered for its participant into a synced value.
class FixtureTally final : public Object, public CommandReceiver, public SyncedComponent {
public:
    // Runs when a command reaches the participant's entity, so the tally follows the command
    // stream and is not touched by the bot directly.
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override {
        if (command.Name() != DecideCommand) return;
        Value = Value * 31 + static_cast<int32_t>(command.ExtraData());
        // The increment comes first, so an order counts even without an owner. Testing for the
        // exact number makes the end happen once: the 12th order triggers it, and the next one
        // finds 13 and returns.
        if (++Decisions != DecisionsToLose || entity.Owner() == nullptr) return;
        SimulationWorld& world = entity.World();
        entity.Owner()->SetOutcome(2);
        world.NotifyOutcome(*entity.Owner());
        // The other bots still at 0 get 1; those with an outcome already, and participants that
        // are no bots, are left as they are.
        for (ParticipantObject* p : world.Participants())
            if (p != entity.Owner() && p->IsBot() && p->Outcome() == 0) {
                p->SetOutcome(1);
                world.NotifyOutcome(*p);
            }
        // Comes last, so that the outcomes above are set and announced before the game ends.
        world.EndGame();
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FixtureTally>("FixtureTally")
                                          .Interface<CommandReceiver>()
                                          .Interface<SyncedComponent>()
                                          .Field("Value", &FixtureTally::Value)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t Value = 0;
    // Not listed in StaticType(), so unlike Value it is no synced field.
    int32_t Decisions = 0;
};

class FixtureTallyConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<FixtureTally>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FixtureTallyConfig>("FixtureTallyConfig").Base<ComponentConfig>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class FixtureBotModuleConfig final : public ConditionalComponentConfig {
public:
    int32_t Interval = 5;
    // Only declared here, because FixtureBotModule is still incomplete at this point; the body
    // follows that class.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FixtureBotModuleConfig>("FixtureBotModuleConfig")
                                          .Base<ConditionalComponentConfig>()
                                          .Field("Interval", &FixtureBotModuleConfig::Interval)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class FixtureBotModule final : public AiModuleComponent {
public:
    // The config is borrowed, not copied, so it has to outlive the module.
    FixtureBotModule(SimEntity& entity, const FixtureBotModuleConfig& config)
        : AiModuleComponent(entity, config), config_(&config) {}
    void BotAttached(BotController&) override {}
    // Draws from Random() only once the countdown has elapsed: one number to choose whether to
    // order, and a second for the order's data if it does. Adding, dropping or reordering draws
    // changes the later decisions for the same seed.
    void Tick(BotController& bot) override {
        if (!CountdownElapsed(config_->Interval)) return;
        // Not every decision is an order: how many there are depends on the draws too.
        if (Random().Next(4) == 0) return;
        // Addressed to the participant's own entity, where the rules also put the tally that
        // receives it.
        CommandRecord order = CommandRecord::CreateBasic(std::string(DecideCommand),
                                                         Participant().ParticipantEntity()->shared_from_this(), false);
        order.SetExtraData(static_cast<uint32_t>(Random().Next(1000)));
        bot.QueueCommand(order);
    }
    void OnAttacked(BotController&, SimEntity&, const DamageEvent&) override {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FixtureBotModule>("FixtureBotModule").Base<AiModuleComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    int32_t FirstCountdownInterval() const override { return config_->Interval; }

private:
    const FixtureBotModuleConfig* config_;
};

// Inline, since a header included by several sources would otherwise define it more than once.
inline std::unique_ptr<Object> FixtureBotModuleConfig::Create(EntityInitContext& context) const {
    return std::make_unique<FixtureBotModule>(context.Entity(), *this);
}

// Only the config types are added, as these are what the rules name; the tally, the module and the
// inert object are made by the configs' Create().
inline void RegisterCommonAndFixture(TypeRegistry& registry) {
    Veltor::Common::RegisterTypes(registry);
    registry.Add<FixtureFactionConfig>();
    registry.Add<FixtureTallyConfig>();
    registry.Add<FixtureBotModuleConfig>();
}

// Fills the registry: the engine's module, then the shared rules with the
// fixture's classes under the shared rules' module name (the manifest
// lists that module only).
inline void RegisterEngineCommonAndFixture(TypeRegistry& registry) {
    registry.AddModule(TypeRegistry::EngineModuleName, &Veltor::RegisterTypes);
    registry.AddModule("Veltor.Mods.Common", &RegisterCommonAndFixture);
}

// The part after @ keeps two entries of the same type apart. FixtureTally has to stand under
// Player, since the bot's orders go to the participant's entity.
inline constexpr std::string_view FixtureRules = "World:\n"
                                                 "    TerrainTileRenderer:\n"
                                                 "    MatchParticipantsSetup:\n"
                                                 "    FixtureFaction@north:\n"
                                                 "        InternalName: north\n"
                                                 "    FixtureFaction@south:\n"
                                                 "        InternalName: south\n"
                                                 "Player:\n"
                                                 "    BotController@normal:\n"
                                                 "        BotType: normal\n"
                                                 "    FixtureBotModule:\n"
                                                 "        Interval: 7\n"
                                                 "    FixtureTally:\n";

// Goes with the terrain file copied from the shell map, so TileSetId and Size have to fit that
// file. It ends with a blank line because FixturePlayers is appended directly.
inline constexpr std::string_view FixtureMapTextStart = "HeaderText: A fixture map\n\n"
                                                        "Title: Fixture Field\n\n"
                                                        "SecondaryText: The Veltor developers\n\n"
                                                        "TileSetId: sample\n\n"
                                                        "Tags: Conquest\n\n"
                                                        "FormatVersion: 12\n\n"
                                                        "Bounds: 1,1,14,14\n\n"
                                                        "HeaderNumber: 1\n\n"
                                                        "Size: 16,16\n\n";

// Neutral owns the world and is not marked playable, which leaves Multi0 and Multi1 as the two
// sides. The Faction values must match an InternalName in the rules.
inline constexpr std::string_view FixturePlayers = "Players:\n"
                                                   "\tPlayerReference@Neutral:\n"
                                                   "\t\tName: Neutral\n"
                                                   "\t\tOwnsWorld: True\n"
                                                   "\t\tFaction: north\n"
                                                   "\tPlayerReference@Multi0:\n"
                                                   "\t\tName: Multi0\n"
                                                   "\t\tPlayable: True\n"
                                                   "\t\tFaction: north\n"
                                                   "\tPlayerReference@Multi1:\n"
                                                   "\t\tName: Multi1\n"
                                                   "\t\tPlayable: True\n"
                                                   "\t\tFaction: south\n\n"
                                                   "Entities:\n\n"
                                                   "Section1:\n";

// The package folder "sample" in a fresh temporary folder.
struct BotMatchFixture {
    BotMatchFixture() {
        const std::filesystem::path sample = std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample";
        // Changes are made to this copy only, so the source tree stays as it is.
        std::filesystem::copy(sample, Package(), std::filesystem::copy_options::recursive);
        // The fixture's rules stand alone: the sample package's own rules and
        // its two-player map are left out.
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(Package() / "rules"))
            ::Veltor::Testing::WriteFileText(entry.path(), "");
        // The rules folder has to be emptied before units.yaml is written into it, as the loop
        // would clear that file too.
        std::filesystem::remove_all(Package() / "maps" / "duel");
        ::Veltor::Testing::WriteFileText(Package() / "rules" / "units.yaml", FixtureRules);
        const std::filesystem::path map = Package() / "maps" / "fixture";
        // copy_file does not create folders, so the map folder must exist first.
        std::filesystem::create_directories(map);
        std::filesystem::copy_file(Package() / "maps" / "shell" / "map.bin", map / "map.bin");
        ::Veltor::Testing::WriteFileText(map / "map.txt",
                                         std::string(FixtureMapTextStart) + std::string(FixturePlayers));
    }
    // Named like the sample package, whose manifest names its own map folder.
    std::filesystem::path Package() const { return temp / "sample"; }
    // Each call makes a new content object over the same folder, so the fixture has to live as
    // long as anything still reads from there.
    std::shared_ptr<HeadlessMatchContent> Load() const {
        return std::make_shared<HeadlessMatchContent>(Package(), &RegisterEngineCommonAndFixture);
    }

    ::Veltor::Testing::TempDirectory temp;
};

} // namespace Veltor::Common::Testing
