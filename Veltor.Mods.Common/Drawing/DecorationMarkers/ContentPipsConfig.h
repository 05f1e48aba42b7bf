#pragma once

// A row of PipCount pips showing what the entity itself holds (see
// ContentPips): filled kind after kind in the store's order, each kind in
// the sequence SequencesByKind maps it to (FullSequence when it has no
// entry); PipStride steps from pip to pip, (0, 0) the pip's width.
//
//     ContentPips:
//         PipCount: 7
//         SequencesByKind:
//             ore: pip-yellow
//             gems: pip-red

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/MarkerDefaults.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class ContentPipsConfig final : public DecorationComponentConfig {
public:
    std::string Image{MarkerDefaults::PipImage};
    std::string EmptySequence{MarkerDefaults::EmptyPipSequence};
    std::string FullSequence{MarkerDefaults::FullPipSequence};
    OrderedMap<std::string, std::string> SequencesByKind;
    std::string Palette{MarkerDefaults::Palette};
    int32_t PipCount = 0;
    Int2Pair PipStride;

    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
