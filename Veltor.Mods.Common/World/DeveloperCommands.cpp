/*
 * Turns typed chat commands into simulation commands through one table of names and functions.
 * WorldLoaded fills the members and registers every row of the table with this object as its
 * handler; HandleCommand later finds the row by name and calls its function with the rest of the
 * text. A row's function issues a command for the local participant's own entity, walks the
 * selected entities, hands over to one of the two owner-wide commands kept as members, or throws.
 * WorldLoaded has to come first: until it has set world_, HandleCommand returns without a word.
 */
#include "Veltor.Mods.Common/World/DeveloperCommands.h"

#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/MarkedEntitySet.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevelsConfig.h"
#include "Veltor.Mods.Common/Debug/DebugPrivilegeComponent.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/World/ChatCommands.h"
#include "Veltor.Mods.Common/World/OwnerWideChatCommand.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

namespace {

using Self = DeveloperCommands;
using Privileges = DebugPrivilegeComponent;

// A missing participant and a participant without an entity end in the same error, so callers
// never see null. The shared pointer keeps the entity alive while the command record is built from
// it.
std::shared_ptr<SimEntity> LocalOwnEntity(SimulationWorld& world) {
    const ParticipantObject* local = world.LocalParticipant();
    SimEntity* own = local != nullptr ? local->ParticipantEntity() : nullptr;
    if (own == nullptr)
        throw NullReferenceError("The developer commands need a local participant with its own entity.");
    return own->shared_from_this();
}

// The result is a vector of its own, so the loops over it are not disturbed if issuing a command
// changes the selection. The pointers in it own nothing. A world without a selection set gives an
// empty vector, and the commands on the selection then do nothing.
std::vector<SimEntity*> SelectedEntities(const SimulationWorld& world) {
    const MarkedEntitySet* selection = world.MarkedEntities();
    return selection != nullptr ? selection->Members() : std::vector<SimEntity*>();
}

// Looks at the descriptor's configs rather than at a live component; an entity without a
// descriptor counts as having no levels.
bool HasLevels(const SimEntity& e) {
    const EntityDescriptor* descriptor = e.Descriptor();
    return descriptor != nullptr && descriptor->Configs().Get<ExperienceLevelsConfig>() != nullptr;
}

// A command for the local participant aimed at the entity.
void IssueAt(SimulationWorld& world, std::string_view name, SimEntity& target, std::optional<std::string> text) {
    // The local participant's entity is the subject and the given entity only the target, so the
    // command is issued in the player's name whoever owns the target.
    CommandRecord command = CommandRecord::CreateWithTarget(std::string(name), LocalOwnEntity(world),
                                                            CommandTarget::Entity(target.shared_from_this()), false);
    // Kill passes its text even when that is empty, Remove passes nullopt; the two stay distinct
    // in the record.
    command.SetTargetText(std::move(text));
    world.IssueCommand(command);
}

// The name is a template argument so that each command gets a plain function, which the table's
// function pointer needs; a lambda capturing the name would not convert to one.
template <const std::string_view& Name>
void Named(Self&, std::string_view, SimulationWorld& world) {
    Self::IssueNamed(world, Name);
}

template <const std::string_view& Name>
void WithAmount(Self&, std::string_view arguments, SimulationWorld& world) {
    Self::IssueWithAmount(world, Name, arguments);
}

// Nothing in HandleCommand catches this, so the error reaches whoever dispatched the chat text. It
// still sits behind the privilege check there.
void Fail(Self&, std::string_view, SimulationWorld&) {
    throw InvalidOperationError(
        fmt::format("The developer command '{}' fails on purpose, to try the error path.", Self::FailureName));
}

// Here each selected entity is the subject of its own command, unlike Kill and Remove, where the
// selection supplies the targets.
void LevelUp(Self&, std::string_view arguments, SimulationWorld& world) {
    // Text that is empty or no number counts as 0 and the commands are still issued, with no line
    // in the log: "3" gives 3, "abc" gives 0. IssueWithAmount treats bad text differently.
    const int32_t levels = ChatCommands::ParseInteger(arguments).value_or(0);
    for (SimEntity* e : SelectedEntities(world)) {
        if (e->IsDead() || !HasLevels(*e)) continue;
        CommandRecord command = CommandRecord::CreateBasic(std::string(ExperienceLevels::ExperienceLevelUpCommand),
                                                           e->shared_from_this(), false);
        command.SetExtraData(static_cast<uint32_t>(levels));
        world.IssueCommand(command);
    }
}

// Tests IsDead where Remove tests Destroyed, so an entity that is dead but not yet destroyed is
// passed over here and still taken by Remove.
void Kill(Self&, std::string_view arguments, SimulationWorld& world) {
    for (SimEntity* e : SelectedEntities(world))
        if (!e->IsDead()) IssueAt(world, Privileges::KillTargetCommand, *e, std::string(arguments));
}

void Remove(Self&, std::string_view, SimulationWorld& world) {
    for (SimEntity* e : SelectedEntities(world))
        if (!e->Destroyed()) IssueAt(world, Privileges::RemoveTargetCommand, *e, std::nullopt);
}

} // namespace

// Reaches the members the owner-wide commands keep.
struct DeveloperCommandsOwnerActions {
    // The name is left empty because the object was given its command name when WorldLoaded built
    // it. Both members are null before WorldLoaded, so these functions rely on HandleCommand's
    // check of world_.
    static void OwnerCounter(Self& self, std::string_view arguments, SimulationWorld&) {
        self.ownerCounter_->HandleCommand({}, arguments);
    }
    static void SupplyOutage(Self& self, std::string_view arguments, SimulationWorld&) {
        self.supplyOutage_->HandleCommand({}, arguments);
    }
};

