#pragma once

// The main body of an entity that can hide behind another kind's look
// (see DisguiseBody): a body animation's settings, and two sequence names
// kept for content that names them (nothing reads them yet).
//
//     DisguiseBody:
//         Sequence: stand

#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class DisguiseBodyConfig final : public Common::BodyAnimationConfig {
public:
    static constexpr std::string_view DefaultMoveSequence = "run";
    static constexpr std::string_view DefaultAttackSequence = "shoot";

    std::string MoveSequence{DefaultMoveSequence};
    std::string AttackSequence{DefaultAttackSequence};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
