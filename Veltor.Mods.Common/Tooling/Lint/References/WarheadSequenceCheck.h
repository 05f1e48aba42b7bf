#pragma once

// The sprite sequences a weapon's warheads name must exist in the image the
// warhead names: the effect a warhead leaves at the impact is looked up
// there when the shot lands. A warhead field takes part when its class
// carries a SequenceReferenceMarker naming it (the first such marker
// counts), whose image field is a text field of the same warhead; an empty
// image is skipped when the marker allows it and reported otherwise. Image
// names are looked up in lower case, an image the sequences do not define
// is reported, and a marker naming no text field raises out of Run.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/SequenceLintCheck.h"

namespace Veltor::Common {

class WarheadSequenceCheck final : public Object, public SequenceLintCheck {
public:
    void Run(const Report& onError, const Report& onWarning, const ContentContext& content, const RuleSet& rules,
             const SequenceCache& sequences) override;

    static void Check(const Report& onError, const Report& onWarning, const RuleSet& rules,
                      const SequenceCache& sequences);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
