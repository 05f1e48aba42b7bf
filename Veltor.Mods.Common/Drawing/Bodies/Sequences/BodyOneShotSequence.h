#pragma once

// Plays its sequence once on the named body when the entity has placed a
// structure; a placement while it plays changes nothing.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyOneShotSequenceConfig.h"
#include "Veltor.Mods.Common/Production/PlacementListener.h"

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class BodyAnimation;

class BodyOneShotSequence : public ConditionalComponentOf<BodyOneShotSequenceConfig>, public PlacementListener {
public:
    // ArgumentError when the entity has no body of that name before it.
    BodyOneShotSequence(EntityInitContext& init, const BodyOneShotSequenceConfig& config);

    BodyAnimation& Body() const noexcept { return *body_; }
    bool Playing() const noexcept { return playing_; }

    void OnNotified(SimEntity& entity);
    void StructurePlaced(SimEntity& producer) override { OnNotified(producer); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    BodyAnimation* body_;
    bool playing_ = false;
};

} // namespace Veltor::Common
