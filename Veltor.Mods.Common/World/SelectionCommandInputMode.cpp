/*
 * Turns a pointer event into commands for the selected entities, or into a cursor name. Both paths
 * first find the target under the pointer, then ask ProposalFor for one proposal per selected
 * entity. CommandsFor goes on to build and yield the commands, while CursorAt merely compares the
 * proposals' cursors and priorities. The selection lives in the world entity's SelectionSet and
 * the shapes under the pointer in the world's screen index; if either is absent, the helpers here
 * throw.
 */
#include "Veltor.Mods.Common/World/SelectionCommandInputMode.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/EntityIndex.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SelectablePrioritySource.h"
#include "Veltor.Game/Simulation/Entities/SelectionPriority.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Combat/Targeting/Targetable.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"
#include "Veltor.Mods.Common/World/WorldScreenIndex.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace Veltor::Common {

namespace selection_mode_detail {

// A key that is missing and a key with an empty value are treated alike: both give the fallback.
std::string CursorValue(std::string_view key, std::string_view fallback) {
    std::string value;
    if (!UiValueTable::TryGet(key, value) || value.empty()) value = std::string(fallback);
    return value;
}

bool HasSelectableConfig(const SimEntity& entity) {
    return entity.Descriptor() != nullptr && entity.Descriptor()->HasConfig<SelectablePrioritySource>();
}

bool HasCommandTargetConfig(const SimEntity& entity) {
    return entity.Descriptor() != nullptr && entity.Descriptor()->HasConfig<TargetableConfig>();
}

// The kind is tested first because TargetEntity is dereferenced, which is meant for entity targets
// alone.
bool IsSelectableTarget(const CommandTarget& target) {
    return target.Kind() == TargetKind::Entity && HasSelectableConfig(*target.TargetEntity());
}

// A missing world entity and a missing SelectionSet both end in the exception, so callers can tell
// an empty selection from a world that keeps none.
std::vector<SimEntity*> SelectedOf(const SimulationWorld& world) {
    SimEntity* worldEntity = world.WorldEntity();
    SelectionSet* selection = worldEntity == nullptr ? nullptr : worldEntity->GetOrDefault<SelectionSet>();
    if (selection == nullptr) throw NullReferenceError("The world keeps no selection for the input mode.");
    return selection->Selected();
}

EntityIndex& IndexOf(const SimulationWorld& world) {
    EntityIndex* index = WorldScreenIndex(world);
    if (index == nullptr) throw NullReferenceError("No presenter shows the world the input mode works on.");
    return *index;
}

// The top entity at the point among those the test keeps.
template <class Keep>
SimEntity* TopEntityAt(const SimulationWorld& world, Int2Pair pixel, int32_t flags, Keep&& keep) {
    // Filtering comes before ranking, so an entity the test rejects can't hide an accepted one
    // beneath it. The ranking puts the top entity first and must not be read when there are no
    // candidates. The flags are the held modifier keys, which the ranking takes into account.
    std::vector<EntityAtPoint> candidates;
    for (const EntityPolygonEntry& entry : IndexOf(world).ShapesAt(pixel))
        if (keep(*entry.Entity)) candidates.push_back({entry.Entity, entry.Polygon});
    if (candidates.empty()) return nullptr;
    return RankEntitiesAtPoint(candidates, pixel, flags).front().Entity;
}

std::shared_ptr<FrozenImage> TopFrozenImageAt(const SimulationWorld& world, Int2Pair pixel, int32_t flags) {
    ParticipantObject* viewer = world.ViewingParticipant();
    // Frozen images are looked up per viewer, so without a viewing participant there are none to
    // find.
    if (viewer == nullptr) return nullptr;
    std::vector<ImageAtPoint> candidates;
    for (FrozenImage* image : IndexOf(world).FrozenImagesAt(viewer, pixel)) {
        const std::shared_ptr<SimEntity>& entity = image->Entity();
        if (entity == nullptr || !HasCommandTargetConfig(*entity)) continue;
        // An image must be shown, not hidden by modifiers, and cover at least one cell to be aimed
        // at.
        if (!image->Shown() || image->HiddenByModifiers() || image->Footprint().empty()) continue;
        candidates.push_back({image, image->InteractionPolygon()});
    }
    if (candidates.empty()) return nullptr;
    const FrozenImage* top = RankImagesAtPoint(candidates, pixel, flags).front().Image;
    SimEntity* viewerEntity = viewer->ParticipantEntity();
    FrozenImageLayer* layer = viewerEntity == nullptr ? nullptr : viewerEntity->GetOrDefault<FrozenImageLayer>();
    if (layer == nullptr) return nullptr;
    // The ranking deals in plain pointers, but the target needs shared ownership, so the image is
    // fetched again by ID from the viewer's own layer. A null result makes the caller fall back to
    // the cell.
    return layer->GetById(top->ID());
}

// Keeps a rule together with the component that offered it, since that same component must later
// build the command.
struct OfferedRule {
    std::shared_ptr<CommandTargetRule> Rule;
    CommandIssuer* Issuer;
};

std::vector<OfferedRule> OfferedRules(SimEntity& entity) {
    std::vector<OfferedRule> offered;
    for (CommandIssuer& issuer : entity.All<CommandIssuer>())
        for (std::shared_ptr<CommandTargetRule> rule : issuer.GetTargetRules(entity)) {
            // Null is refused here because the sort below dereferences the rules.
            if (rule == nullptr)
                throw NullReferenceError(
                    fmt::format("A component of {} offered a null target rule.", entity.ToString()));
            offered.push_back({std::move(rule), &issuer});
        }
    // Equal priorities keep the component order.
    std::stable_sort(offered.begin(), offered.end(), [](const OfferedRule& a, const OfferedRule& b) {
        // Higher priorities come first: rules of 5, 7 and 5 are tried as 7, then the two fives.
        return a.Rule->Priority() > b.Rule->Priority();
    });
    return offered;
}

std::vector<CommandProposal> ProposalsFor(const std::vector<SimEntity*>& selected, const CommandTarget& target,
                                          PackedCell cell, const PointerInput& input) {
    std::vector<CommandProposal> proposals;
    for (SimEntity* entity : selected) {
        // ProposalFor may overwrite its target with the cell. Without a copy per entity, one unit
        // falling back to the cell would change what the next unit is asked about.
        CommandTarget own = target;
        std::optional<CommandProposal> proposal = SelectionCommandInputMode::ProposalFor(*entity, own, cell, input);
        if (proposal.has_value()) proposals.push_back(std::move(*proposal));
    }
    return proposals;
}

} // namespace selection_mode_detail

