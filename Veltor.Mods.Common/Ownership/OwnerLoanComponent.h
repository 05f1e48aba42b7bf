#pragma once

// Lets other rules lend an entity to another participant for a number of
// ticks (Start); when the time is up it goes back to the participant it
// belongs to, with its current actions cancelled. While lent it shows the
// time left as a bar. An owner change that the loan did not ask for (a
// capture, say) decides where the entity goes back to. Ticks while the
// entity is out of the world do not count.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressDisplay.h"

#include <cstdint>
#include <optional>

namespace Veltor::Common {

class OwnerLoanComponentConfig final : public ComponentConfig {
public:
    ArgbColor BarColor{0xFFFFA500u};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class OwnerLoanComponent final : public Object,
                                 public TickingComponent,
                                 public OwnerChangedListener,
                                 public ProgressDisplay {
public:
    // The entity's owner now is the one it goes back to.
    OwnerLoanComponent(SimEntity& entity, const OwnerLoanComponentConfig& config);

    ParticipantObject* ReturnOwner() const noexcept { return returnOwner_; }
    int32_t Remaining() const noexcept { return remaining_; }
    int32_t Duration() const noexcept { return duration_; }

    // Hands the entity to the new owner at once, for the ticks (a new loan
    // replaces a running one; the owner to go back to stays). With 0 or
    // fewer ticks the entity never goes back.
    void Start(SimEntity& entity, ParticipantObject* newOwner, int32_t ticks);
    void Tick(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    // The part of the loan left, 0 while none runs.
    float ProgressFraction() const override;
    ArgbColor ProgressColour() const override { return config_->BarColor; }
    float ProgressSecondValue() const override { return 0; }
    bool ProgressFlag() const override { return false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const OwnerLoanComponentConfig* config_;
    ParticipantObject* returnOwner_;
    // The owner change the loan asked for and has not yet seen arrive.
    std::optional<ParticipantObject*> expectedOwner_;
    int32_t remaining_ = 0;
    int32_t duration_ = 0;
};

} // namespace Veltor::Common
