#pragma once

// The settings every decoration shares (see DecorationComponent): where it
// goes (an anchor name of the host, a margin the host mirrors inward, and
// extra offsets chosen by flag conditions), how it blinks (a pattern of
// phases, 1 drawn and anything else hidden, each BlinkInterval world frames
// long, replaced by the first pattern whose condition holds), for whom it
// is drawn (the relations of the owner toward the viewer, 1 enemy, 2
// neutral, 4 ally) and whether only while the entity is selected.
//
//     Position: TopRight
//     Margin: 2, 2
//     OffsetsByCondition:
//         veteran: 0, 6
//     BlinkPattern: 1, 0
//     BlinkPatternsByCondition:
//         low-power: 1, 1, 0
//     BlinkInterval: 5
//
// The conditions are tried in the order the rules list them. A pattern
// with an interval below 1 is refused when the rules load.

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class DecorationComponentConfig : public ConditionalComponentConfig {
public:
    using OffsetTable = OrderedMap<std::shared_ptr<const FlagExpression>, Int2Pair>;
    using PatternTable = OrderedMap<std::shared_ptr<const FlagExpression>, std::vector<int32_t>>;

    std::string Position;
    OffsetTable OffsetsByCondition;
    std::vector<int32_t> BlinkPattern;
    PatternTable BlinkPatternsByCondition;
    int32_t ShownToRelations = 4;
    bool RequiresSelection = false;
    Int2Pair Margin;
    int32_t BlinkInterval = 5;

    // The names the offset conditions read, then those of the pattern
    // conditions, condition by condition; a name read by several
    // conditions is listed for each.
    std::vector<std::string> ReferencedFlagNames() const;

    // ContentError for a blink pattern with an interval below 1.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    DecorationComponentConfig();
};

} // namespace Veltor::Common
