#pragma once

// One section of a span: it shows a tile template chosen by its health (and,
// with neighbour templates, by its neighbours), links to the sections at its
// configured offsets, reports the worst damage along its part of the chain
// and repairs or demolishes the chain section after section.
//
// A section whose hit points reach 0 stays in the world as a down section
// (its Health's DestroyOnDeath is cleared at creation).
//
// Chains are meant to be linear, but the offsets come from rules text: every
// walk and every wave stops at a section it has met already, so malformed
// links cannot keep the game thread busy forever.
//
// A holder (a repair post of another share) attaches to one section and
// becomes the chain-end holder of the sections on either side up to the next
// section with a holder of its own; waves and the worst-state walk stop at a
// section with a holder.

#include "Veltor.Game/Simulation/DamageRecord.h"
#include "Veltor.Game/Simulation/EntityListeners.h"
#include "Veltor.Game/Support/Object.h"
#include "Veltor.Mods.Common/Combat/DamageInterfaces.h"
#include "Veltor.Mods.Common/Spans/SpanSectionConfig.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class Health;
class SpanSectionLayer;

class SpanSection final : public Object, public CreatedListener, public DamageStateListener {
public:
    explicit SpanSection(const SpanSectionConfig* config);

    const SpanSectionConfig& Config() const noexcept { return *config_; }
    SimEntity* Entity() const noexcept { return entity_; }
    Health& SectionHealth() const;

    // Finds the entity's Health and keeps the section in the world when it
    // dies; takes the template its health asks for.
    void Created(SimEntity& entity) override;
    // Refreshes this section's templates and its neighbours'.
    void OnDamageStateChanged(SimEntity& entity, const DamageEvent& event) override;

    // 1 intact ... 32 wrecked, as Health classifies it.
    int32_t DamageStateValue() const;
    // Whether the neighbour is of one of NeighbourTypes and has no hit
    // points left; false for null.
    bool NeighbourDead(const SpanSection* neighbour) const;
    bool IsDown() const;
    uint16_t ChooseTemplate() const;
    uint16_t CurrentTemplate() const noexcept { return currentTemplate_; }
    // Takes the template ChooseTemplate gives; tells the world once when
    // the section has gone down.
    void UpdateTemplate();
    void RefreshNeighbourTemplates();

    // Links up with the sections at the configured offsets, making this
    // section their neighbour on the other side.
    void LinkNeighbours(const SpanSectionLayer& layer);
    // Direction 0 is the first neighbour, 1 the second; null at an end.
    SpanSection* Neighbour(int32_t direction) const;
    void SetNeighbour(int32_t direction, SpanSection* section);
    const Object* ChainEndHolder(int32_t direction) const;
    const Object* Holder() const noexcept { return holder_; }

    // Attaches the holder, or clears the holder when the section has one
    // already (and then touches nothing else).
    void SetHolder(const Object* holder);

    // The section (when included) and its neighbours in the direction, one
    // after another, ending at a missing neighbour or a section met before.
    std::vector<SpanSection*> EnumerateChain(int32_t direction, bool includeSelf);
    // Calls the visitor with (this, -1), then (first neighbour, 0) and
    // (second neighbour, 1), skipping missing neighbours.
    void ForEachSection(const std::function<void(SpanSection&, int32_t)>& visitor);
    // The worst damage state of this section's part of the chain: the walks
    // in either direction end after a section with a holder.
    int32_t CombinedDamageState();

    // Whether both chain-end holders are the same (both unset counts) and a
    // neighbour is missing. Computed on the first request and kept.
    bool IsChainEnd();

    // Repairs (revives or heals fully) this section at the end of the frame
    // and, for a direction of 0 or 1, the sections beyond one after another.
    // onDone runs once the wave has reached its end in that direction (for
    // direction -1: when the section has no neighbour at all).
    void RepairChain(SimEntity* repairer, int32_t direction, std::function<void()> onDone = {});
    // Kills this section and, in the same way, the sections beyond it.
    void DemolishChain(SimEntity* attacker, int32_t direction, DamageKindSet kinds);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    struct Wave;
    void WaveStep(const std::shared_ptr<Wave>& wave, int32_t direction);
    void ApplyWaveAction(const Wave& wave);

    const SpanSectionConfig* config_;
    std::array<SpanSection*, 2> neighbours_{nullptr, nullptr};
    std::array<const Object*, 2> chainEndHolders_{nullptr, nullptr};
    Health* health_ = nullptr;
    SimEntity* entity_ = nullptr;
    const Object* holder_ = nullptr;
    std::optional<bool> chainEnd_;
    uint16_t currentTemplate_ = 0;
    bool downNotified_ = false;
};

} // namespace Veltor::Common
