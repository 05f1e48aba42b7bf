/*
 * Turns the state of an entity's slots into a list of sequence names and draws that list as a row
 * of pips. RenderAt asks PipSequences for a new list on each call, so the row follows the slots
 * with no cached state to refresh.
 */
#include "Veltor.Mods.Yarv2/Drawing/SlotPips.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipRow.h"
#include "Veltor.Mods.Yarv2/Children/SlotListComponent.h"

namespace Veltor::Yarv2 {

SlotPips::SlotPips(const SimEntity& entity, const SlotPipsConfig& config)
    : DecorationComponent(entity, config), config_(&config),
      animation_(Common::MakeEntityAnimation(entity, "slot pips", config.Image)) {}

void SlotPips::OnCreated(SimEntity& entity) {
    DecorationComponent::OnCreated(entity);
    slots_ = entity.GetOrDefault<SlotListComponent>();
}

// Goes over the slots once per state, which groups the names. The three tests exclude one another
// and cover each case, so there is one name per slot: slots that are empty, out and full in that
// order give full, out, empty.
std::vector<std::string> SlotPips::PipSequences() const {
    std::vector<std::string> sequences;
    if (slots_ == nullptr) return sequences;
    const std::vector<ListedSlot> slots = slots_->Slots();
    // A dead entity counts as absent even while its slot is marked Out, so it lands in the empty
    // group.
    auto present = [](const ListedSlot& slot) { return slot.Entity != nullptr && !slot.Entity->IsDead(); };
    for (const ListedSlot& slot : slots)
        if (present(slot) && !slot.Out) sequences.push_back(config_->FullSequence);
    for (const ListedSlot& slot : slots)
        if (present(slot) && slot.Out) sequences.push_back(config_->OutSequence);
    for (const ListedSlot& slot : slots)
        if (!present(slot)) sequences.push_back(config_->EmptySequence);
    return sequences;
}

Generator<RenderablePtr> SlotPips::RenderAt(const SimEntity& entity, WorldRenderer& renderer, Int2Pair point) {
    const std::vector<std::string> sequences = PipSequences();
    const SlotPipsConfig& c = *config_;
    // The row's length is the list's own size, which keeps the index in range. The lambda refers
    // to sequences, which lives in this coroutine's frame while the pips are yielded.
    Generator<RenderablePtr> pips =
        Common::PipRow::Render(Common::PipRow{c.EmptySequence, c.Palette, c.PipStride}, *animation_, entity, renderer,
                               point, static_cast<int64_t>(sequences.size()),
                               [&sequences](int64_t i) { return sequences[static_cast<std::size_t>(i)]; });
    for (const RenderablePtr& pip : pips) co_yield pip;
}

const TypeInfo& SlotPips::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SlotPips>("SlotPips").Base<Common::DecorationComponent>();
    return info;
}

} // namespace Veltor::Yarv2
