#pragma once

// A row of pips showing the entity's cargo (see CargoPipsDecoration):
// PipCount pips, or one per unit of the hold's capacity when it is below
// 1. A pip that a passenger covers shows the sequence its pip type maps to
// (the passenger configuration's PipType), FullSequence for a type not
// listed or none.
//
//     CargoPipsDecoration:
//         PipTypeSequences:
//             soldier: pip-green
//             engineer: pip-yellow
//         Position: BottomLeft

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/MarkerDefaults.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class CargoPipsDecorationConfig final : public DecorationComponentConfig {
public:
    std::string Image{MarkerDefaults::PipImage};
    std::string EmptySequence{MarkerDefaults::EmptyPipSequence};
    std::string FullSequence{MarkerDefaults::FullPipSequence};
    OrderedMap<std::string, std::string> PipTypeSequences;
    std::string Palette{MarkerDefaults::Palette};
    int32_t PipCount = -1;
    Int2Pair PipSpacing;

    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
