#pragma once

// A row of pips showing how full the entity's ammunition pools are (see
// AmmoPipsDecoration): only the pools SourceNames names when it names any;
// PipCount pips, or one per round of the pools' summed capacity when it is
// below 1; PipSpacing steps from pip to pip, (0, 0) the pip's width.
//
//     AmmoPipsDecoration:
//         SourceNames: primary
//         PipCount: 5
//         Position: BottomLeft

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/MarkerDefaults.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class AmmoPipsDecorationConfig final : public DecorationComponentConfig {
public:
    std::string Image{MarkerDefaults::PipImage};
    std::string EmptySequence{MarkerDefaults::EmptyPipSequence};
    std::string FullSequence{MarkerDefaults::FullPipSequence};
    std::string Palette{MarkerDefaults::Palette};
    std::vector<std::string> SourceNames;
    int32_t PipCount = -1;
    Int2Pair PipSpacing;

    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
