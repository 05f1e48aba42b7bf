#pragma once

// The global table of list helpers for map scripts: calls of a script
// function over an array, filters, slices and joins, random choices drawn
// from the world's shared random (so every peer makes the same one), and
// the clock text of a number of ticks. Game thread only.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Scripting/ScriptValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

class ScriptUtilityGlobals final : public ScriptGlobalTable {
public:
    using Values = std::optional<std::vector<ScriptValue>>;

    explicit ScriptUtilityGlobals(ScriptContext& context);
    static std::unique_ptr<ScriptUtilityGlobals> Make(ScriptContext& context);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The function is called with each element in order; its errors
    // propagate. NullReferenceError for a missing array or function.
    void ForEach(const Values& array, const ScriptValue& function);
    // True at the first element the function answers with a true value.
    bool AnyMatch(const Values& array, const ScriptValue& function);
    // False at the first element the function answers with nothing or a
    // value that is not true.
    bool AllMatch(const Values& array, const ScriptValue& function);
    ScriptValue Where(const Values& array, const ScriptValue& function);
    std::vector<ScriptValue> FirstN(int32_t count, const Values& array);
    // The elements from the 1-based start index through the table's length.
    ScriptValue FromIndex(const ScriptValue& table, int32_t start);
    ScriptValue Concat(const Values& first, const Values& second);
    // ScriptError for an empty array or a nil choice.
    ScriptValue RandomElement(const Values& array);
    std::vector<ScriptValue> Shuffle(const Values& array);
    // The cells with their neighbours (the diagonal ones too when the flag
    // is set), each once.
    std::vector<PackedCell> FilterByFlag(const std::optional<std::vector<PackedCell>>& cells, bool flag);
    // low when high <= low (no draw); otherwise a draw in low .. high - 1.
    int32_t RandomInteger(int32_t low, int32_t high);
    // The clock text of the ticks at 40 ms each, seconds rounded up.
    std::string FormatTicks(int32_t ticks, bool padLeadingMinutes);

private:
    ScriptValue NewTable() const;
    // Sets table[length + 1] and counts it; a nil value is left out. The
    // builders keep the length, so each append takes the same time.
    static void Append(LuaRuntime& runtime, const ScriptValue& table, int32_t& length, const ScriptValue& value);
};

} // namespace Veltor::Common
