#pragma once

// The sight of an entity over the cells within its (modified) range, given
// to the participants of its configured relationships: the ranged source
// of its base registered as the entity's sight, or as a plain reveal.

#include "Veltor.Mods.Common/Visibility/RangeVisibilitySourceComponentConfig.h"
#include "Veltor.Mods.Common/Visibility/RelationVisibilitySource.h"

namespace Veltor::Common {

class RangeVisibilitySourceComponent final : public RelationVisibilitySource {
public:
    explicit RangeVisibilitySourceComponent(const RangeVisibilitySourceComponentConfig& config);

    const RangeVisibilitySourceComponentConfig& Config() const noexcept { return *config_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const RangeVisibilitySourceComponentConfig* config_;
};

} // namespace Veltor::Common
