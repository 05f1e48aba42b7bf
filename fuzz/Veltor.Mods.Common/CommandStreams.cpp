// Bytes as a stream of peer commands for one entity that carries every
// command component built so far: the ground mover, and an issuer of each
// handler form of the shared command pattern (the common form behind the
// footprint action, the queued-only form, the own-action form and the
// immediate form), with a footprint provider and a sequence runner, and
// the handler switch, the gatherer, the protect and the mend commands, the
// entity-target issuers (level gifts, configured entries, passages,
// deliveries to accepting hosts), the five footprint relays and the
// cell-targeting command. A second unit, with levels, a passage, an
// acceptance and an entry acceptor, stands by to be aimed at. Each command takes five bytes:
// the name (any name of the command header but the move-aside one, or one
// of none), the target kind (none, the other unit, a cell, a unit that has
// left the world), the flags (queued, immediate, text), the int value and
// the ticks to run after it; 50 ticks are run in all. No error may escape
// the handlers, and a second run of the same bytes gives the same sync
// hash after every tick. The band command takes its start cell from all
// four bytes of its data, so any cell; no cell it queues may lie off the
// map.
//
// Left out for now: commands aimed at the entity itself and the move-aside
// command. Both leave an action in the entity's chain that holds the entity
// (the waiting command's target, the move-aside action's subject), a
// reference cycle that neither the entity's removal nor the world's
// teardown breaks, so the leak check would stop every run on it.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevelsConfig.h"
#include "Veltor.Mods.Common/Commands/AcceptingTargetIssuer.h"
#include "Veltor.Mods.Common/Commands/CellSetAction.h"
#include "Veltor.Mods.Common/Commands/CellTargetCommand.h"
#include "Veltor.Mods.Common/Commands/Transforms/CommandIssuerComponent.h"
#include "Veltor.Mods.Common/Commands/ConfiguredActionIssuer.h"
#include "Veltor.Mods.Common/Commands/Transforms/HoldBoardingRelay.h"
#include "Veltor.Mods.Common/Combat/Experience/LevelUpTargetIssuer.h"
#include "Veltor.Mods.Common/Commands/Transforms/MoveRelay.h"
#include "Veltor.Mods.Common/Commands/Transforms/NamedTargetRelay.h"
#include "Veltor.Mods.Common/Commands/PassageCommandTargeter.h"
#include "Veltor.Mods.Common/Commands/PassageEndpoints.h"
#include "Veltor.Mods.Common/Commands/PassageIssuer.h"
#include "Veltor.Mods.Common/Commands/Transforms/PassageRelay.h"
#include "Veltor.Mods.Common/Commands/Transforms/QueuedFollowUpRelay.h"
#include "Veltor.Mods.Common/Movement/Actions/EntryInterfaces.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceRunner.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"
#include "Veltor.Mods.Common/HostServices/MendCommand.h"
#include "Veltor.Mods.Common/Commands/ProtectCommand.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerSwitch.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGatherer.h"

#include "Veltor.Mods.Common/Commands/CommandFakes.h"
#include "Veltor.Mods.Common/Movement/GroundTestWorld.h"

#include "FixtureParts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int32_t Size = 10;
constexpr int32_t Ticks = 50;

enum class Form { Common, QueuedOnly, OwnAction, Immediate };

