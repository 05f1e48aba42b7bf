/*
 * Ties a small structure to one span section and passes repair and demolition orders on to it.
 * Binding waits for the end of the frame, and every later use checks that the section's entity
 * still exists. A repair starts waves along the chain and counts them down as they report back,
 * and that count keeps a second repairer from being used up meanwhile. Demolition goes through a
 * delayed effect that checks everything again when it fires.
 */
#include "Veltor.Mods.Common/Spans/LinkedRepairPost.h"

#include "Veltor.Game/Simulation/Effects/DelayedCallbackEffect.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/ParentEntityInit.h"
#include "Veltor.Mods.Common/Health/DamageState.h"
#include "Veltor.Mods.Common/Spans/ApproachAndConsumeAction.h"
#include "Veltor.Mods.Common/Spans/DemolitionModifiers.h"
#include "Veltor.Mods.Common/Spans/LinkedRepairPostConfig.h"
#include "Veltor.Mods.Common/Spans/SpanSection.h"

namespace Veltor::Common {

namespace {

constexpr int32_t WreckedPostState = static_cast<int32_t>(Common::DamageState::Wrecked);
constexpr int32_t IntactPostState = static_cast<int32_t>(Common::DamageState::Intact);

// Null gives an empty weak pointer, so callers can lock the result without a separate null case.
std::weak_ptr<SimEntity> ShareWeakly(SimEntity* entity) {
    return entity != nullptr ? entity->weak_from_this() : std::weak_ptr<SimEntity>();
}

} // namespace

std::unique_ptr<Object> LinkedRepairPostConfig::Create(EntityInitContext& context) const {
    return std::make_unique<LinkedRepairPost>(context);
}

const TypeInfo& LinkedRepairPostConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LinkedRepairPostConfig>("LinkedRepairPostConfig").Base<ComponentConfig>().Creatable();
    return info;
}

LinkedRepairPost::LinkedRepairPost(EntityInitContext& context) {
    const ParentEntityInit* init = context.Inits().Get<ParentEntityInit>();
    SimulationWorld& world = context.World();
    // A missing init and a parent that cannot be resolved both end as an empty pointer, which
    // leaves the post unbound.
    std::weak_ptr<SimEntity> parent = init != nullptr ? ShareWeakly(init->Resolve(world)) : std::weak_ptr<SimEntity>();
    entity_ = &context.Entity();
    std::weak_ptr<SimEntity> self = entity_->weak_from_this();
    // The parent is resolved now but its section is looked up only at the end of the frame. Both
    // entities are held weakly, since either may be gone by then.
    world.AddFrameEndTask([this, self, parent](SimulationWorld&) {
        const auto post = self.lock();
        if (!post || post->Disposed()) return;
        Bind(parent.lock().get());
    });
}

void LinkedRepairPost::Bind(SimEntity* parent) {
    SpanSection* section = parent != nullptr ? parent->GetOrDefault<SpanSection>() : nullptr;
    // Returns before any field is written, so a failed binding leaves the post's earlier state
    // alone.
    if (section == nullptr) return;
    segment_ = section;
    segmentEntity_ = parent->weak_from_this();
    section->SetHolder(this);
    // Taken once at binding; later changes to the chain do not update it.
    firstSegment_ = section->EnumerateChain(0, true).back();
}

SpanSection& LinkedRepairPost::RequireSegment() const {
    // Both conditions count: the raw section pointer says nothing about its lifetime, so the weak
    // entity pointer guards it. Only Bind stores that pointer, so a section given through
    // SetSegment alone does not count as bound.
    if (segment_ == nullptr || segmentEntity_.expired())
        throw InvalidOperationError("The repair post is bound to no span section.");
    return *segment_;
}

int32_t LinkedRepairPost::DamageState() const { return RequireSegment().CombinedDamageState(); }

// Throws while unbound, because it goes through the checked damage state.
bool LinkedRepairPost::CanBeDemolished(SimEntity&, SimEntity*) const { return DamageState() != WreckedPostState; }

void LinkedRepairPost::Repair(SimEntity* repairer) {
    SpanSection& section = RequireSegment();
    // Compares the holders at both chain ends with this post, so what matters is who holds the end
    // sections.
    const bool atEnd = section.ChainEndHolder(0) == this || section.ChainEndHolder(1) == this;
    // Set before the waves start, so that one finishing at once is still counted. A post in the
    // middle goes from 2 to 1 to 0, one at an end from 1 to 0.
    pendingRepairWaves_ = atEnd ? 1 : 2;
    std::weak_ptr<SimEntity> self = entity_->weak_from_this();
    section.ForEachSection([this, repairer, self](SpanSection& s, int32_t direction) {
        s.RepairChain(repairer, direction, [this, self] {
            // A post that is a chain end of a section with two neighbours
            // hears from both directions; the count stays at 0.
            if (!self.expired() && pendingRepairWaves_ > 0) --pendingRepairWaves_;
        });
    });
}

void LinkedRepairPost::Demolish(SimEntity& entity, SimEntity* saboteur, int32_t delay, DamageKindSet kinds) {
    std::weak_ptr<SimEntity> self = entity.weak_from_this();
    std::weak_ptr<SimEntity> by = ShareWeakly(saboteur);
    // Binding, death and modifiers are tested when the delay has run out, so changes made in the
    // meantime decide the outcome.
    entity.World().AddEffect(std::make_unique<DelayedCallbackEffect>(delay, [this, self, by, kinds] {
        const auto post = self.lock();
        if (!post || post->Disposed() || post->IsDead()) return;
        if (segment_ == nullptr || segmentEntity_.expired()) return;
        // Modifiers that bring the figure down to 0 cancel the order; 1 is enough to let it
        // through.
        if (DemolitionPercent(*post) < 1) return;
        SimEntity* attacker = by.lock().get();
        segment_->ForEachSection(
            [attacker, kinds](SpanSection& s, int32_t direction) { s.DemolishChain(attacker, direction, kinds); });
    }));
}

// Answers intact where DamageState would throw, so the repair command can query an unbound post
// without handling an error.
int32_t LinkedRepairPost::StructureDamageState() const {
    if (segment_ == nullptr || segmentEntity_.expired()) return IntactPostState;
    return segment_->CombinedDamageState();
}

// The unbound tests come first, since the last one follows the section pointer.
bool LinkedRepairPost::StructureBlocksRepair() const {
    return segment_ == nullptr || segmentEntity_.expired() || segment_->IsChainEnd();
}

// An unbound post reports itself intact and is turned away by the first check, so the repair below
// never meets the unbound error.
void LinkedRepairPost::Repair(SimEntity&, SimEntity& repairer, const StructureRepairOrder& order) {
    // Checked again on arrival: someone else may have repaired the span on
    // the way, and the repairer is not used up for nothing.
    if (StructureDamageState() == IntactPostState || RepairCount() > 0 || StructureBlocksRepair()) return;
    // The waves start before the repairer is used up, while it can still be credited with the
    // repair.
    Repair(&repairer);
    ApproachAndConsumeAction::AnnounceAndUseUp(repairer, order.EntryMode, order.FirstNotice.value_or(""),
                                               order.SecondNotice.value_or(""));
}

const TypeInfo& LinkedRepairPost::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LinkedRepairPost>("LinkedRepairPost").Interface<StructureLinkComponent>();
    return info;
}

} // namespace Veltor::Common
