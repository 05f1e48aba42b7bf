#pragma once

// The settings of a flagged sequence runner: the sequence it plays on the
// entity's named bodies (the first of them for the flagged runs) and the
// state flag it holds while a flagged run lasts (none when empty).
//
//     FlaggedSequenceRunner:
//         Sequence: make
//         FlagName: building-up
//         BodyNames: body, turret

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class FlaggedSequenceRunnerConfig : public ComponentConfig {
public:
    static constexpr std::string_view DefaultSequence = "make";

    std::string Sequence{DefaultSequence};
    // Empty: no flag.
    std::string FlagName;
    std::vector<std::string> BodyNames;

    FlaggedSequenceRunnerConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
