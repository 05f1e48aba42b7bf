#pragma once

// The settings of a player that plays a sequence once on one named body of
// the entity when an activity on the entity begins.
//
//     NotifiedOneShot:
//         SequenceName: react
//         BodyName: body

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class NotifiedOneShotConfig : public ComponentConfig {
public:
    static constexpr std::string_view DefaultSequenceName = "react";

    std::string SequenceName{DefaultSequenceName};
    std::string BodyName;

    NotifiedOneShotConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
