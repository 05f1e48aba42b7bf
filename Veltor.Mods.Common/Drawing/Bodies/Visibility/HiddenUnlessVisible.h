#pragma once

// Withholds its entity's renderables from a viewing participant who does
// not see the entity's place now; on a layer that does not track current
// sight (fog off or the layer disabled) it asks for explored places only.

#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/HiddenUnlessExplored.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/HiddenUnlessVisibleConfig.h"

namespace Veltor::Common {

class HiddenUnlessVisible : public HiddenUnlessExplored {
public:
    explicit HiddenUnlessVisible(const HiddenUnlessVisibleConfig& config) : HiddenUnlessExplored(config) {}

    bool PlaceTest(const SimEntity& entity, const ParticipantObject& viewer) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