namespace detail = selection_mode_detail;

// The cursor names are read once, here; later changes to the value table don't reach an existing
// mode.
SelectionCommandInputMode::SelectionCommandInputMode()
    : selectCursor_(detail::CursorValue(SelectCursorKey, FallbackSelectCursor)),
      defaultCursor_(detail::CursorValue(DefaultCursorKey, FallbackDefaultCursor)) {}

CommandTarget SelectionCommandInputMode::TargetUnderPointer(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                                            const PointerInput& input) {
    const int32_t flags = static_cast<int32_t>(input.Modifiers);
    ParticipantObject* viewer = world.ViewingParticipant();
    SimEntity* top = detail::TopEntityAt(world, pixel, flags, [&](const SimEntity& entity) {
        if (entity.IsDead() || !detail::HasSelectableConfig(entity)) return false;
        // An allied entity counts even while hidden from the viewer. An entity without an owner
        // has to pass the visibility test.
        const bool allied = entity.Owner() != nullptr && entity.Owner()->IsAlliedWith(viewer);
        return allied || !world.HiddenFromViewer(entity);
    });
    if (top != nullptr) return CommandTarget::Entity(top->shared_from_this());
    if (std::shared_ptr<FrozenImage> image = detail::TopFrozenImageAt(world, pixel, flags))
        return CommandTarget::Frozen(std::move(image));
    if (world.Map() == nullptr) throw NullReferenceError("The input mode's world has no map.");
    return CommandTarget::Cell(*world.Map(), cell, 0);
}

