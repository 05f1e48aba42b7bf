#pragma once

// Every image a sprite body shows must have sequence definitions: the
// images of a descriptor's first sprite body, with no faction and under each
// faction of the world descriptor's FactionConfigs, looked up in lower case.
// A body whose image is not defined cannot make its entity, so the world
// would fail when it first creates one.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/SequenceLintCheck.h"

namespace Veltor::Common {

class SpriteImageCheck final : public Object, public SequenceLintCheck {
public:
    void Run(const Report& onError, const Report& onWarning, const ContentContext& content, const RuleSet& rules,
             const SequenceCache& sequences) override;

    static void Check(const Report& onError, const RuleSet& rules, const SequenceCache& sequences);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