class FormIssuer final : public CommandIssuerComponent {
public:
    FormIssuer(const CommandIssuerConfig* config, std::string_view name, TargetKind kind, Form form)
        : CommandIssuerComponent(config, std::string(name), kind), form_(form) {}
    void OnCommand(SimEntity& entity, const CommandRecord& command) override {
        if (!Fits(entity, command)) return;
        switch (form_) {
        case Form::Common: QueueBehindFootprintAction(entity, command); break;
        case Form::QueuedOnly: QueueBehindRunningFootprintAction(entity, command, CommandNames::FollowUp); break;
        case Form::OwnAction:
            QueueOwnAction(entity, command,
                           std::make_shared<WaitAction>(static_cast<int32_t>(command.ExtraData() % 8)));
            break;
        case Form::Immediate:
            ActNowOrQueue(entity, command, false, [](SimEntity& e) { e.CancelCurrentAction(); });
            break;
        }
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FormIssuer>("FuzzFormIssuer").Base<CommandIssuerComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Form form_;
};

// Completes every other sequence at once and the others at their next start.
class QuickRunner final : public FlaggedSequenceRunner {
public:
    QuickRunner() : FlaggedSequenceRunner(NoBodies()) {}
    void PlayBackward(SimEntity&, std::function<void()> completion) override {
        if (pending_) std::exchange(pending_, nullptr)();
        if (++starts_ % 2 == 1)
            completion();
        else
            pending_ = std::move(completion);
    }
    static const FlaggedSequenceRunnerConfig& NoBodies() {
        static const FlaggedSequenceRunnerConfig config;
        return config;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<QuickRunner>("FuzzQuickRunner").Base<FlaggedSequenceRunner>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::function<void()> pending_;
    int starts_ = 0;
};

// Takes every entry it is asked about, without an effect of its own.
class OpenEntry final : public Object, public EntryAcceptor {
public:
    bool AcceptsEntry(const SimEntity&, const SimEntity&) const override { return true; }
    void Entered(SimEntity&, SimEntity&, const std::array<int32_t, 3>&) override {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<OpenEntry>("FuzzOpenEntry").Interface<EntryAcceptor>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Every cell of the entity's cell lists lies on the map.
bool CellListsOnMap(const SimEntity& entity) {
    const GridMap& map = *entity.World().Map();
    for (auto action = entity.ActionHead(); action != nullptr; action = action->NextAction())
        for (CellSetAction* work : action->ActionsOfType<CellSetAction>())
            if (work->Cells().has_value())
                for (PackedCell cell : *work->Cells())
                    if (!map.Contains(cell)) return false;
    return true;
}

std::vector<int32_t> Run(const uint8_t* data, std::size_t size) {
    Common::Testing::GroundTestWorld w(
        Size, [](int32_t x, int32_t y) { return x > 0 && y > 0 && x < Size - 1 && y < Size - 1; });
    w.moverConfig.Speed = 300;
    Common::Testing::ProbeConfig config;
    config.TargetLineColor = data[0] % 2 == 0 ? std::nullopt : std::optional<ArgbColor>(ArgbColor(0xFFDC143C));

    GroundMoverStart start;
    start.Cell = PackedCell(2, 2);
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<GroundMover>(w.moverConfig, *w.rules, w.occupancy, w.pathFinder.get(), start));
    parts.push_back(std::make_unique<FormIssuer>(&config, CommandNames::Board, TargetKind::Entity, Form::Common));
    parts.push_back(
        std::make_unique<FormIssuer>(&config, CommandNames::NamedTarget, TargetKind::Entity, Form::QueuedOnly));
    parts.push_back(std::make_unique<FormIssuer>(&config, CommandNames::Engage, TargetKind::Entity, Form::OwnAction));
    parts.push_back(std::make_unique<FormIssuer>(&config, CommandNames::CarryTo, TargetKind::Terrain, Form::Common));
    parts.push_back(std::make_unique<FormIssuer>(&config, CommandNames::Unload, TargetKind::None, Form::Immediate));
    auto provider = std::make_unique<Common::Testing::FakeProvider>();
    provider->skipSequence = data[0] % 4 < 2;
    parts.push_back(std::move(provider));
    parts.push_back(std::make_unique<QuickRunner>());
    HandlerSwitchConfig switchConfig;
    ResourceGathererConfig gathererConfig;
    gathererConfig.Resources = {"ore"};
    gathererConfig.GatherOnCreate = false;
    ProtectCommandConfig protectConfig;
    MendCommandConfig mendConfig;
    parts.push_back(std::make_unique<HandlerSwitch>(&switchConfig));
    parts.push_back(std::make_unique<ResourceGatherer>(&gathererConfig));
    parts.push_back(std::make_unique<ProtectCommand>(protectConfig));
    parts.push_back(std::make_unique<MendCommand>(&mendConfig));
    ExperienceLevelsConfig levelsConfig;
    levelsConfig.ValueFactor = 1;
    levelsConfig.Levels.Add(100, "rank1");
    levelsConfig.Levels.Add(200, "rank2");
    LevelUpTargetIssuerConfig levelUpConfig;
    ConfiguredActionIssuerConfig entryConfig;
    PassageIssuerConfig passageConfig;
    AcceptingTargetIssuerConfig acceptingConfig;
    PassageRelayConfig passageRelayConfig;
    TerrainMovementRulesConfig movementClass;
    MoveRelayConfig moveRelayConfig;
    moveRelayConfig.MovementClassName = movementClass.Name;
    moveRelayConfig.ResolveMovementClass(std::vector<const TerrainMovementRulesConfig*>{&movementClass});
    HoldBoardingRelayConfig boardingConfig;
    NamedTargetRelayConfig namedConfig;
    namedConfig.AcceptedTargetNames = {"unit"};
    QueuedFollowUpRelayConfig followUpConfig;
    CellTargetCommandConfig cellConfig;
    cellConfig.BandWidth = static_cast<int32_t>(data[0]) * 16;
    parts.push_back(std::make_unique<ExperienceLevels>(&levelsConfig, 100));
    parts.push_back(std::make_unique<LevelUpTargetIssuer>(levelUpConfig));
    parts.push_back(std::make_unique<ConfiguredActionIssuer>(entryConfig));
    parts.push_back(std::make_unique<PassageIssuer>(passageConfig));
    parts.push_back(std::make_unique<AcceptingTargetIssuer>(acceptingConfig));
    parts.push_back(std::make_unique<PassageRelay>(passageRelayConfig));
    parts.push_back(std::make_unique<MoveRelay>(moveRelayConfig));
    parts.push_back(std::make_unique<HoldBoardingRelay>(boardingConfig));
    parts.push_back(std::make_unique<NamedTargetRelay>(namedConfig));
    parts.push_back(std::make_unique<QueuedFollowUpRelay>(followUpConfig));
    parts.push_back(std::make_unique<CellTargetCommand>(cellConfig));
    parts.push_back(std::make_unique<Fuzzing::SeenByAll>());
    auto subject = w.world->CreateEntity(false, "unit", std::move(parts));
    subject->SetOwner(w.owners[0]);
    w.world->AddEntity(*subject);
    w.units.push_back(subject);
    SimEntity& entity = *subject;
    PassageEndpointsConfig passage;
    passage.FirstCell = CellOffset(-1, 0);
    if (data[0] % 8 < 4) passage.SecondCell = CellOffset(-3, -2);
    GroundMoverStart otherStart;
    otherStart.Cell = PackedCell(6, 6);
    std::vector<std::unique_ptr<Object>> otherParts;
    otherParts.push_back(
        std::make_unique<GroundMover>(w.moverConfig, *w.rules, w.occupancy, w.pathFinder.get(), otherStart));
    otherParts.push_back(std::make_unique<ExperienceLevels>(&levelsConfig, 0));
    otherParts.push_back(std::make_unique<PassageEndpoints>(passage));
    otherParts.push_back(std::make_unique<OpenEntry>());
    otherParts.push_back(std::make_unique<Fuzzing::SeenByAll>());
    auto otherUnit = w.world->CreateEntity(false, "unit", std::move(otherParts));
    otherUnit->SetOwner(w.owners[1]);
    w.world->AddEntity(*otherUnit);
    w.units.push_back(otherUnit);
    SimEntity& other = *otherUnit;
    GroundMoverStart goneStart;
    goneStart.Cell = PackedCell(7, 2);
    std::vector<std::unique_ptr<Object>> goneParts;
    goneParts.push_back(
        std::make_unique<GroundMover>(w.moverConfig, *w.rules, w.occupancy, w.pathFinder.get(), goneStart));
    goneParts.push_back(std::make_unique<Fuzzing::SeenByAll>());
    auto goneUnit = w.world->CreateEntity(false, "unit", std::move(goneParts));
    goneUnit->SetOwner(w.owners[1]);
    w.world->AddEntity(*goneUnit);
    w.units.push_back(goneUnit);
    SimEntity& gone = *goneUnit;
    const CommandTarget goneTarget = CommandTarget::Entity(gone.shared_from_this());
    w.world->RemoveEntity(gone);

    std::vector<int32_t> hashes;
    int32_t ticks = 0;
    for (std::size_t i = 1; i + 4 < size && ticks < Ticks; i += 5) {
        constexpr std::string_view More[] = {ResourceGatherer::GatherCommandName, ProtectCommand::ProtectCommandName,
                                             MendCommand::MendCommandName,        LevelUpTargetIssuer::Command,
                                             ConfiguredActionIssuer::Command,     PassageCommandTargeter::Command,
                                             AcceptingTargetIssuer::Command,      QueuedFollowUpRelay::TriggerCommand,
                                             CellTargetCommand::StartCellCommand, CellTargetCommand::HereCommand,
                                             CellTargetCommand::BandCommand};
        constexpr std::size_t Names = std::size(CommandNames::All);
        const std::size_t n = data[i] % (Names + std::size(More) + 1);
        std::string name = n < Names                     ? std::string(CommandNames::All[n])
                           : n < Names + std::size(More) ? std::string(More[n - Names])
                                                         : std::string("NoSuchCommand");
        if (name == CommandNames::MoveAside) name = "NoSuchCommand";
        CommandTarget target;
        switch (data[i + 1] % 4) {
        case 0: target = CommandTarget::None; break;
        case 1: target = CommandTarget::Entity(other.shared_from_this()); break;
        case 2:
            target = CommandTarget::Cell(*w.world->Map(), PackedCell(data[i + 3] % Size, data[i + 4] % Size), 0);
            break;
        default: target = goneTarget; break;
        }
        const uint8_t flags = data[i + 2];
        CommandRecord record =
            CommandRecord::CreateWithTarget(std::move(name), entity.shared_from_this(), target, (flags & 1) != 0);
        record.SetImmediate((flags & 2) != 0);
        if ((flags & 4) != 0) record.SetTargetText(std::string(reinterpret_cast<const char*>(data + i), 5));
        record.SetExtraData(static_cast<uint32_t>(data[i + 3]) | static_cast<uint32_t>(data[i + 4]) << 8);
        // Any start cell for the band command: the record's data from all of
        // the command's bytes.
        if (record.Name() == CellTargetCommand::BandCommand)
            record.SetExtraData((static_cast<uint32_t>(data[i]) << 24 | static_cast<uint32_t>(data[i + 1]) << 16 |
                                 static_cast<uint32_t>(data[i + 3]) << 8 | data[i + 4]) *
                                2654435761u);
        entity.DeliverCommand(record); // an error escaping here is a finding
        if (!CellListsOnMap(entity)) std::abort();
        for (int32_t t = 0; t <= data[i + 4] % 4 && ticks < Ticks; ++t, ++ticks) {
            w.world->Tick();
            hashes.push_back(w.world->SyncHash());
        }
    }
    for (; ticks < Ticks; ++ticks) {
        w.world->Tick();
        hashes.push_back(w.world->SyncHash());
    }
    return hashes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    if (Run(data, size) != Run(data, size)) std::abort();
    return 0;
}
