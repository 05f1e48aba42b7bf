// Arbitrary text through the field value conversion: the first byte picks the
// value type (its top bit asks for a missing text instead), the rest is the
// text. Only the documented errors may come out (ContentError, FormatError,
// OverflowError). For the types whose text form is exact, whatever converts
// is formatted and converted again, and must come back equal.

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/FlagValueExpression.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Input/KeyChord.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/Decimal128.h"
#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int2Size.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/FlagSet64.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include "tests/TestSupport/TestStance.h"

#include "FuzzSupport.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;

using Veltor::Testing::Stance;

struct FuzzTag {};

using Veltor::Fuzzing::Check;

template <class T>
bool SameValue(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a)) return std::isnan(b);
    }
    return a == b;
}

// Chord equality needs a key, so an unbound chord would never equal itself.
template <>
bool SameValue(const KeyChord& a, const KeyChord& b) {
    return a.SameAs(b);
}

// What a conversion refuses text with: ContentError for a value that does
// not convert, FormatError and OverflowError from the number readers, the
// parser's ContentError for the text of a map.
using ConversionErrors =
    Fuzzing::AnyOf<Fuzzing::ErrorKinds<ContentError, FormatError, OverflowError>, Fuzzing::ConversionFaults>;

// Runs a conversion of outside text: true when it worked, false for a
// documented refusal.
template <class Step>
bool Read(Step&& step) {
    try {
        step();
        return true;
    } catch (const OverflowError&) {
        // Also what a full registry of flag names raises (63 names at most):
        // start it afresh so that later inputs still reach the conversion.
        FlagSet64<FuzzTag>::ResetRegistry();
        return false;
    } catch (const Error& error) {
        Fuzzing::Expect<ConversionErrors>(error);
        return false;
    }
}

template <class T, bool Exact = false>
void Convert(std::optional<std::string_view> text) {
    std::optional<T> value;
    if (!Read([&] { value = TypedObjectLoader::ParseFieldValueAs<T>("Fuzz", text); })) return;
    if constexpr (Exact) {
        std::string written = TypedObjectSaver::FormatValueAsText(*value);
        Check(SameValue(TypedObjectLoader::ParseFieldValueAs<T>("Fuzz", written), *value));
    }
}

// Maps read child entries, so their text is data-tree text.
template <class T>
void ConvertNode(std::optional<std::string_view> text) {
    std::vector<TextEntry> entries;
    if (!Read([&] { entries = ParseTextString(text.value_or(""), "fuzz", true); })) return;
    T value;
    const TextNode* node = entries.empty() ? nullptr : &entries[0].Node();
    Read([&] {
        if (node != nullptr)
            TypedObjectLoader::LoadFieldValue(&value, "Fuzz", FieldValueTypeOf<T>(), node, nullptr);
        else
            TypedObjectLoader::ParseFieldValueText(&value, "Fuzz", FieldValueTypeOf<T>(), text, nullptr);
    });
}

// Expressions: compiled through the shared cache (a text that is no
// expression is the converter's FormatError) and evaluated; the empty text
// is no expression at all. The cache is emptied after each input so that it
// does not grow with the run.
template <class E>
void ConvertExpression(std::optional<std::string_view> text,
                       KeyedMemoCache<std::string, std::shared_ptr<const E>>& cache) {
    struct Clear {
        KeyedMemoCache<std::string, std::shared_ptr<const E>>& Cache;
        ~Clear() { Cache.Clear(); }
    } clear{cache};
    std::shared_ptr<const E> expression;
    if (!Read([&] { expression = TypedObjectLoader::ParseFieldValueAs<std::shared_ptr<const E>>("Fuzz", text); }))
        return;
    if (expression == nullptr) return;
    FlagLevelTable levels;
    for (const std::string& name : expression->FlagNames()) levels.Add(name, static_cast<int32_t>(name.size()));
    (void)expression->Evaluate(levels);
}

void ConvertFlagExpression(std::optional<std::string_view> text) { ConvertExpression(text, FlagExpressionCache()); }
void ConvertFlagValueExpression(std::optional<std::string_view> text) {
    ConvertExpression(text, FlagValueExpressionCache());
}

using Converter = void (*)(std::optional<std::string_view>);

const Converter converters[] = {
    &Convert<bool, true>,
    &Convert<int8_t, true>,
    &Convert<uint8_t, true>,
    &Convert<int16_t, true>,
    &Convert<uint16_t, true>,
    &Convert<int32_t, true>,
    &Convert<uint32_t, true>,
    &Convert<int64_t, true>,
    &Convert<uint64_t, true>,
    &Convert<float, true>,
    &Convert<double, true>,
    &Convert<std::string, true>,
    &Convert<Stance, true>,
    &Convert<ArgbColor, true>,
    &Convert<WorldLength, true>,
    &Convert<Int3Offset, true>,
    &Convert<std::vector<Int3Offset>>,
    &Convert<Int3Position, true>,
    &Convert<TurnAngle, true>,
    &Convert<IntRotation, true>,
    &Convert<PackedCell, true>,
    &Convert<std::vector<PackedCell>>,
    &Convert<CellOffset, true>,
    &Convert<std::vector<CellOffset>, true>,
    &Convert<Int2Pair, true>,
    &Convert<std::vector<Int2Pair>, true>,
    &Convert<Int2Size, true>,
    &Convert<Float2Vector>,
    &Convert<Float3Vector>,
    &Convert<IntRect, true>,
    &Convert<std::chrono::sys_seconds, true>,
    &Convert<std::vector<int32_t>, true>,
    &Convert<std::vector<std::string>>,
    &Convert<std::vector<bool>, true>,
    &Convert<std::vector<std::vector<WorldLength>>>,
    &Convert<std::set<int64_t>, true>,
    &Convert<std::optional<int32_t>, true>,
    &Convert<std::optional<std::vector<Stance>>>,
    &Convert<FlagSet64<FuzzTag>>,
    &ConvertNode<OrderedMap<std::string, int32_t>>,
    &ConvertNode<OrderedMap<Stance, std::vector<PackedCell>>>,
    &Convert<KeyChord, true>,
    &Convert<Decimal128, true>,
    &ConvertFlagExpression,
    &ConvertFlagValueExpression,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    constexpr std::size_t count = sizeof(converters) / sizeof(converters[0]);
    Converter convert = converters[(data[0] & 0x7F) % count];
    std::optional<std::string_view> text;
    if ((data[0] & 0x80) == 0) text = std::string_view(reinterpret_cast<const char*>(data + 1), size - 1);
    convert(text);
    return 0;
}