std::optional<CommandProposal> SelectionCommandInputMode::ProposalFor(SimEntity& entity, CommandTarget& target,
                                                                      PackedCell cell, const PointerInput& input) {
    SimulationWorld& world = entity.World();
    // The cheap refusals come before the rules are collected, so an event of the wrong button or
    // an entity of another participant never reaches its components.
    if (ButtonOf(input) != world.GameSettingsSection().CommandButton()) return std::nullopt;
    if (entity.Owner() == nullptr || entity.Owner() != world.LocalParticipant()) return std::nullopt;
    if (world.GameOver() || entity.Destroyed()) return std::nullopt;
    // Validity is checked once, on the target as passed in. An invalid target ends here, without
    // the second round on the cell.
    if (!target.IsValidFor(entity.Owner())) return std::nullopt;

    const int32_t derived = CommandTargetRule::ModifiersFrom(input.Modifiers);
    const std::vector<detail::OfferedRule> offered = detail::OfferedRules(entity);
    // The first round tries the rules on the given target, the second on the cell. A rule of
    // priority 4 that accepts the entity under the pointer therefore beats one of priority 6 that
    // accepts only the cell, because the second round isn't reached.
    for (int32_t round = 0; round < 2; ++round) {
        if (round == 1) {
            if (world.Map() == nullptr) throw NullReferenceError("The input mode's world has no map.");
            target = CommandTarget::Cell(*world.Map(), cell, 0);
        }
        for (const detail::OfferedRule& pair : offered) {
            // Modifiers and cursor start afresh for each rule, so nothing a refusing rule wrote
            // into them carries over to the next.
            int32_t modifiers = derived;
            std::string cursor;
            if (!pair.Rule->CanTarget(entity, target, modifiers, cursor)) continue;
            CommandProposal proposal{entity.shared_from_this(), pair.Rule, pair.Issuer, std::nullopt, target};
            // An empty cursor name leaves the proposal without a cursor: it can still give a
            // command, but CursorAt passes over it.
            if (!cursor.empty()) proposal.Cursor = std::move(cursor);
            return proposal;
        }
    }
    return std::nullopt;
}

// Returns the very reference it was given, so the result lives only as long as the caller's
// command. A rule with an empty command name may build nothing without a log line.
const std::optional<CommandRecord>&
SelectionCommandInputMode::CheckIssuedCommand(const CommandTargetRule& rule,
                                              const std::optional<CommandRecord>& command) {
    if (command.has_value() && command->Name() != rule.CommandName())
        WriteLogLine("debug", fmt::format("The command '{}' was built for the target rule of '{}'.", command->Name(),
                                          rule.CommandName()));
    else if (!command.has_value() && !rule.CommandName().empty())
        WriteLogLine("debug", fmt::format("No command was built for the target rule of '{}'.", rule.CommandName()));
    return command;
}

// This is a coroutine, so the input is taken by value: a reference could dangle once the sequence
// is suspended. The world is held by reference and must outlive the walk.
Generator<CommandRecord> SelectionCommandInputMode::CommandsFor(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                                                PointerInput input) {
    const CommandTarget target = TargetUnderPointer(world, cell, pixel, input);
    std::vector<CommandProposal> proposals = detail::ProposalsFor(detail::SelectedOf(world), target, cell, input);

    // Lists the subjects once each, in the order of their first proposal. With no proposals the
    // sequence ends before the grouping command.
    auto involved = std::make_shared<std::vector<std::shared_ptr<SimEntity>>>();
    for (const CommandProposal& proposal : proposals)
        if (std::find(involved->begin(), involved->end(), proposal.Subject) == involved->end())
            involved->push_back(proposal.Subject);
    if (involved->empty()) co_return;

    // The first entity can stand for all: ProposalFor accepts only entities of the local
    // participant, so they share an owner. If that owner has no participant entity, the grouping
    // command has a null subject.
    ParticipantObject* owner = involved->front()->Owner();
    SimEntity* ownerEntity = owner == nullptr ? nullptr : owner->ParticipantEntity();
    std::shared_ptr<SimEntity> groupSubject = ownerEntity == nullptr ? nullptr : ownerEntity->shared_from_this();
    // The list is moved into the command and must not be used after this point.
    co_yield CommandRecord::CreateBasic(std::string(GroupCommandName), std::move(groupSubject), false,
                                        std::move(involved));

    const bool queued = Queues(input);
    for (CommandProposal& proposal : proposals) {
        // Each command is built when the walk reaches it, so a consumer that stops early leaves
        // the later ones unbuilt.
        const std::optional<CommandRecord> command =
            proposal.Issuer->IssueCommand(*proposal.Subject, *proposal.Rule, proposal.Target, queued);
        // A component that builds nothing is reported and skipped.
        if (CheckIssuedCommand(*proposal.Rule, command).has_value()) co_yield *command;
    }
}

