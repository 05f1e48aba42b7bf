/*
 * Previews a structure under the pointer and turns a press into a placement or clearing command.
 * The constructor builds the forms, HandleKey moves the index that selects one, and drawing and
 * pressing both read that form and the cell from TopLeftCell. Three kinds of form take different
 * paths: plug carriers need a host, chain forms may place a whole line, and the others are tested
 * over their footprint. The queue is held weakly, so it is fetched and tested before use.
 * Cancelling destroys the mode, so commands are complete before that call.
 */
#include "Veltor.Mods.Common/UI/InputModes/PlacementInputMode.h"

#include "Veltor.Game/Input/CurrentModifiers.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/SpriteItemListProducer.h"
#include "Veltor.Mods.Common/Flags/VariantFlagComponent.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/LinePiece.h"
#include "Veltor.Mods.Common/Movement/Ground/MoveAsideCommands.h"
#include "Veltor.Mods.Common/Notices/NoticeOutputs.h"
#include "Veltor.Mods.Common/Placement/PlacementChecks.h"
#include "Veltor.Mods.Common/Placement/PlacementRestriction.h"
#include "Veltor.Mods.Common/Production/PlacementCommandComponent.h"
#include "Veltor.Mods.Common/Production/PlacementVariantsConfig.h"
#include "Veltor.Mods.Common/Production/PlugConfig.h"
#include "Veltor.Mods.Common/Production/ProductionItem.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/UI/InputModes/PlacementVariant.h"
#include "Veltor.Mods.Common/World/AimingSupport.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// A missing entry and an empty one both lead to the fallback cursor.
std::string PlacementCursorValue() {
    std::string value;
    if (!UiValueTable::TryGet(PlacementInputMode::CursorKey, value) || value.empty())
        value = std::string(PlacementInputMode::FallbackCursor);
    return value;
}

// Without a binding table the result is a default key reference, whose validity HandleKey checks
// before using it.
KeyChordRef CycleFormKey() {
    const std::shared_ptr<const KeyBindingLookup> bindings = KeyBindingLookup::Current();
    return bindings != nullptr ? bindings->Get(PlacementInputMode::CycleFormBinding) : KeyChordRef();
}

// Turns a failed lookup into a ContentError, so the variants can hold the descriptor by reference.
const EntityDescriptor& RequirePlacedDescriptor(const ProductionQueue& queue, const std::string& name) {
    const EntityDescriptor* descriptor = queue.FindDescriptor(name);
    if (descriptor == nullptr) throw ContentError(fmt::format("'{}' names no entity kind to place.", name));
    return *descriptor;
}

bool IsPlacementName(std::string_view name) noexcept {
    return name == PlacementCommandComponent::SinglePlacementCommand ||
           name == PlacementCommandComponent::LinePlacementCommand ||
           name == PlacementCommandComponent::PlugPlacementCommand;
}

// Copies: a mode that ends itself is gone before its commands are walked.
Generator<CommandRecord> PlacementCommandList(std::vector<CommandRecord> commands) {
    for (CommandRecord& command : commands) co_yield std::move(command);
}

// The cells are moved into the coroutine and the clearance object lives in its frame, so both last
// as long as the walk.
Generator<CommandRecord> ClearFootprintOf(std::vector<PackedCell> cells, const ParticipantObject* owner) {
    const MoveAsideCommands clearance(std::move(cells), owner, nullptr);
    for (const CommandRecord& command : clearance.Enumerate()) co_yield command;
}

// Plug and chain forms are judged at a single cell, so a larger footprint would be only partly
// checked.
void RequireSingleCellForm(const PlacementVariant& variant) {
    if (!PlacementVariant::IsSingleCell(variant.Footprint()))
        throw NotSupportedError(
            fmt::format("'{}' is placed on one cell but covers more.", variant.Descriptor().Name()));
}

} // namespace

