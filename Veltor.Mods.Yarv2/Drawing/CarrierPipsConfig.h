#pragma once

// A row of pips over a carrier showing how full its CarrierHold is: pip i
// stands for the hold's weight position MaxWeight * i / pips, and the
// passengers, in load order, cover their weights one after another from
// 0. A covered pip shows the sequence TypeSequences maps the passenger's
// CarryType to, FullSequence for a type not listed or none; an uncovered
// one EmptySequence. PipCount below 1 draws one pip per unit of MaxWeight.
//
//     CarrierPips:
//         TypeSequences:
//             infantry: pip-green
//         Position: BottomLeft

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/MarkerDefaults.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Yarv2 {

class CarrierPipsConfig final : public Common::DecorationComponentConfig {
public:
    std::string Image{Common::MarkerDefaults::PipImage};
    std::string EmptySequence{Common::MarkerDefaults::EmptyPipSequence};
    std::string FullSequence{Common::MarkerDefaults::FullPipSequence};
    OrderedMap<std::string, std::string> TypeSequences;
    std::string Palette{Common::MarkerDefaults::Palette};
    int32_t PipCount = -1;
    Int2Pair PipStride;

    // ContentError for a PipCount past the pip rows' limit.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
