/*
 * Turns selectable configurations into numbers and orders candidates by them, highest first. There
 * are two routes. Ranking at a point takes the descriptor's priority, lowers it by the distance
 * from the outline's centre, and ignores who owns the entity. Ordering for the viewer ignores
 * position and instead lowers the priority by a cost for the viewer's stance toward the owner.
 * Both start from SelectablePriority, so the modifier flags act alike in each.
 */
#include "Veltor.Game/Simulation/Entities/SelectionPriority.h"

#include "Veltor.Game/Primitives/IntegerMath.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SelectablePrioritySource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace Veltor {

// A modifier counts only when held alone; with both or neither the configured priority stands. For
// example, PriorityModifiers 1 with SelectionModifier4 alone gives the int32_t maximum, while
// adding SelectionModifier2 gives the base again.
int32_t SelectablePriority(const SelectablePrioritySource& selectable, int32_t flags) {
    int32_t base = selectable.SelectionPriority();
    bool modifier4 = (flags & SelectionModifier4) != 0;
    bool modifier2 = (flags & SelectionModifier2) != 0;
    int32_t answers = 0;
    if (modifier4 && !modifier2)
        answers = SelectablePrioritySource::AnswersModifier4;
    else if (modifier2 && !modifier4)
        answers = SelectablePrioritySource::AnswersModifier2;
    else
        return base;
    return (selectable.PriorityModifiers() & answers) != 0 ? std::numeric_limits<int32_t>::max() : base;
}

int32_t SelectionPriorityOf(const EntityDescriptor& descriptor, int32_t flags) {
    const SelectablePrioritySource* selectable = descriptor.GetConfigOrDefault<SelectablePrioritySource>();
    // The lowest value stands for "not selectable" here, where ViewerSelectionPriority throws
    // instead.
    if (selectable == nullptr) return std::numeric_limits<int32_t>::min();
    return SelectablePriority(*selectable, flags);
}

ParticipantObject* SelectionViewer(const SimEntity& entity) {
    const SimulationWorld& world = entity.World();
    ParticipantObject* local = world.LocalParticipant();
    // Without a local participant, or with a non-playing one, the world's viewing participant is
    // used; ViewerSelectionPriority allows for that being null.
    if (local != nullptr && !local->IsNonPlaying()) return local;
    return world.ViewingParticipant();
}

int32_t ViewerSelectionPriority(const SimEntity& entity, int32_t flags) {
    const EntityDescriptor* descriptor = entity.Descriptor();
    const SelectablePrioritySource* selectable =
        descriptor == nullptr ? nullptr : descriptor->GetConfigOrDefault<SelectablePrioritySource>();
    if (selectable == nullptr)
        throw InvalidOperationError(
            fmt::format("entity {} ({}) is not selectable", entity.ID(), entity.DescriptorName()));
    int32_t priority = SelectablePriority(*selectable, flags);
    ParticipantObject* viewer = SelectionViewer(entity);
    ParticipantObject* owner = entity.Owner();
    // No cost applies without a viewer or for the viewer's own entities. An entity without an
    // owner still goes on to StanceToward, with null.
    if (viewer == nullptr || viewer == owner) return priority;
    switch (viewer->StanceToward(owner)) {
    case ParticipantRelation::Enemy: return priority - EnemySelectionCost;
    case ParticipantRelation::Neutral: return priority - NeutralSelectionCost;
    case ParticipantRelation::Ally: return priority - AllySelectionCost;
    }
    throw ArgumentError(
        fmt::format("invalid participant relation {}", static_cast<int32_t>(viewer->StanceToward(owner))), "relation");
}

int64_t PointSelectionPriority(const EntityDescriptor& descriptor, const Polygon& outline, Int2Pair point,
                               int32_t flags) {
    // Held in 64 bits so that subtracting a distance from the int32_t minimum of a non-selectable
    // descriptor cannot overflow.
    int64_t priority = SelectionPriorityOf(descriptor, flags);
    if (outline.IsEmpty()) return priority;
    const IntRect& r = outline.BoundingRect();
    Int2Pair centre{r.X + r.Width / 2, r.Y + r.Height / 2};
    Int2Pair d = centre - point;
    // 32-bit squares and sum, wrapping as the rest of the simulation does.
    int32_t distance = IntegerSqrt(d.X * d.X + d.Y * d.Y, SqrtRounding::Floor);
    // Distance comes off before the scaling, so one unit of it weighs as much as one of priority:
    // priority 10, a 20 by 20 box at (0, 0) and the point (13, 14) give centre (10, 10), distance
    // 5 and the result 5 * 65536 = 327680. The shift is done unsigned because the difference can
    // be negative.
    return static_cast<int64_t>(static_cast<uint64_t>(priority - distance) << 16);
}

namespace {

template <class Candidate, class DescriptorOf>
std::vector<Candidate> RankAtPoint(std::span<const Candidate> candidates, Int2Pair point, int32_t flags,
                                   DescriptorOf descriptorOf) {
    // Pointers into the candidates spare the sort from moving whole candidates; the copies are
    // made only once the order is known.
    std::vector<std::pair<int64_t, const Candidate*>> keyed;
    keyed.reserve(candidates.size());
    for (const Candidate& c : candidates) {
        const EntityDescriptor* descriptor = descriptorOf(c);
        if (descriptor == nullptr) throw NullReferenceError("selection candidate without a descriptor");
        keyed.emplace_back(PointSelectionPriority(*descriptor, c.Outline, point, flags), &c);
    }
    // Stable, so candidates with equal keys keep their input order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Candidate> ranked;
    ranked.reserve(keyed.size());
    for (const auto& k : keyed) ranked.push_back(*k.second);
    return ranked;
}

} // namespace

std::vector<EntityAtPoint> RankEntitiesAtPoint(std::span<const EntityAtPoint> candidates, Int2Pair point,
                                               int32_t flags) {
    return RankAtPoint(candidates, point, flags, [](const EntityAtPoint& c) -> const EntityDescriptor* {
        if (c.Entity == nullptr) throw NullReferenceError("selection candidate without an entity");
        return c.Entity->Descriptor();
    });
}

std::vector<ImageAtPoint> RankImagesAtPoint(std::span<const ImageAtPoint> candidates, Int2Pair point, int32_t flags) {
    return RankAtPoint(candidates, point, flags, [](const ImageAtPoint& c) -> const EntityDescriptor* {
        if (c.Image == nullptr || c.Image->Entity() == nullptr)
            throw NullReferenceError("selection candidate without an image");
        return c.Image->Entity()->Descriptor();
    });
}

std::vector<SimEntity*> OrderByViewerPriority(std::span<SimEntity* const> candidates, int32_t flags) {
    std::vector<std::pair<int32_t, SimEntity*>> keyed;
    for (SimEntity* entity : candidates) {
        // Skipping these keeps ViewerSelectionPriority from throwing for an entity that is not
        // selectable.
        if (entity == nullptr || entity->Descriptor() == nullptr ||
            !entity->Descriptor()->HasConfig<SelectablePrioritySource>())
            continue;
        keyed.emplace_back(ViewerSelectionPriority(*entity, flags), entity);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        // Equal priorities go by ascending ID: entities 7 and 3 at the same priority come out as
        // 3, 7, whatever their input order.
        return a.second->ID() < b.second->ID();
    });
    std::vector<SimEntity*> ordered;
    ordered.reserve(keyed.size());
    for (const auto& k : keyed) ordered.push_back(k.second);
    return ordered;
}

} // namespace Veltor
