#pragma once

// Keeps the entity's main body on the sequence of its list that matches the
// progress percentage of the entity's first progress source: index
// (p x (count - 1)) / 100, the frame position kept across a switch. Nothing
// happens without a source or with an empty list. A percentage outside
// 0..100 counts as its nearest end.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/PercentSequenceConfig.h"

#include <cstdint>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {
class BodyAnimation;
class ProgressSource;
} // namespace Veltor::Common

namespace Veltor::Tesk {

class PercentSequence : public ConditionalComponentOf<PercentSequenceConfig>, public TickingComponent {
public:
    // ArgumentError when the entity has no main body before it.
    PercentSequence(EntityInitContext& init, const PercentSequenceConfig& config);

    // The list index for a percentage among count sequences (count > 0).
    static int32_t IndexFor(int32_t percent, int32_t count);

    void Update();
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The progress sources exist once the entity is created.
    void OnCreated(SimEntity& entity) override;

private:
    Common::BodyAnimation* body_;
    const Common::ProgressSource* source_ = nullptr;
};

} // namespace Veltor::Tesk
