#pragma once

// Marks the entities that keep their owner in the game: a participant that
// owns none of them has lost (the defeat objective asks).
//
//     KeepsParticipant:
//         CountsForAlternative: false
//
// CountsForAlternative makes the entity count under the alternative
// victory rules as well.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Mods.Common/Interfaces/ParticipantKeeper.h"

#include <memory>

namespace Veltor::Common {

class KeepsParticipantConfig final : public ComponentConfig {
public:
    bool CountsForAlternative = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class KeepsParticipant final : public Object, public ParticipantKeeper {
public:
    explicit KeepsParticipant(const KeepsParticipantConfig& config) : config_(&config) {}

    bool CountsForAlternative() const override { return config_->CountsForAlternative; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const KeepsParticipantConfig* config_;
};

} // namespace Veltor::Common