// The world is stored separately from the queue so that World() still works, and the mode can be
// drawn, after the producer is gone.
PlacementInputMode::PlacementInputMode(ProductionQueue& queue, std::string itemName, WorldRenderer& renderer)
    : cursor_(PlacementCursorValue()), itemName_(std::move(itemName)), world_(&queue.Entity().World()), queue_(&queue),
      renderer_(&renderer), cycleKey_(CycleFormKey()) {
    ClearSelectionForLeftButtonCommands(World());
    const EntityDescriptor& own = RequirePlacedDescriptor(queue, itemName_);
    // The structure's own form must come first: index 0 starts the cycle, and IsOtherItem compares
    // queue items with the front entry. It also guarantees that the list is never empty, which
    // CurrentVariant relies on.
    variants_.push_back(std::make_unique<PlacementVariant>(renderer, queue, own));
    for (const PlacementVariantsConfig* forms : own.ConfigsOfType<PlacementVariantsConfig>())
        for (const std::string& name : forms->Variants)
            variants_.push_back(
                std::make_unique<PlacementVariant>(renderer, queue, RequirePlacedDescriptor(queue, name)));
}

// Defined here because the header only forward-declares PlacementVariant, and destroying the
// unique_ptr list needs the complete type.
PlacementInputMode::~PlacementInputMode() = default;

SimulationWorld& PlacementInputMode::World() const { return *world_; }

ParticipantObject* PlacementInputMode::Owner() const {
    const ProductionQueue* queue = queue_.Get();
    return queue != nullptr ? queue->Entity().Owner() : nullptr;
}

// The offset is added in screen space, before the conversion to a cell: a pointer at (100, 80)
// with an offset of (-12, -6) looks up (88, 74). A form without a preview uses the pointer as it
// is.
PackedCell PlacementInputMode::TopLeftCell() const {
    Int2Pair pointer = WidgetRoot::Instance().LastMousePosition();
    if (const FootprintPreview* preview = CurrentVariant().Preview()) {
        const Int2Pair offset = preview->ScreenOffset();
        pointer = Int2Pair(pointer.X + offset.X, pointer.Y + offset.Y);
    }
    return renderer_->Viewport().ViewToWorld(pointer);
}

// One willing host on any entity in the cell is enough; a world without a cell index accepts
// nothing.
bool PlacementInputMode::CarrierAcceptsAt(PackedCell cell, const PlugConfig& plug) const {
    const CellIndexService* index = World().CellIndex();
    if (index == nullptr) return false;
    for (SimEntity* entity : index->EntitiesAt(cell))
        for (VariantFlagComponent& host : entity->All<VariantFlagComponent>())
            if (host.CanApply(plug.PlugType)) return true;
    return false;
}

// The cells are gathered into a vector at the call, so the returned sequence does not read the
// current form later.
Generator<CommandRecord> PlacementInputMode::FootprintCells(PackedCell cell) const {
    return ClearFootprintOf(EnumerateFootprintCells(CurrentVariant().Footprint(), cell).ToVector(), Owner());
}

bool PlacementInputMode::IsOtherItem(const ProductionItem& item) const {
    // Compares with the first form and not the current one, so cycling forms does not make the
    // waiting item look like another.
    return !(item.Finished() && item.Name() == variants_.front()->Descriptor().Name());
}

bool PlacementInputMode::OwnerMayPlace(const PlacementVariant& variant, PackedCell cell) const {
    return MeetsAdjacencyRequirement(variant.Footprint(), World(), Owner(), &variant.Descriptor(), cell);
}

// Adds a test for cells claimed by others to the buildable test. A footprint that ignores
// restrictions skips the claim test, and a world without the restriction component counts as
// unclaimed.
bool PlacementInputMode::CellFree(const PlacementVariant& variant, PackedCell cell) const {
    SimulationWorld& world = World();
    if (!IsCellBuildable(world, cell, &variant.Descriptor(), variant.Footprint(), nullptr)) return false;
    if (variant.Footprint().IgnorePlacementRestrictions) return true;
    const SimEntity* worldEntity = world.WorldEntity();
    const PlacementRestriction* occupancy =
        worldEntity != nullptr ? worldEntity->GetOrDefault<PlacementRestriction>() : nullptr;
    return occupancy == nullptr || occupancy->ClaimantAt(cell) == nullptr;
}

