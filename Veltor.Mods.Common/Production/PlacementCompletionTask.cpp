/*
 * Carries out one placement command against the world as it stands when the frame ends. Run
 * resolves the producer, cell, descriptor and queue in turn and returns at the first that fails.
 * It then gathers the entities to be replaced and takes the line, plug or single branch, each of
 * which removes them only after its own checks. A branch that succeeds falls through to a shared
 * ending that tells the listeners, retires the item and compares the option counts taken at both
 * ends.
 */
#include "Veltor.Mods.Common/Production/PlacementCompletionTask.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Footprints/LineParentNodesInit.h"
#include "Veltor.Mods.Common/Footprints/LinePiece.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Placement/PlacementProvider.h"
#include "Veltor.Mods.Common/Flags/VariantFlagComponent.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Placement/PlacementChecks.h"
#include "Veltor.Mods.Common/Production/PlacementCommandComponent.h"
#include "Veltor.Mods.Common/Production/PlacementListener.h"
#include "Veltor.Mods.Common/Production/PlacementValues.h"
#include "Veltor.Mods.Common/Production/PlacementVariantsConfig.h"
#include "Veltor.Mods.Common/Production/PlugConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawner.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Production/ReplaceableComponent.h"
#include "Veltor.Mods.Common/Production/ReplacesConfig.h"

#include <algorithm>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace Veltor::Common {

namespace {

const EntityDescriptor* DescriptorNamed(const SimulationWorld& world, const std::string& name) {
    const ReadOnlyLookup* table = world.EntityDescriptors();
    // The name is lowered first, so "Wall" and "WALL" find the same descriptor.
    return table != nullptr ? table->TryGetValue(AsciiLowerCase(name)) : nullptr;
}

// Copies the index entries into shared pointers, so callers can remove or change entities while
// walking the result and each one stays alive meanwhile. Empty when the world has no cell index.
std::vector<std::shared_ptr<SimEntity>> EntitiesAtCell(const SimulationWorld& world, PackedCell cell) {
    std::vector<std::shared_ptr<SimEntity>> at;
    if (const CellIndexService* index = world.CellIndex())
        for (SimEntity* e : index->EntitiesAt(cell)) at.push_back(e->shared_from_this());
    return at;
}

// Merges the kinds of all such configs on the descriptor; with none the set is empty, and
// ReplacedAt then finds nothing.
std::set<std::string> ReplacedKinds(const EntityDescriptor& descriptor) {
    std::set<std::string> kinds;
    for (const ReplacesConfig* replaces : descriptor.ConfigsOfType<ReplacesConfig>())
        kinds.insert(replaces->Kinds.begin(), replaces->Kinds.end());
    return kinds;
}

// The entities at the cells that an enabled replaceable component marks as
// one of the kinds, each once, in cell and index order.
std::vector<std::shared_ptr<SimEntity>> ReplacedAt(const SimulationWorld& world, std::span<const PackedCell> cells,
                                                   const std::set<std::string>& kinds) {
    std::vector<std::shared_ptr<SimEntity>> replaced;
    if (kinds.empty()) return replaced;
    for (PackedCell cell : cells)
        for (const std::shared_ptr<SimEntity>& e : EntitiesAtCell(world, cell)) {
            if (!e->InWorld() || std::find(replaced.begin(), replaced.end(), e) != replaced.end()) continue;
            for (const ReplaceableComponent& replaceable : e->All<ReplaceableComponent>())
                if (replaceable.ReplacedBy(kinds)) {
                    replaced.push_back(e);
                    break;
                }
        }
    return replaced;
}

bool IsAmong(const std::vector<std::shared_ptr<SimEntity>>& entities, const SimEntity& entity) {
    return std::any_of(entities.begin(), entities.end(), [&](const auto& e) { return e.get() == &entity; });
}

void RemoveAll(SimulationWorld& world, const std::vector<std::shared_ptr<SimEntity>>& entities) {
    for (const std::shared_ptr<SimEntity>& e : entities)
        if (e->InWorld()) world.RemoveEntity(*e);
}

// The variant flag component of the entity that takes the plug at the cell:
// the first accepting one aimed at the cell, else the first accepting one;
// null when none accepts it.
VariantFlagComponent* PlugHost(SimEntity& entity, PackedCell cell, const std::string& plugType) {
    VariantFlagComponent* first = nullptr;
    for (VariantFlagComponent& candidate : entity.All<VariantFlagComponent>()) {
        if (!candidate.CanApply(plugType)) continue;
        if (first == nullptr) first = &candidate;
        // For an entity at (5, 5) with an offset of (1, 0) this is (6, 5). A plug aimed there gets
        // this component at once, even if an earlier one also accepts it.
        if (entity.Location() + candidate.Config().PlugCellOffset == cell) return &candidate;
    }
    return first;
}

const ProductionItem* FinishedItemNamed(const ProductionQueue& queue, const std::string& name) {
    // Unfinished items of the same name are passed over, so a second copy still being built
    // doesn't hide a finished one behind it.
    for (const ProductionItem& item : queue.QueuedItems())
        if (item.Finished() && item.Name() == name) return &item;
    return nullptr;
}

void PlaySounds(const FootprintComponentConfig& footprint, const ParticipantObject* owner, Int3Position at) {
    SoundPlayer* sound = SoundPlayer::Current();
    if (sound == nullptr) return;
    for (const std::string& name : footprint.PlacementSounds) sound->PlayToParticipantAt(false, owner, name, at);
}

// Adds what every entity placed by this task needs, whichever branch creates it; the branches add
// their own values on top.
void AddCommonValues(TypeIndexedSet& values, PackedCell cell, ParticipantObject& owner, const std::string& faction) {
    values.Add(std::make_shared<LocationInit>(cell));
    values.Add(std::make_shared<OwnerInit>(owner));
    values.Add(std::make_shared<FactionInit>(faction));
}

} // namespace

