#pragma once

// The program's three migration paths, each chained to the next: the first
// tag's path of 24 slots, the second's of 11 and the third's of 13, so that
// the first tag with chaining runs every rule from the oldest form up to the
// current one. Each slot names the rule class that stands in it; a slot is
// filled with a new object of its class, made once, and that object is
// reused by every run in the process. A slot whose class the creator does
// not know as a creatable rule stays out of its path.
//
// The rules without fields and the rules whose only field is a list of
// texts stand in the slots of their kind in the order their classes are
// listed here; the rules with other state each have their own slot.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Veltor {
class ObjectCreator;
}

namespace Veltor::Common {

struct MigrationPath;

class MigrationPathTable {
public:
    static constexpr std::string_view FirstTag = "rules-1";
    static constexpr std::string_view SecondTag = "rules-2";
    static constexpr std::string_view ThirdTag = "rules-3";
    static constexpr std::array<int32_t, 3> PathSizes = {24, 11, 13};

    enum class SlotKind { FieldLess, List, Own };
    struct Slot {
        SlotKind Kind;
        std::string_view ClassName;
    };

    // The slots of the path at 0, 1 or 2, in order.
    static std::span<const Slot> Slots(std::size_t path);

    // The three paths, their rules made through the creator.
    static std::vector<MigrationPath> Build(const ObjectCreator& creator);
    // Registers the three paths in MigrationRuleRegistry::Shared() once for
    // the process; true for the call that did. A call that raised leaves
    // the registry as it was, and the next one tries again.
    static bool FillShared(const ObjectCreator& creator);
    // Empties MigrationRuleRegistry::Shared() and lets the next FillShared
    // fill it again, as at the start of the process (tests).
    static void ResetSharedForTesting();
};

} // namespace Veltor::Common