std::vector<CommandRecord> PlacementInputMode::PlacementCommands(const PointerInput& input) {
    SimulationWorld& world = World();
    // Tested before the pause check, so the mode can be left while the world is paused.
    if (input.Buttons == PointerButtons::Right && input.Kind == PointerEventKind::Up) {
        CancelWorldInputMode(world);
        return {};
    }
    if (!IsModeClick(input) || world.Paused()) return {};
    const ProductionQueue* queue = queue_.Get();
    if (queue == nullptr) {
        // The producer is gone: nothing is placed for it any more.
        CancelWorldInputMode(world);
        return {};
    }

    ParticipantObject* owner = Owner();
    SimEntity* ownEntity = owner != nullptr ? owner->ParticipantEntity() : nullptr;
    const GridMap* map = world.Map();
    // A missing owner also leaves ownEntity null and returns here, which is what makes
    // dereferencing owner below valid.
    if (ownEntity == nullptr || map == nullptr) return {};
    const PackedCell cell = TopLeftCell();
    const PlacementVariant& variant = CurrentVariant();
    std::string_view name = PlacementCommandComponent::SinglePlacementCommand;
    // A plug form is judged only by its host; the footprint and adjacency tests belong to the
    // other branch.
    if (const PlugConfig* carrier = variant.CarrierForm()) {
        name = PlacementCommandComponent::PlugPlacementCommand;
        if (!CarrierAcceptsAt(cell, *carrier)) {
            GiveNotice(world, *owner, RefusedNotification, owner->FactionName(), RefusedText);
            return {};
        }
    } else {
        // The clearing commands carry no placement name and return before the cancel, so the
        // player can press again once the units have moved.
        if (!CanPlaceFootprint(world, cell, &variant.Descriptor(), variant.Footprint(), nullptr) ||
            !OwnerMayPlace(variant, cell)) {
            std::vector<CommandRecord> clearing;
            for (const CommandRecord& command : FootprintCells(cell)) clearing.push_back(command);
            return clearing;
        }
        // Holding the queue modifier places a single piece of a chain form instead of the line.
        if (variant.ChainForm() != nullptr && !Queues(input)) name = PlacementCommandComponent::LinePlacementCommand;
    }

    // The text is always the queued item's name, even for an alternative form; the form travels in
    // the extra cell. Form 2 becomes 2 << 20 = 2097152, and form 0 leaves the cell at 0. The shift
    // is done on an unsigned value to avoid signed overflow.
    CommandRecord command(std::string(name), ownEntity->shared_from_this(), CommandTarget::Cell(*map, cell, 0),
                          itemName_, false, nullptr,
                          PackedCell(static_cast<int32_t>(static_cast<uint32_t>(variantIndex_) << VariantShift)),
                          queue->Entity().ID(), nullptr);
    command.SetSilent(true);
    std::vector<CommandRecord> commands{std::move(command)};
    // Comes last because the command above is built from the item name, form index and variant,
    // which belong to the mode. The vector is a local and survives the cancel.
    if (std::any_of(commands.begin(), commands.end(), [](const CommandRecord& c) { return IsPlacementName(c.Name()); }))
        CancelWorldInputMode(world);
    return commands;
}

Generator<CommandRecord> PlacementInputMode::Order(SimulationWorld&, PackedCell, Int2Pair, const PointerInput& input) {
    // PlacementCommands runs at the call, not when the sequence is first walked, so its effects on
    // the mode do not depend on the caller walking the result.
    return PlacementCommandList(PlacementCommands(input));
}

std::optional<std::string> PlacementInputMode::CursorAt(SimulationWorld&, PackedCell, Int2Pair, const PointerInput&) {
    // Read once at construction, so the cursor stays the same over acceptable and refused cells.
    return cursor_;
}

void PlacementInputMode::Tick(SimulationWorld& world) {
    const ProductionQueue* queue = queue_.Get();
    if (queue == nullptr) {
        CancelWorldInputMode(world);
        return;
    }
    const std::vector<ProductionItem>& items = queue->QueuedItems();
    // An empty queue also ends the mode, since all_of is true for an empty list. One finished item
    // of this structure is enough to keep it.
    if (std::all_of(items.begin(), items.end(), [this](const ProductionItem& item) { return IsOtherItem(item); })) {
        CancelWorldInputMode(world);
        return;
    }
    // All forms are ticked, not only the visible one, so a preview keeps advancing while another
    // form is shown.
    for (const std::unique_ptr<PlacementVariant>& variant : variants_)
        if (FootprintPreview* preview = variant->Preview()) preview->Tick();
}