namespace {

// HandleCommand and WorldLoaded both read this table, so a new row is registered and dispatched
// without further code. The count is part of the type and is repeated in the header: too many rows
// do not compile, while too few leave empty rows with a null Action. Names must differ, as the
// first match wins.
const std::array<Self::Entry, 15> DeveloperTable = {{
    {"give-cash", "chat-help-give-cash", WithAmount<Privileges::GiveCashCommand>},
    {"give-cash-all", "chat-help-give-cash-all", WithAmount<Privileges::CashForAllCommand>},
    {"privilege-1", "chat-help-privilege-1", Named<Privileges::TogglePrivilege1Command>},
    {"any-producer", "chat-help-any-producer", Named<Privileges::ToggleAnyProducerGroupCommand>},
    {"instant-build", "chat-help-instant-build", Named<Privileges::ToggleInstantProductionCommand>},
    {"reveal-map", "chat-help-reveal-map", Named<Privileges::ToggleRevealMapCommand>},
    {"privilege-6", "chat-help-privilege-6", Named<Privileges::TogglePrivilege6Command>},
    {"privilege-7", "chat-help-privilege-7", Named<Privileges::TogglePrivilege7Command>},
    {"all-privileges", "chat-help-all-privileges", Named<Privileges::ToggleAllCommand>},
    {Self::FailureName, "chat-help-crash", Fail},
    {"level-up", "chat-help-level-up", LevelUp},
    {"owner-counter", "chat-help-owner-counter", DeveloperCommandsOwnerActions::OwnerCounter},
    {"supply-outage", "chat-help-supply-outage", DeveloperCommandsOwnerActions::SupplyOutage},
    {"kill", "chat-help-kill", Kill},
    {"remove", "chat-help-remove", Remove},
}};

} // namespace

const std::array<Self::Entry, 15>& DeveloperCommands::Commands() { return DeveloperTable; }

// Defined here and not in the header, because destroying the unique_ptr members needs the full
// OwnerWideChatCommand type, which the header only declares.
DeveloperCommands::DeveloperCommands() = default;
DeveloperCommands::~DeveloperCommands() = default;

void DeveloperCommands::IssueNamed(SimulationWorld& world, std::string_view commandName) {
    world.IssueCommand(CommandRecord::CreateBasic(std::string(commandName), LocalOwnEntity(world), false));
}

void DeveloperCommands::IssueWithAmount(SimulationWorld& world, std::string_view commandName,
                                        std::string_view arguments) {
    // Looked up before the text is parsed, so a missing own entity throws even when the number is
    // bad as well.
    std::shared_ptr<SimEntity> subject = LocalOwnEntity(world);
    int32_t amount = 0;
    // Only empty text means 0. Anything else must parse, or the method leaves before a record
    // exists.
    if (!arguments.empty()) {
        const std::optional<int32_t> parsed = ChatCommands::ParseInteger(arguments);
        if (!parsed) {
            NotificationLog::AddLine(InvalidNumberKey);
            return;
        }
        amount = *parsed;
    }
    CommandRecord command = CommandRecord::CreateBasic(std::string(commandName), std::move(subject), false);
    // The data field is unsigned, so a negative amount keeps its bits: -200 is stored as
    // 4294967096 and reads as -200 again when cast back to int32_t.
    command.SetExtraData(static_cast<uint32_t>(amount));
    world.IssueCommand(command);
}

void DeveloperCommands::WorldLoaded(SimulationWorld& world) {
    world_ = &world;
    const ParticipantObject* local = world.LocalParticipant();
    SimEntity* own = local != nullptr ? local->ParticipantEntity() : nullptr;
    // A pointer that owns nothing. Null stands for a participant without the component, or no
    // participant at all, and HandleCommand reads it as switched off.
    developerSwitches_ = own != nullptr ? own->GetOrDefault<DebugPrivilegeComponent>() : nullptr;
    ownerCounter_ =
        std::make_unique<OwnerWideChatCommand>(world, std::string(Privileges::AddToOwnerCounterCommand), true);
    // OutageTicks is bound in here, so the data of this command is fixed at 250.
    supplyOutage_ = std::make_unique<OwnerWideChatCommand>(
        OwnerWideChatCommand::WithFixedData(world, std::string(SupplyBalanceComponent::OutageCommand), OutageTicks));
    TextCommandRegistry& registry = ChatCommands::RegistryOf(world, "developer commands");
    // Registering comes last, when the members that the table's functions use are already set.
    for (const Entry& entry : DeveloperTable)
        ChatCommands::RegisterWithHelp(registry, entry.Name, entry.HelpKey, *this);
}

void DeveloperCommands::HandleCommand(std::string_view name, std::string_view arguments) {
    if (world_ == nullptr || world_->LocalParticipant() == nullptr) return;
    // The component was looked up once, but Enabled is asked on every command, so switching the
    // privileges during a match takes effect at once.
    if (developerSwitches_ == nullptr || !developerSwitches_->Enabled()) {
        NotificationLog::AddLine(DeveloperModeOffKey);
        return;
    }
    // A name that is not in the table falls through the loop and does nothing.
    for (const Entry& entry : DeveloperTable)
        if (entry.Name == name) {
            entry.Action(*this, arguments, *world_);
            return;
        }
}

const TypeInfo& DeveloperCommands::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DeveloperCommands>("DeveloperCommands").Interface<WorldLoadedListener>();
    return info;
}

// The context is not needed: the component takes its world from WorldLoaded.
std::unique_ptr<Object> DeveloperCommandsConfig::Create(EntityInitContext&) const {
    return std::make_unique<DeveloperCommands>();
}

const TypeInfo& DeveloperCommandsConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DeveloperCommandsConfig>("DeveloperCommandsConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
