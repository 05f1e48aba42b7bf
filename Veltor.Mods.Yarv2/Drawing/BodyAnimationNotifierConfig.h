#pragma once

// Plays a sequence once on the entity's body named Body for each of the
// two activity notices, and tells the entity's notification-pair listeners
// when it has played: FirstSequence for the first activity, then their
// opening notice; SecondSequence for the second, then the closing one (see
// BodyAnimationNotifier).
//
//     BodyAnimationNotifier:
//         Body: body
//         FirstSequence: open
//         SecondSequence: close

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class BodyAnimationNotifierConfig final : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultBody = "body";
    static constexpr std::string_view DefaultFirstSequence = "open";
    static constexpr std::string_view DefaultSecondSequence = "close";

    std::string Body{DefaultBody};
    std::string FirstSequence{DefaultFirstSequence};
    std::string SecondSequence{DefaultSecondSequence};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