Generator<CommandRecord> SelectionCommandInputMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                                          const PointerInput& input) {
    return CommandsFor(world, cell, pixel, input);
}

std::optional<std::string> SelectionCommandInputMode::CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                                               const PointerInput& input) {
    const CommandTarget target = TargetUnderPointer(world, cell, pixel, input);
    const bool selectable = detail::IsSelectableTarget(target);
    // With swapped buttons, a click that selects must not show a command cursor, so the rules'
    // cursors are skipped unless the input overrides selection.
    if (world.GameSettingsSection().SwapMouseButtons && !InputOverridesSelection(world, pixel, input))
        return selectable ? selectCursor_ : defaultCursor_;

    const std::vector<SimEntity*> selected = detail::SelectedOf(world);
    const CommandProposal* best = nullptr;
    const std::vector<CommandProposal> proposals = detail::ProposalsFor(selected, target, cell, input);
    for (const CommandProposal& proposal : proposals) {
        // Proposals without a cursor don't compete: one of priority 9 with none loses to one of
        // priority 5 that names a cursor.
        if (!proposal.Cursor.has_value()) continue;
        // Ties go to the earlier selected entity.
        if (best == nullptr || proposal.Rule->Priority() > best->Rule->Priority()) best = &proposal;
    }
    if (best != nullptr) return best->Cursor;
    // Reached when no proposal named a cursor. Over a selectable entity the select cursor shows if
    // the input queues or nothing is selected; otherwise the default one does.
    if (selectable) return Queues(input) || selected.empty() ? selectCursor_ : defaultCursor_;
    return defaultCursor_;
}

bool SelectionCommandInputMode::InputOverridesSelection(SimulationWorld& world, Int2Pair pixel,
                                                        const PointerInput& input) {
    // The test differs from TargetUnderPointer: it asks for a targetable config rather than a
    // selectable one, and an allied entity hidden from the viewer doesn't count.
    SimEntity* top = detail::TopEntityAt(world, pixel, static_cast<int32_t>(input.Modifiers), [&](const SimEntity& e) {
        return !e.IsDead() && detail::HasCommandTargetConfig(e) && !world.HiddenFromViewer(e);
    });
    if (top == nullptr) return true;
    if (world.Map() == nullptr) throw NullReferenceError("The input mode's world has no map.");
    const CommandTarget target = CommandTarget::Entity(top->shared_from_this());
    // The cell is that of the target's center, not of the pointer. It serves both as the fallback
    // target and as the place whose occupants the rules are shown.
    const PackedCell cell = world.Map()->CellOfPosition(target.CenterPosition());
    std::vector<SimEntity*> occupants;
    // Without a cell index the rules see an empty occupant list.
    if (CellIndexService* index = world.CellIndex()) occupants = index->EntitiesAt(cell);
    const int32_t modifiers = CommandTargetRule::ModifiersFrom(input.Modifiers);
    for (SimEntity* entity : detail::SelectedOf(world)) {
        CommandTarget own = target;
        std::optional<CommandProposal> proposal = ProposalFor(*entity, own, cell, input);
        // The rule is asked about the target it accepted, which may be the cell by now. One
        // selected entity saying yes is enough.
        if (proposal.has_value() &&
            proposal->Rule->TargetOverridesSelection(*entity, proposal->Target, occupants, cell, modifiers))
            return true;
    }
    return false;
}

const TypeInfo& SelectionCommandInputMode::StaticType() {
    // Naming CommandInputMode as the base and marking the type creatable lets the type system
    // build this mode as one of that kind.
    static const TypeInfo& info =
        TypeInfo::Describe<SelectionCommandInputMode>("SelectionCommandInputMode").Base<CommandInputMode>().Creatable();
    return info;
}

} // namespace Veltor::Common
