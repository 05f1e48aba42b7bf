#pragma once

// Plays a sequence once on a named body when an activity on the entity
// begins (a repair, a loading), the body returning to its default after.
//
//     NotifySequence:
//         Sequence: dock

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <string>

namespace Veltor::Tesk {

class NotifySequenceConfig : public ConditionalComponentConfig {
public:
    std::string Sequence;
    std::string Body;

    NotifySequenceConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