bool PlacementInputMode::HandleKey(SimulationWorld&, const KeyboardInput& input) {
    if (variants_.empty() || !cycleKey_.GetValue().IsValid() || !cycleKey_.IsActivatedBy(input)) return false;
    // Wraps to the first form: with three forms the index runs 0, 1, 2, 0. With a single form it
    // stays 0 and the key still counts as handled.
    variantIndex_ = variantIndex_ + 1 < static_cast<int32_t>(variants_.size()) ? variantIndex_ + 1 : 0;
    return true;
}

// Works out colours for drawing only; a press runs its own tests in PlacementCommands. A chain
// form without an owner is treated as an ordinary footprint.
FootprintPreview::CellFlags PlacementInputMode::CellStates(PackedCell cell) const {
    SimulationWorld& world = World();
    FootprintPreview::CellFlags states;
    const PlacementVariant& variant = CurrentVariant();
    const EntityDescriptor* descriptor = &variant.Descriptor();
    const FootprintComponentConfig& footprint = variant.Footprint();
    ParticipantObject* owner = Owner();
    if (const PlugConfig* carrier = variant.CarrierForm()) {
        RequireSingleCellForm(variant);
        states.Set(cell, CellState(CarrierAcceptsAt(cell, *carrier), false));
    } else if (const SegmentBuilderConfig* chain = variant.ChainForm(); chain != nullptr && owner != nullptr) {
        RequireSingleCellForm(variant);
        // With the queue modifier held a press places a single piece, so the connecting cells are
        // left out.
        if (!HasModifier(CurrentModifiers(), QueueModifier)) {
            const ProductionQueue* queue = queue_.Get();
            // An empty segment type means the chain is built from the structure itself. Otherwise
            // the queue must resolve the name; if it cannot, or the piece has no footprint, the
            // connecting cells are not shown.
            const EntityDescriptor* piece = chain->SegmentType.empty() ? descriptor
                                            : queue != nullptr         ? queue->FindDescriptor(chain->SegmentType)
                                                                       : nullptr;
            const FootprintComponentConfig* pieceFootprint =
                piece != nullptr ? piece->GetConfigOrDefault<FootprintComponentConfig>() : nullptr;
            if (pieceFootprint != nullptr)
                for (const PlacementCell& at : EnumerateSegmentCells(world, cell, descriptor, footprint, owner))
                    states.Set(at.Cell,
                               CellState(IsCellBuildable(world, at.Cell, piece, *pieceFootprint, nullptr) &&
                                             MeetsAdjacencyRequirement(*pieceFootprint, world, owner, piece, at.Cell),
                                         true));
        }
        // The cell under the pointer is judged as the structure itself and gets the plain state 1
        // or 2.
        states.Set(cell, CellState(IsCellBuildable(world, cell, descriptor, footprint, nullptr) &&
                                       OwnerMayPlace(variant, cell),
                                   false));
    } else {
        // Adjacency is asked once for the whole footprint, so a failure marks every cell refused,
        // while an occupied cell marks only itself.
        const bool ok = MeetsAdjacencyRequirement(footprint, world, world.LocalParticipant(), descriptor, cell);
        for (PackedCell at : EnumerateFootprintCells(footprint, cell))
            states.Set(at, CellState(ok && CellFree(variant, at), false));
    }
    return states;
}

std::shared_ptr<DrawItemProducer> PlacementInputMode::WorldRenderables(SimulationWorld&) const {
    // Drawn between the world tick that took the producer and the mode's
    // next tick: nothing to show for a producer that is gone.
    if (queue_.Get() == nullptr) return std::make_shared<EmptyBoundsProducer>();
    const FootprintPreview* preview = CurrentVariant().Preview();
    const PackedCell cell = TopLeftCell();
    // Computed before the preview test, so a plug or chain form covering several cells raises its
    // error even when it has no preview.
    const FootprintPreview::CellFlags states = CellStates(cell);
    if (preview == nullptr) return std::make_shared<EmptyBoundsProducer>();
    std::vector<SpriteDrawItem> items;
    // The items are copied into a list so that the producer does not depend on the local states
    // after this call returns.
    for (const SpriteDrawItem& item : preview->Render(cell, states)) items.push_back(item);
    return std::make_shared<SpriteItemListProducer>(std::move(items));
}

const TypeInfo& PlacementInputMode::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PlacementInputMode>("PlacementInputMode").Base<CommandInputMode>();
    return info;
}

} // namespace Veltor::Common