// The name is read from command_, not from the parameter, which has been moved from by then. This
// relies on command_ being declared before commandName_ in the class.
PlacementCompletionTask::PlacementCompletionTask(std::shared_ptr<SimEntity> participantEntity, CommandRecord command,
                                                 PlacementCommandComponent& component)
    : participantEntity_(std::move(participantEntity)), command_(std::move(command)), commandName_(command_.Name()),
      component_(&component) {}

void PlacementCompletionTask::Run(SimulationWorld& world) const {
    // The participant entity's owner stands for the command's subject's:
    // the two are the same in every command the interface or a computer
    // player makes, and only the participant's own producers may place.
    ParticipantObject* owner = participantEntity_->Owner();
    if (owner == nullptr) return;
    // Must be taken before anything is placed, as the end of Run compares against it.
    const int32_t optionsBefore = PlacementCommandComponent::CountBuildableOptions(owner);

    // Held as a share until Run returns: the queue pointer found below belongs to this entity and
    // is still used after the placement, which may have taken the producer out of the world.
    const std::shared_ptr<SimEntity> producer = [&]() -> std::shared_ptr<SimEntity> {
        SimEntity* e = world.GetEntityById(command_.ExtraData());
        return e != nullptr ? e->shared_from_this() : nullptr;
    }();
    const GridMap* map = world.Map();
    if (producer == nullptr || producer->IsDead() || producer->Owner() != owner || map == nullptr) return;
    const PackedCell cell = map->CellOfPosition(command_.Target().CenterPosition());
    if (!map->Contains(cell)) return;

    if (!command_.TargetText().has_value()) return;
    // Stays the name of the queued item throughout. A variant changes descriptor below but not
    // this, so the item can still be found and retired at the end.
    const std::string& name = *command_.TargetText();
    const EntityDescriptor* descriptor = DescriptorNamed(world, name);
    if (descriptor == nullptr) return;
    ProductionQueue* queue = nullptr;
    for (ProductionQueue& candidate : producer->All<ProductionQueue>())
        if (candidate.IsUnlocked(*descriptor) && FinishedItemNamed(candidate, name) != nullptr) {
            queue = &candidate;
            break;
        }
    if (queue == nullptr) return;

    // Extra cell bits of 0x00200000 give 2 here, which picks the second variant name.
    const int32_t variant = command_.ExtraCell().Bits() >> 20;
    if (variant > 0) {
        // The lists of all variant configs are joined in order: with lists of two and three names,
        // number 3 is the first name of the second list. A number past the end leaves the
        // descriptor as it was.
        std::vector<std::string> names;
        for (const PlacementVariantsConfig* variants : descriptor->ConfigsOfType<PlacementVariantsConfig>())
            names.insert(names.end(), variants->Variants.begin(), variants->Variants.end());
        if (static_cast<std::size_t>(variant) <= names.size()) {
            // From here on the footprint, the replaced kinds and the created entity are those of
            // the variant.
            descriptor = DescriptorNamed(world, names[static_cast<std::size_t>(variant) - 1]);
            if (descriptor == nullptr) return;
        }
    }

    const ProducerPair pair = queue->PickProducer();
    // The picked producer's faction comes first and the owner's stands in when that is missing or
    // empty. The descriptor's ProducibleConfig, if it has one, then has the last word through
    // FactionOr.
    std::string faction =
        pair.Producer != nullptr && !pair.Producer->Faction().empty() ? pair.Producer->Faction() : owner->FactionName();
    const FootprintComponentConfig* footprint = descriptor->GetConfigOrDefault<FootprintComponentConfig>();
    if (footprint == nullptr) return;
    if (const ProducibleConfig* producible = descriptor->GetConfigOrDefault<ProducibleConfig>())
        faction = producible->FactionOr(faction);

    // What the structure replaces leaves the world only once every check
    // has passed: a refused placement costs the player nothing.
    const std::vector<PackedCell> footprintCells = EnumerateFootprintCells(*footprint, cell).ToVector();
    // Only gathered here, nothing is removed yet. The single branch tells its footprint check to
    // disregard these entities, and the plug branch doesn't consider them as hosts.
    const std::vector<std::shared_ptr<SimEntity>> replaced =
        ReplacedAt(world, footprintCells, ReplacedKinds(*descriptor));

    if (commandName_ == PlacementCommandComponent::LinePlacementCommand) {
        const SegmentBuilderConfig* line = descriptor->GetConfigOrDefault<SegmentBuilderConfig>();
        if (line == nullptr) return;
        // With no segment type configured, the structure serves as its own segment.
        const EntityDescriptor* segment =
            line->SegmentType.empty() ? descriptor : DescriptorNamed(world, line->SegmentType);
        if (segment == nullptr || !segment->HasConfig<FootprintComponentConfig>()) return;
        const std::string segmentName = segment->Name();
        RemoveAll(world, replaced);

        TypeIndexedSet values;
        AddCommonValues(values, cell, *owner, faction);
        values.Add(std::make_shared<PlacedMarkerValue>());
        const std::shared_ptr<SimEntity> first = world.CreateEntityInWorld(descriptor->Name(), values);
        PlaySounds(*footprint, owner, first->CenterPosition());

        const std::set<std::string> segmentKinds = ReplacedKinds(*segment);
        // Copied out in full so that the enumeration is over before the loop below starts removing
        // and creating entities. It runs after the first entity was created and so sees it in the
        // world.
        std::vector<PlacementCell> cells;
        for (const PlacementCell& pc : EnumerateSegmentCells(world, cell, descriptor, *footprint, owner))
            cells.push_back(pc);
        for (const PlacementCell& pc : cells) {
            // The first entity already stands on the starting cell.
            if (pc.Cell == cell) continue;
            RemoveAll(world, ReplacedAt(world, std::span<const PackedCell>(&pc.Cell, 1), segmentKinds));
            TypeIndexedSet segmentValues;
            AddCommonValues(segmentValues, pc.Cell, *owner, faction);
            // From a start at (4, 4), a segment at (4, 7) shares its X and gets 2, while one at
            // (6, 4) gets 1.
            segmentValues.Add(std::make_shared<LineDirectionValue>(pc.Cell.X() == cell.X() ? 2 : 1));
            // Each segment is tied to the new first entity, and also to the partner when the
            // enumeration gave one for its cell. The partner is listed first.
            std::vector<SimEntity*> ends;
            if (pc.Partner != nullptr) ends.push_back(pc.Partner);
            ends.push_back(first.get());
            segmentValues.Add(std::make_shared<LineParentNodesInit>(std::move(ends)));
            segmentValues.Add(std::make_shared<PlacedMarkerValue>());
            world.CreateEntityInWorld(segmentName, segmentValues);
        }
    } else if (commandName_ == PlacementCommandComponent::PlugPlacementCommand) {
        const PlugConfig* plug = descriptor->GetConfigOrDefault<PlugConfig>();
        if (plug == nullptr) return;
        // The entities the plug goes into, as they stand once the replaced
        // ones are gone; an entity without a host stops the placement there.
        std::vector<std::pair<std::shared_ptr<SimEntity>, VariantFlagComponent*>> plugged;
        bool complete = true;
        for (const std::shared_ptr<SimEntity>& e : EntitiesAtCell(world, cell)) {
            if (IsAmong(replaced, *e)) continue;
            VariantFlagComponent* host = PlugHost(*e, cell, plug->PlugType);
            if (host == nullptr) {
                complete = false;
                break;
            }
            plugged.emplace_back(e, host);
        }
        // Removal comes before Apply, so a host takes its plug with the replaced entities already
        // gone.
        if (complete) RemoveAll(world, replaced);
        for (const auto& [e, host] : plugged) {
            host->Apply(*e, plug->PlugType);
            PlaySounds(*footprint, owner, e->CenterPosition());
        }
        if (!complete) return;
    } else {
        // The replaced entities still stand on the map at this point. Without the predicate they
        // would count as obstacles, and a structure could be refused because of the very one it is
        // meant to replace.
        if (!CanPlaceFootprintWithout(world, cell, descriptor, *footprint,
                                      [&](const SimEntity& e) { return IsAmong(replaced, e); }))
            return;
        if (!MeetsAdjacencyRequirement(*footprint, world, owner, descriptor, cell)) return;
        RemoveAll(world, replaced);
        TypeIndexedSet values;
        AddCommonValues(values, cell, *owner, faction);
        values.Add(std::make_shared<PlacedMarkerValue>());
        const std::shared_ptr<SimEntity> placed = world.CreateEntityInWorld(descriptor->Name(), values);
        PlaySounds(*footprint, owner, placed->CenterPosition());
    }

    // These listeners sit on the entity that PickProducer chose before the placement, which the
    // code doesn't assume to be the command's producer. Without such an entity nobody is told.
    if (pair.Entity != nullptr)
        for (PlacementListener& listener : pair.Entity->All<PlacementListener>())
            listener.StructurePlaced(*pair.Entity);
    // Looked up again: what the placement set off may have changed the queue.
    if (const ProductionItem* item = FinishedItemNamed(*queue, name)) queue->Retire(*item);
    // Reached only after a completed placement, so a refused one doesn't restart a provider's
    // delay. When no provider is in range, nothing happens.
    if (footprint->RequiresProviderInRange)
        if (PlacementProvider* provider = FindProviderInRange(*footprint, world, owner, cell)) provider->RestartDelay();
    const int32_t optionsAfter = PlacementCommandComponent::CountBuildableOptions(owner);
    // Compares numbers, not the sets behind them: going from 5 to 6 raises the flag, while gaining
    // one kind and losing another stays at 5 and raises nothing.
    if (optionsAfter > optionsBefore) component_->SetNewOptions();
}

} // namespace Veltor::Common
