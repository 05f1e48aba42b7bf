#pragma once

// A bar whose fill another component of the entity pushes (see
// ProgressBar), under ProgressKey, in Colour.
//
//     ProgressBar:
//         ProgressKey: deploy
//         Colour: FFFF0000

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class ProgressBarConfig final : public ComponentConfig {
public:
    std::string ProgressKey;
    ArgbColor Colour{0xFFFF0000u};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
