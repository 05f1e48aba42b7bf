/*
 * Runs the list helpers that scripts call on arrays and tables. Missing input is refused first,
 * then the script function, where there is one, is held for the length of the call, and results go
 * into a fresh Lua table or vector, never into the input. Table results are built through Append,
 * which numbers them from 1 without gaps, while FirstN and Shuffle return vectors and do no nil
 * filtering of their own. The random helpers draw from the world's shared random, so whether a
 * draw happens at all matters to the rest of the match. StaticType binds the methods and their
 * documentation to the names scripts see.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptUtilityGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Scripting/ScriptFunction.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace Veltor::Common {
namespace {

// Returns a reference into the caller's optional, not a copy, so it is valid only as long as the
// argument it was given. The methods call it before they hold a function or create a table, so a
// missing array fails with nothing to undo.
const std::vector<ScriptValue>& RequireUtilityArray(const ScriptUtilityGlobals::Values& array) {
    if (!array) throw NullReferenceError("The array is missing.");
    return *array;
}

// The function held for one member call and let go of when it returns.
class HeldUtilityFunction {
public:
    // Takes a reference of its own, which the destructor disposes of on every way out, an error
    // thrown by the script function included. Copying is deleted because two holders would dispose
    // of the same reference.
    explicit HeldUtilityFunction(const ScriptValue& function) : function_(ScriptFunction::CopyReference(function)) {}
    ~HeldUtilityFunction() { function_.Dispose(); }
    HeldUtilityFunction(const HeldUtilityFunction&) = delete;
    HeldUtilityFunction& operator=(const HeldUtilityFunction&) = delete;

    // Whether the call with the element answered; `truth` is its first
    // value's truth. The results are released before this returns.
    bool Answers(const ScriptValue& element, bool& truth) const {
        // The span covers the one element in place, so the call gets a single argument without a
        // temporary vector.
        const std::vector<ScriptValue> results = function_.Call(std::span<const ScriptValue>(&element, 1));
        if (results.empty()) {
            truth = false;
            return false;
        }
        const ScriptValue& first = results.front();
        // Lua's own rule of truth: nil and false are false, everything else is true. A function
        // answering 0 or an empty string therefore counts as true. AsBoolean is reached only for a
        // value that is a Boolean.
        truth = !first.IsNil() && (first.Kind() != ScriptValueKind::Boolean || first.AsBoolean());
        return true;
    }
    // Lent to code that takes the function itself, as Where does; the holder has to outlive that
    // use.
    const ScriptFunction& Function() const noexcept { return function_; }
    bool Holds(const ScriptValue& element) const {
        bool truth = false;
        // No result at all counts as false, the same as an explicit nil or false.
        return Answers(element, truth) && truth;
    }

private:
    ScriptFunction function_;
};

// The length of a sequence table: its first index holding nil, less one.
int32_t UtilityTableLength(LuaRuntime& runtime, const ScriptValue& table) {
    // Counts up from 1 and stops at the first gap: a table holding the keys 1, 2 and 4 has length
    // 2, and key 4 is not seen. The cost grows with the length, so callers measure once and keep
    // the number.
    int32_t length = 0;
    while (!runtime.RawGet(table, ScriptValue::Integer(length + 1)).IsNil()) ++length;
    return length;
}

} // namespace

ScriptUtilityGlobals::ScriptUtilityGlobals(ScriptContext& context) : ScriptGlobalTable(context) {}

std::unique_ptr<ScriptUtilityGlobals> ScriptUtilityGlobals::Make(ScriptContext& context) {
    return std::make_unique<ScriptUtilityGlobals>(context);
}

ScriptValue ScriptUtilityGlobals::NewTable() const { return Context().Runtime()->CreateTable(); }

// The length must start at 0 for a new table and be passed to each append in turn. Since a nil
// does not advance it, later values close the gap: appending a, nil, b gives [1] = a and [2] = b.
// A stored nil would instead end the sequence early for whoever reads the table.
void ScriptUtilityGlobals::Append(LuaRuntime& runtime, const ScriptValue& table, int32_t& length,
                                  const ScriptValue& value) {
    if (value.IsNil()) return;
    runtime.RawSet(table, ScriptValue::Integer(length + 1), value);
    ++length;
}

void ScriptUtilityGlobals::ForEach(const Values& array, const ScriptValue& function) {
    const std::vector<ScriptValue>& elements = RequireUtilityArray(array);
    const HeldUtilityFunction held(function);
    // The answers are thrown away, so the function cannot stop the loop by returning something;
    // only an error ends it early.
    bool ignored = false;
    for (const ScriptValue& element : elements) (void)held.Answers(element, ignored);
}

// An empty array gives false, and the function is not called. Elements after the first match are
// not visited either, which a function with side effects will notice.
bool ScriptUtilityGlobals::AnyMatch(const Values& array, const ScriptValue& function) {
    const std::vector<ScriptValue>& elements = RequireUtilityArray(array);
    const HeldUtilityFunction held(function);
    for (const ScriptValue& element : elements)
        if (held.Holds(element)) return true;
    return false;
}

// An empty array gives true, the counterpart of AnyMatch giving false for it.
bool ScriptUtilityGlobals::AllMatch(const Values& array, const ScriptValue& function) {
    const std::vector<ScriptValue>& elements = RequireUtilityArray(array);
    const HeldUtilityFunction held(function);
    for (const ScriptValue& element : elements)
        if (!held.Holds(element)) return false;
    return true;
}

ScriptValue ScriptUtilityGlobals::Where(const Values& array, const ScriptValue& function) {
    const std::vector<ScriptValue>& elements = RequireUtilityArray(array);
    // Declared before the loop because the filter works through a pointer to the held function; it
    // must stay alive until the last element has been taken.
    const HeldUtilityFunction held(function);
    LuaRuntime& runtime = *Context().Runtime();
    ScriptValue kept = NewTable();
    int32_t length = 0;
    // The kept elements are renumbered: when the second and fourth of four pass, they land at 1
    // and 2. A nil element is left out even if the function answers true for it.
    for (const ScriptValue& element : FilteredByScript(elements, &held.Function()))
        Append(runtime, kept, length, element);
    return kept;
}

std::vector<ScriptValue> ScriptUtilityGlobals::FirstN(int32_t count, const Values& array) {
    const std::vector<ScriptValue>& elements = RequireUtilityArray(array);
    // The sign is tested before the cast, since a negative count turned into an unsigned size
    // would become huge and select the whole array. With three elements, a count of 5 gives all
    // three, 2 gives the first two, and 0 or -1 gives none.
    const std::size_t n = count > 0 ? std::min(elements.size(), static_cast<std::size_t>(count)) : 0;
    return std::vector<ScriptValue>(elements.begin(), elements.begin() + static_cast<std::ptrdiff_t>(n));
}

// Works on the Lua table itself rather than on a converted array, because a start below 1 can
// reach keys that are not part of the sequence. The copy is numbered from 1 whatever the start
// was.
ScriptValue ScriptUtilityGlobals::FromIndex(const ScriptValue& table, int32_t start) {
    if (table.IsNil()) throw NullReferenceError("The table is missing.");
    if (table.Kind() != ScriptValueKind::Table) throw InvalidCastError("FromIndex takes a table.");
    LuaRuntime& runtime = *Context().Runtime();
    const int32_t length = UtilityTableLength(runtime, table);
    ScriptValue copy = NewTable();
    int32_t copied = 0;
    // Below index 1 only the whole-number keys the table holds are visited,
    // in ascending order as the entries come: a start far below 1 would
    // otherwise walk up to two billion empty indexes.
    if (start < 1) {
        for (const auto& [key, element] : runtime.Entries(table)) {
            // String keys and fractional ones such as 0.5 are no positions and are passed over.
            if (key.Kind() != ScriptValueKind::Number || !key.IsInteger()) continue;
            // Keys from 1 up are left to the loop below, otherwise they would be copied twice.
            // With start -1 and the keys -1, 0, 1 and 2 set, this pass copies -1 and 0 to 1 and 2,
            // and the loop below adds the other two at 3 and 4.
            if (key.AsNumber() >= start && key.AsNumber() < 1 && !element.IsNil())
                Append(runtime, copy, copied, element);
        }
    }
    // The 64-bit counter can step past the largest 32-bit length without overflowing. With length
    // 5, a start of 3 copies indexes 3 to 5 into 1 to 3, and a start of 6 copies nothing.
    for (int64_t i = std::max<int64_t>(start, 1); i <= length; ++i) {
        ScriptValue element = runtime.RawGet(table, ScriptValue::Integer(i));
        Append(runtime, copy, copied, element);
    }
    return copy;
}

// Both arrays are checked before the table is created. One running length spans both loops, so the
// second array continues where the first ended; nil elements are skipped, which can make the
// result shorter than the two sizes added.
ScriptValue ScriptUtilityGlobals::Concat(const Values& first, const Values& second) {
    const std::vector<ScriptValue>& a = RequireUtilityArray(first);
    const std::vector<ScriptValue>& b = RequireUtilityArray(second);
    LuaRuntime& runtime = *Context().Runtime();
    ScriptValue joined = NewTable();
    int32_t length = 0;
    for (const ScriptValue& element : a) Append(runtime, joined, length, element);
    for (const ScriptValue& element : b) Append(runtime, joined, length, element);
    return joined;
}

ScriptValue ScriptUtilityGlobals::RandomElement(const Values& array) {
    const std::vector<ScriptValue>& elements = RequireUtilityArray(array);
    // Tested before the draw, so a call on an empty array leaves the shared random where it was.
    if (elements.empty()) throw ScriptError("RandomElement needs an array with at least one element.");
    // The qualified name is needed: inside the class, the plain one would find this method instead
    // of the free function.
    ScriptValue chosen = Veltor::RandomElement(elements, Context().World().SharedRandom());
    if (chosen.IsNil()) throw ScriptError("RandomElement chose a nil element.");
    return chosen;
}

std::vector<ScriptValue> ScriptUtilityGlobals::Shuffle(const Values& array) {
    std::vector<ScriptValue> shuffled;
    // The check returns a reference to the caller's array rather than a temporary, so the sequence
    // stays valid throughout the loop. Each element is taken by value and can then be moved into
    // the result.
    for (ScriptValue element : ShuffleSequence(RequireUtilityArray(array), Context().World().SharedRandom()))
        shuffled.push_back(std::move(element));
    return shuffled;
}

std::vector<PackedCell> ScriptUtilityGlobals::FilterByFlag(const std::optional<std::vector<PackedCell>>& cells,
                                                           bool flag) {
    // Has its own check because RequireUtilityArray takes arrays of script values, not of cells.
    if (!cells) throw NullReferenceError("The array is missing.");
    return CellsWithNeighbours(*cells, flag);
}

int32_t ScriptUtilityGlobals::RandomInteger(int32_t low, int32_t high) {
    // This case consumes no random number, while a range of one does: (3, 3) returns 3 without a
    // draw, and (3, 4) also returns 3 but draws. Peers must agree on the bounds, or their shared
    // random would part.
    if (high <= low) return low;
    return Context().World().SharedRandom().Next(low, high);
}

std::string ScriptUtilityGlobals::FormatTicks(int32_t ticks, bool padLeadingMinutes) {
    // A fixed 40 ms per tick, whatever the match's speed.
    const int32_t milliseconds = ticks * 40;
    // The division is done in floating point so that the fraction survives to be rounded up: 30
    // ticks are 1200 ms, 1.2 s, shown as 2 seconds, while 25 ticks are exactly 1000 ms and stay at
    // 1.
    const float seconds = std::ceil(static_cast<float>(milliseconds) / 1000.0f);
    return FormatClockText(SaturatingCast<int32_t>(seconds), padLeadingMinutes);
}

// The description is built on the first call and the same one is returned afterwards. The text
// markers refer to methods and parameters by strings such as "Where.array", so renaming a method
// or a Param below means changing its markers too.
const TypeInfo& ScriptUtilityGlobals::StaticType() {
    using T = ScriptUtilityGlobals;
    // Shared by the four methods that take an array and then a function.
    const auto arrayAndFunction = {Param("array"), Param("function")};
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ScriptUtilityGlobals")
            .Base<ScriptGlobalTable>()
            // Lists a script passes or gets, which an optional or a nested list hides.
            .Marker(ScriptParameterTextMarker("any[]", "ForEach.array"))
            .Marker(ScriptParameterTextMarker("any[]", "AnyMatch.array"))
            .Marker(ScriptParameterTextMarker("any[]", "AllMatch.array"))
            .Marker(ScriptParameterTextMarker("any[]", "Where.array"))
            .Marker(ScriptParameterTextMarker("any[]", "FirstN.array"))
            .Marker(ScriptParameterTextMarker("any[]", "RandomElement.array"))
            .Marker(ScriptParameterTextMarker("any[]", "Shuffle.array"))
            .Marker(ScriptParameterTextMarker("any[]", "Concat.first"))
            .Marker(ScriptParameterTextMarker("any[]", "Concat.second"))
            .Marker(ScriptParameterTextMarker("cell[]", "FilterByFlag.cells"))
            .Marker(FieldDocumentationText{"ForEach", "Calls the function with each element of the array, in order."})
            .Marker(
                FieldDocumentationText{"AnyMatch", "Whether the function answers true for some element of the array."})
            .Marker(
                FieldDocumentationText{"AllMatch", "Whether the function answers true for every element of the array."})
            .Marker(FieldDocumentationText{"Where", "The elements of the array for which the function answers true."})
            .Marker(FieldDocumentationText{"FirstN", "The first count elements of the array."})
            .Marker(FieldDocumentationText{"FromIndex",
                                           "The elements of the table from the 1-based start index to its end."})
            .Marker(
                FieldDocumentationText{"Concat", "The elements of the first array followed by those of the second."})
            .Marker(FieldDocumentationText{"RandomElement",
                                           "An element of the array, drawn from the match's shared random numbers."})
            .Marker(FieldDocumentationText{
                "Shuffle", "The elements of the array in an order drawn from the match's shared random numbers."})
            .Marker(FieldDocumentationText{
                "FilterByFlag",
                "The cells with their neighbours, the diagonal ones too when the flag is set, each once."})
            .Marker(FieldDocumentationText{
                "RandomInteger",
                "A number from low up to high - 1, drawn from the match's shared random numbers; low when high is not above it."})
            .Marker(FieldDocumentationText{"FormatTicks", "The clock text of the ticks, in minutes and seconds."})
            .Marker(ScriptGlobalNameMarker{"Utils"})
            .PublicConstructor(&T::Make)
            .Method("ForEach", &T::ForEach, arrayAndFunction)
            .Method("AnyMatch", &T::AnyMatch, arrayAndFunction)
            .Method("AllMatch", &T::AllMatch, arrayAndFunction)
            .Method("Where", &T::Where, arrayAndFunction)
            .Method("FirstN", &T::FirstN, {Param("count"), Param("array")})
            .Method("FromIndex", &T::FromIndex, {Param("table"), Param("start")})
            .Method("Concat", &T::Concat, {Param("first"), Param("second")})
            .Method("RandomElement", &T::RandomElement, {Param("array")})
            .Method("Shuffle", &T::Shuffle, {Param("array")})
            .Method("FilterByFlag", &T::FilterByFlag, {Param("cells"), Param("flag")})
            .Method("RandomInteger", &T::RandomInteger, {Param("low"), Param("high")})
            .Method("FormatTicks", &T::FormatTicks, {Param("ticks"), Param("padLeadingMinutes", true)});
    return info;
}

} // namespace Veltor::Common
