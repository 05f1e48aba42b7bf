/*
 * Turns the text or child entries of a data-tree node into typed field values. Two tables are
 * filled with row functions, one keyed by exact type and one by value kind, while enums, lists and
 * the remaining own conversions have entry points of their own. The set, map and list parsers
 * build a fresh value and call back into TypedObjectLoader for each element. Bad input ends in one
 * of two ways: ReportInvalid lets the installed handler supply the value, or an error naming the
 * field is thrown. Which of the two applies differs from row to row and is part of each row's
 * behaviour.
 */
#include "Veltor.Game/DataTree/FieldValueParsers.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/FlagValueExpression.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyChord.h"
#include "Veltor.Game/Input/KeyChordRef.h"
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
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Text/EnumText.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <any>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor {

namespace {

using Request = FieldParseRequest;
using NumberResult = InvariantText::NumberResult;

// The cast is unchecked: value must point to a T exactly, which holds as long as each row is
// registered under the type it stores.
template <class T>
void Store(void* value, T result) {
    *static_cast<T*>(value) = std::move(result);
}

// Needs a present text, so callers test r.Text first. With keepEmpty the text "1,,2" gives three
// pieces, without it two.
std::vector<std::string_view> Pieces(const Request& r, bool keepEmpty) {
    return InvariantText::SplitAtCommas(*r.Text, keepEmpty);
}

// An integer that must be good: a FormatError for bad text and an
// OverflowError for a value out of range, naming the field.
template <class I>
I Strict(const Request& r, std::string_view piece, std::string_view typeName) {
    // Reading "300" as a Byte throws OverflowError, and "abc" throws FormatError. Nothing has been
    // stored at that point, so the field keeps its old value.
    I value{};
    switch (InvariantText::ParseInteger(piece, value)) {
    case NumberResult::Ok: return value;
    case NumberResult::OutOfRange:
        throw OverflowError(fmt::format("Field '{}': '{}' is out of the range of {}.", r.Name, piece, typeName));
    case NumberResult::BadFormat: break;
    }
    throw FormatError(fmt::format("Field '{}': '{}' is not a valid {}.", r.Name, piece, typeName));
}

int32_t StrictInt32(const Request& r, std::string_view piece) { return Strict<int32_t>(r, piece, "Int32"); }

// The count is taken after empty pieces are dropped, so "5,," is reported as having 1 part.
[[noreturn]] void ThrowTooFewPieces(const Request& r, std::size_t count, std::size_t needed) {
    throw IndexOutOfRangeError(fmt::format("Field '{}': '{}' has {} comma-separated parts, {} needed for {}.", r.Name,
                                           *r.Text, count, needed, r.Type.Name));
}

// The text without its % signs, and whether it had one (checked before
// they are removed).
std::string WithoutPercent(std::string_view text, bool& percent) {
    // The sign may stand anywhere and more than once: "5%0%" gives "50" with percent set to true.
    percent = text.find('%') != std::string_view::npos;
    std::string stripped;
    stripped.reserve(text.size());
    for (char c : text)
        if (c != '%') stripped += c;
    return stripped;
}

// The float row: every % removed, then float syntax; with a % anywhere the
// number is scaled by the single-precision 0.01.
bool TryParsePercentFloat(std::string_view text, float& value) {
    bool percent = false;
    // WithoutPercent runs before the parse, so percent is already set when the next line tests it.
    // The temporary string lives until the whole condition is evaluated, which keeps the text
    // being parsed valid.
    if (!InvariantText::TryParseFloat(WithoutPercent(text, percent), value)) return false;
    if (percent) value *= 0.01f;
    return true;
}

// The decimal row: as the float row, with the exact factor 0.01 (1 with
// scale 2) for a percentage.
bool TryParsePercentDecimal(std::string_view text, Decimal128& value) {
    bool percent = false;
    if (!Decimal128::TryParse(WithoutPercent(text, percent), value)) return false;
    // Dividing by a power of ten stays in decimal, so "12.5%" becomes exactly 0.125, where the
    // float row would round.
    if (percent) value = value.DividedByPowerOfTen(2);
    return true;
}

// Converts into a fresh value of the request's type, then moves it into
// place, so that a failure halfway leaves the target untouched.
template <class Fill>
void BuildThenStore(const Request& r, void* value, Fill&& fill) {
    // If fill throws, the box is destroyed on the way out and TakeFromBox is never reached.
    std::any box = r.Type.NewBox();
    fill(r.Type.BoxAddress(box));
    r.Type.TakeFromBox(value, box);
}

// Rows of TypeParsers.

template <class I>
void ParseIntegerRow(const Request& r, void* value) {
    // Bad format and out of range are treated alike here: "40000" for an int16_t goes to the
    // handler, whereas Strict would throw OverflowError.
    I parsed{};
    if (r.Text && InvariantText::ParseInteger(*r.Text, parsed) == NumberResult::Ok) return Store(value, parsed);
    FieldValueParsers::ReportInvalid(r, value);
}

// "0.25" and "25%" give the same value up to float rounding.
void ParseFloatRow(const Request& r, void* value) {
    float parsed = 0;
    if (r.Text && TryParsePercentFloat(*r.Text, parsed)) return Store(value, parsed);
    FieldValueParsers::ReportInvalid(r, value);
}

void ParseDecimalRow(const Request& r, void* value) {
    Decimal128 parsed;
    if (r.Text && TryParsePercentDecimal(*r.Text, parsed)) return Store(value, parsed);
    FieldValueParsers::ReportInvalid(r, value);
}

// Absent text is stored as an empty string and never reported, so this row cannot tell a missing
// value from an empty one.
void ParseStringRow(const Request& r, void* value) { Store(value, std::string(r.Text.value_or(""))); }

void ParseBoolRow(const Request& r, void* value) {
    // Absent text throws here, while the number rows pass it to the handler.
    if (!r.Text) throw NullReferenceError(fmt::format("Field '{}' has no value to read as a Boolean.", r.Name));
    // Only the two words count, in any letter case: "TRUE" is true, but "1" or "yes" goes to the
    // handler.
    std::string normalised = AsciiLowerCase(*r.Text);
    if (normalised == "true") return Store(value, true);
    if (normalised == "false") return Store(value, false);
    FieldValueParsers::ReportInvalid(r, value);
}

void ParseArgbColorRow(const Request& r, void* value) {
    ArgbColor colour;
    if (r.Text && ArgbColor::TryParse(*r.Text, colour)) return Store(value, colour);
    FieldValueParsers::ReportInvalid(r, value);
}

void ParseKeyChordRow(const Request& r, void* value) {
    KeyChord chord;
    if (r.Text && KeyChord::TryParse(*r.Text, chord)) return Store(value, chord);
    FieldValueParsers::ReportInvalid(r, value);
}

// A binding name of the loaded content's key bindings, or a chord written
// in its place; there is nothing to hand to the handler. Without loaded
// bindings a written chord still stands for itself: content whose windows
// name fixed keys (Escape on a back button) needs no binding table.
void ParseKeyChordRefRow(const Request& r, void* value) {
    if (!r.Text) throw NullReferenceError(fmt::format("Field '{}' names no key binding.", r.Name));
    // Holding the shared pointer keeps this binding table alive until the lookup below is done.
    std::shared_ptr<const KeyBindingLookup> bindings = KeyBindingLookup::Current();
    KeyChord literal;
    // A chord is tried only when no bindings are loaded; otherwise the text always goes to the
    // table. The lambda holds its own copy of the chord, so the reference gives the same chord for
    // good.
    if (bindings == nullptr && KeyChord::TryParse(*r.Text, literal))
        return Store(value, KeyChordRef([literal] { return literal; }));
    if (bindings == nullptr)
        throw NullReferenceError(
            fmt::format("Field '{}': no key bindings are loaded to look '{}' up in.", r.Name, *r.Text));
    Store(value, bindings->Get(*r.Text));
}

// One shared expression per text. A text that does not compile is a
// FormatError naming the field. The empty text is what the saver writes for
// no expression, and reads back as none.
template <class E>
void ParseExpressionRow(const Request& r, void* value, KeyedMemoCache<std::string, std::shared_ptr<const E>>& cache) {
    // Absent and empty text differ: absent text goes to the handler, empty text stores a null
    // expression. Users of the field must therefore expect null.
    if (!r.Text) return FieldValueParsers::ReportInvalid(r, value);
    if (r.Text->empty()) return Store(value, std::shared_ptr<const E>());
    std::shared_ptr<const E> expression;
    try {
        expression = cache.Get(*r.Text);
    } catch (const FormatError& e) {
        // The cache knows only the text, so the field's name is added here. Errors of other types
        // pass through unchanged.
        throw FormatError(fmt::format("Field '{}': {}", r.Name, e.what()));
    }
    Store(value, std::move(expression));
}

void ParseFlagExpressionRow(const Request& r, void* value) {
    ParseExpressionRow<FlagExpression>(r, value, FlagExpressionCache());
}

void ParseFlagValueExpressionRow(const Request& r, void* value) {
    ParseExpressionRow<FlagValueExpression>(r, value, FlagValueExpressionCache());
}

void ParseWorldLengthRow(const Request& r, void* value) {
    WorldLength length;
    if (r.Text && WorldLength::TryParse(*r.Text, length)) return Store(value, length);
    FieldValueParsers::ReportInvalid(r, value);
}

// Three lengths (cells c units, or units) from pieces[at..at+2].
template <class T>
bool TryParseLengthTriple(const std::vector<std::string_view>& pieces, std::size_t at, T& result) {
    // The caller makes sure that at + 2 is a valid index. The result is assigned only after all
    // three lengths parse, so a failure leaves it alone.
    WorldLength x, y, z;
    if (!WorldLength::TryParse(pieces[at], x) || !WorldLength::TryParse(pieces[at + 1], y) ||
        !WorldLength::TryParse(pieces[at + 2], z))
        return false;
    result = T(x.Length, y.Length, z.Length);
    return true;
}

template <class T>
void ParseLengthTripleRow(const Request& r, void* value) {
    if (r.Text) {
        // Empty pieces are kept so that they count: "1,,2,3" has four pieces and goes to the
        // handler instead of being read as 1, 2, 3.
        auto pieces = Pieces(r, true);
        T result;
        if (pieces.size() == 3 && TryParseLengthTriple(pieces, 0, result)) return Store(value, result);
    }
    FieldValueParsers::ReportInvalid(r, value);
}

void ParseInt3OffsetArrayRow(const Request& r, void* value) {
    if (!r.Text) return FieldValueParsers::ReportInvalid(r, value);
    auto pieces = Pieces(r, true);
    // Six pieces make two offsets; seven cannot be divided into triples, so the whole text goes to
    // the handler.
    if (pieces.size() % 3 != 0) return FieldValueParsers::ReportInvalid(r, value);
    std::vector<Int3Offset> result(pieces.size() / 3);
    // A bad triple only resets its own element. The others keep their positions, so indexes still
    // match the text.
    for (std::size_t k = 0; k < result.size(); ++k)
        if (!TryParseLengthTriple(pieces, 3 * k, result[k])) result[k] = Int3Offset();
    Store(value, std::move(result));
}

void ParseTurnAngleRow(const Request& r, void* value) {
    int32_t angle = 0;
    if (r.Text && InvariantText::ParseInteger(*r.Text, angle) == NumberResult::Ok)
        return Store(value, TurnAngle(angle));
    FieldValueParsers::ReportInvalid(r, value);
}

// Needs exactly three int32 pieces. Nothing is stored until all three parse, so one bad angle
// sends the whole text to the handler.
void ParseIntRotationRow(const Request& r, void* value) {
    if (r.Text) {
        auto pieces = Pieces(r, true);
        int32_t angles[3] = {0, 0, 0};
        if (pieces.size() == 3 && InvariantText::ParseInteger(pieces[0], angles[0]) == NumberResult::Ok &&
            InvariantText::ParseInteger(pieces[1], angles[1]) == NumberResult::Ok &&
            InvariantText::ParseInteger(pieces[2], angles[2]) == NumberResult::Ok)
            return Store(value, IntRotation(TurnAngle(angles[0]), TurnAngle(angles[1]), TurnAngle(angles[2])));
    }
    FieldValueParsers::ReportInvalid(r, value);
}

void ParsePackedCellRow(const Request& r, void* value) {
    if (!r.Text) return FieldValueParsers::ReportInvalid(r, value);
    // Empty pieces are dropped, so "3,,4" reads as x 3 and y 4. Fewer than two pieces throws
    // instead of asking the handler.
    auto pieces = Pieces(r, false);
    if (pieces.size() < 2) ThrowTooFewPieces(r, pieces.size(), 2);
    // The coordinates are made unsigned before packing, so the shifts below are well defined for
    // negative numbers too.
    uint32_t x = static_cast<uint32_t>(StrictInt32(r, pieces[0]));
    uint32_t y = static_cast<uint32_t>(StrictInt32(r, pieces[1]));
    // A layer is read only when there are exactly three pieces, otherwise it is 0. It must fit a
    // byte, so 256 throws OverflowError.
    uint32_t layer = pieces.size() == 3 ? Strict<uint8_t>(r, pieces[2], "Byte") : 0;
    // Packs x into bits 20 to 31, y into bits 8 to 19 and the layer into bits 0 to 7: "3,4,1"
    // gives 0x300401. The mask stops a large y from spilling into x. Each coordinate keeps only
    // its low 12 bits, so 4096 packs as 0.
    Store(value, PackedCell(static_cast<int32_t>((x << 20) | ((y << 8) & 0xFFFFFu) | layer)));
}

// Pairs of int32 from a comma list that keeps its empty pieces; a pair that
// does not parse gives the zero element and the others go on.
template <class T, class Make>
void ParseLenientPairArray(const Request& r, void* value, Make make) {
    if (!r.Text) return FieldValueParsers::ReportInvalid(r, value);
    auto pieces = Pieces(r, true);
    if (pieces.size() % 2 != 0) return FieldValueParsers::ReportInvalid(r, value);
    // The elements start as default values, and a pair that fails to parse simply leaves its
    // element that way: "1,2,x,4" gives (1, 2) and a default element.
    std::vector<T> result(pieces.size() / 2);
    for (std::size_t k = 0; k < result.size(); ++k) {
        int32_t x = 0, y = 0;
        if (InvariantText::TryParseInt32(pieces[2 * k], x) && InvariantText::TryParseInt32(pieces[2 * k + 1], y))
            result[k] = make(x, y);
    }
    Store(value, std::move(result));
}

// Cells in a list are pairs without a layer, so "1,2,3,4" is two cells; a third number starts the
// next cell.
void ParsePackedCellArrayRow(const Request& r, void* value) {
    ParseLenientPairArray<PackedCell>(r, value, [](int32_t x, int32_t y) { return PackedCell(x, y); });
}

// More lenient than the row for a single CellOffset, which throws on a bad integer.
void ParseCellOffsetArrayRow(const Request& r, void* value) {
    ParseLenientPairArray<CellOffset>(r, value, [](int32_t x, int32_t y) { return CellOffset(x, y); });
}

// T from the first N pieces of a comma list without empty pieces, each a
// strict int32; further pieces are ignored.
template <class T, std::size_t N>
void ParseLeadingIntegersRow(const Request& r, void* value) {
    if (!r.Text) return FieldValueParsers::ReportInvalid(r, value);
    // For N = 2, "1,,2" reads as 1 and 2, "1,2,9" ignores the 9, and "1" throws
    // IndexOutOfRangeError.
    auto pieces = Pieces(r, false);
    if (pieces.size() < N) ThrowTooFewPieces(r, pieces.size(), N);
    // Braces read the pieces left to right, so the first bad one is reported.
    [&]<std::size_t... I>(std::index_sequence<I...>) { Store(value, T{StrictInt32(r, pieces[I])...}); }
    (std::make_index_sequence<N>());
}

void ParseInt2PairArrayRow(const Request& r, void* value) {
    if (!r.Text) return FieldValueParsers::ReportInvalid(r, value);
    auto pieces = Pieces(r, false);
    // An odd count goes to the handler, but a bad integer within a pair throws and abandons the
    // whole list.
    if (pieces.size() % 2 != 0) return FieldValueParsers::ReportInvalid(r, value);
    std::vector<Int2Pair> result(pieces.size() / 2);
    for (std::size_t k = 0; k < result.size(); ++k)
        result[k] = Int2Pair{StrictInt32(r, pieces[2 * k]), StrictInt32(r, pieces[2 * k + 1])};
    Store(value, std::move(result));
}

void ParseInt2PairRow(const Request& r, void* value) {
    if (!r.Text) return FieldValueParsers::ReportInvalid(r, value);
    auto pieces = Pieces(r, false);
    // Needs exactly two pieces; a third is not ignored as it is for Int2Size, but sends the text
    // to the handler.
    if (pieces.size() != 2) return FieldValueParsers::ReportInvalid(r, value);
    Store(value, Int2Pair{StrictInt32(r, pieces[0]), StrictInt32(r, pieces[1])});
}

void ParseFloat2VectorRow(const Request& r, void* value) {
    if (!r.Text) return FieldValueParsers::ReportInvalid(r, value);
    auto pieces = Pieces(r, false);
    if (pieces.size() < 2) ThrowTooFewPieces(r, pieces.size(), 2);
    float x = 0, y = 0;
    // A bad component becomes 0 and the other is kept: "50%,x" gives about (0.5, 0). Assigning 0
    // again makes the result independent of what a failed parse leaves in the variable.
    if (!TryParsePercentFloat(pieces[0], x)) x = 0;
    if (!TryParsePercentFloat(pieces[1], y)) y = 0;
    Store(value, Float2Vector(x, y));
}

void ParseFloat3VectorRow(const Request& r, void* value) {
    if (!r.Text) return FieldValueParsers::ReportInvalid(r, value);
    auto pieces = Pieces(r, false);
    // Two pieces are enough: "1,2" gives (1, 2, 0), and pieces after the third are ignored.
    // Percent signs are not stripped here, unlike in the two-component row.
    if (pieces.size() < 2) ThrowTooFewPieces(r, pieces.size(), 2);
    float xyz[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 3 && i < pieces.size(); ++i)
        if (!InvariantText::TryParseFloat(pieces[i], xyz[i])) xyz[i] = 0;
    Store(value, Float3Vector(xyz[0], xyz[1], xyz[2]));
}

void ParseDateTimeRow(const Request& r, void* value) {
    std::chrono::sys_seconds time;
    if (r.Text && InvariantText::TryParseDateTime(*r.Text, time)) return Store(value, time);
    FieldValueParsers::ReportInvalid(r, value);
}

// Rows of GenericParsers.

void ParseSet(const Request& r, void* value) {
    const FieldValueType& element = *r.Type.Element;
    BuildThenStore(r, value, [&](void* set) {
        // Absent text gives an empty set, which replaces whatever the field held before.
        if (!r.Text) return;
        // One box serves all pieces and is filled again before each Insert.
        std::any item = element.NewBox();
        for (std::string_view piece : Pieces(r, false)) {
            // A piece of white space alone is as empty as no piece: kept, it
            // would give an element of empty text, which the saved text
            // (elements joined with ", ", the first one empty) cannot carry.
            piece = TrimWhiteSpace(piece);
            if (piece.empty()) continue;
            TypedObjectLoader::ParseFieldValueText(element.BoxAddress(item), r.Name, element, piece, r.Field);
            r.Type.Insert(set, element.BoxAddress(item));
        }
    });
}

void ParseMap(const Request& r, void* value) {
    const FieldValueType& keyType = *r.Type.Key;
    const FieldValueType& valueType = *r.Type.Element;
    BuildThenStore(r, value, [&](void* map) {
        // Without a node there are no entries to read, so the result is an empty map and not an
        // error.
        if (r.Node == nullptr) return;
        // The count includes lines without a key, so it is an upper bound on the entries added.
        r.Type.Reserve(map, r.Node->Children().size());
        for (const TextEntry& child : r.Node->Children()) {
            // Blank and comment lines kept by the parser carry no key.
            if (!child.Key()) continue;
            // New boxes for each child, so nothing of one entry can carry over into the next.
            std::any key = keyType.NewBox();
            std::any item = valueType.NewBox();
            TypedObjectLoader::ParseFieldValueText(keyType.BoxAddress(key), r.Name, keyType, child.Key().View(),
                                                   r.Field);
            // The key is read from text alone, but the value gets the whole child node, so it can
            // have children of its own.
            TypedObjectLoader::LoadFieldValue(valueType.BoxAddress(item), r.Name, valueType, &child.Node(), r.Field);
            // Two children whose keys read as one key are an error of the
            // text, not of the caller.
            try {
                // The try covers only the insertion, so an ArgumentError raised while loading the
                // key or the value is not mistaken for a duplicate. The location reported is that
                // of the second entry.
                r.Type.AddEntry(map, keyType.BoxAddress(key), valueType.BoxAddress(item));
            } catch (const ArgumentError&) {
                throw FormatError(fmt::format("Field '{}': the key '{}' is given twice (at {}).", r.Name,
                                              child.Key().View(), child.Location().ToString()));
            }
        }
    });
}

void ParseFlagSet(const Request& r, void* value) {
    // An empty set is written as an empty text, which reads back as no text
    // at all: that is the empty set again, not a bad value.
    std::vector<std::string> names;
    if (r.Text)
        for (std::string_view piece : Pieces(r, false)) names.emplace_back(TrimWhiteSpace(piece));
    // Runs for an empty list of names too, so absent text clears the set instead of leaving its
    // old members.
    r.Type.SetFromNames(value, names);
}

void ParseOptional(const Request& r, void* value) {
    // Empty text means no value, so an optional string written as empty text reads back as none,
    // not as an empty string.
    if (!r.Text || r.Text->empty()) return r.Type.Reset(value);
    const FieldValueType& inner = *r.Type.Element;
    std::any box = inner.NewBox();
    // The inner value is reported under OptionalValueName, not under the name of the field.
    TypedObjectLoader::ParseFieldValueText(inner.BoxAddress(box), FieldValueParsers::OptionalValueName, inner, r.Text,
                                           r.Field);
    // Emplace comes only after the inner text is converted, so an error thrown there leaves the
    // optional as it was.
    inner.TakeFromBox(r.Type.Emplace(value), box);
}

// T must be the exact type the parser stores, because the row writes through an untyped pointer.
template <class T>
void Add(OrderedMap<std::type_index, FieldParser>& table, FieldParser parser) {
    table.Add(std::type_index(typeid(T)), parser);
}

} // namespace

// Keys are exact C++ types. The rows for numbers, colours and lengths send bad text to the
// handler, while those built on StrictInt32 throw, so moving a type to another row changes how its
// errors surface.
void FieldValueParsers::FillTypeParsers(OrderedMap<std::type_index, FieldParser>& table) {
    Add<int32_t>(table, &ParseIntegerRow<int32_t>);
    Add<int16_t>(table, &ParseIntegerRow<int16_t>);
    Add<int64_t>(table, &ParseIntegerRow<int64_t>);
    Add<float>(table, &ParseFloatRow);
    Add<Decimal128>(table, &ParseDecimalRow);
    Add<std::string>(table, &ParseStringRow);
    Add<ArgbColor>(table, &ParseArgbColorRow);
    Add<KeyChord>(table, &ParseKeyChordRow);
    Add<KeyChordRef>(table, &ParseKeyChordRefRow);
    Add<WorldLength>(table, &ParseWorldLengthRow);
    Add<Int3Offset>(table, &ParseLengthTripleRow<Int3Offset>);
    // Lists whose elements take several numbers need rows of their own, because ParseArray makes
    // one element from each comma-separated piece.
    Add<std::vector<Int3Offset>>(table, &ParseInt3OffsetArrayRow);
    Add<Int3Position>(table, &ParseLengthTripleRow<Int3Position>);
    Add<TurnAngle>(table, &ParseTurnAngleRow);
    Add<IntRotation>(table, &ParseIntRotationRow);
    Add<PackedCell>(table, &ParsePackedCellRow);
    Add<std::vector<PackedCell>>(table, &ParsePackedCellArrayRow);
    Add<CellOffset>(table, &ParseLeadingIntegersRow<CellOffset, 2>);
    Add<std::vector<CellOffset>>(table, &ParseCellOffsetArrayRow);
    Add<std::shared_ptr<const FlagExpression>>(table, &ParseFlagExpressionRow);
    Add<std::shared_ptr<const FlagValueExpression>>(table, &ParseFlagValueExpressionRow);
    Add<bool>(table, &ParseBoolRow);
    Add<std::vector<Int2Pair>>(table, &ParseInt2PairArrayRow);
    Add<Int2Size>(table, &ParseLeadingIntegersRow<Int2Size, 2>);
    Add<Int2Pair>(table, &ParseInt2PairRow);
    Add<Float2Vector>(table, &ParseFloat2VectorRow);
    Add<Float3Vector>(table, &ParseFloat3VectorRow);
    // The four integers fill IntRect in the order in which they are written.
    Add<IntRect>(table, &ParseLeadingIntegersRow<IntRect, 4>);
    Add<std::chrono::sys_seconds>(table, &ParseDateTimeRow);
}

// These rows serve a whole kind of type, so they reach the value only through the functions and
// element types that r.Type carries.
void FieldValueParsers::FillGenericParsers(OrderedMap<ValueKind, FieldParser>& table) {
    table.Add(ValueKind::Set, &ParseSet);
    table.Add(ValueKind::Map, &ParseMap);
    table.Add(ValueKind::FlagSet, &ParseFlagSet);
    table.Add(ValueKind::Optional, &ParseOptional);
}

void FieldValueParsers::ParseEnum(const FieldParseRequest& r, void* value) {
    uint64_t bits = 0;
    // The value travels as 64 bits whatever the enum, and SetEnumBits writes it to the target.
    // Absent or unknown text goes to the handler.
    if (r.Text && EnumText::TryParseBits(r.Type, *r.Text, true, bits)) return r.Type.SetEnumBits(value, bits);
    ReportInvalid(r, value);
}

void FieldValueParsers::ParseArray(const FieldParseRequest& r, void* value) {
    const FieldValueType& element = *r.Type.Element;
    BuildThenStore(r, value, [&](void* list) {
        if (!r.Text) return;
        // Empty pieces stay only if the field carries the marker: "1,,2" then gives three
        // elements, otherwise two. A conversion without a field drops them.
        bool keepEmpty = r.Field != nullptr && r.Field->HasMarker<AllowEmptyEntries>();
        auto pieces = Pieces(r, keepEmpty);
        // The list gets its full size before any element is filled, so the addresses taken by At
        // are not moved by later growth.
        r.Type.Resize(list, pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            std::string_view piece = TrimWhiteSpace(pieces[i]);
            if (r.Type.At != nullptr) {
                TypedObjectLoader::ParseFieldValueText(r.Type.At(list, i), r.Name, element, piece, r.Field);
            } else { // std::vector<bool> has no element addresses
                // The piece is parsed into a plain bool first, since the packed vector has no bool
                // to point to. It starts as false for each piece.
                bool flag = false;
                TypedObjectLoader::ParseFieldValueText(&flag, r.Name, element, piece, r.Field);
                (*static_cast<std::vector<bool>*>(list))[i] = flag;
            }
        }
    });
}

void FieldValueParsers::ParseWithOwnConversion(const FieldParseRequest& r, void* value) {
    // Absent text is treated as empty, so the kinds below do not report a missing value to the
    // handler.
    std::string_view text = r.Text.value_or(std::string_view());
    // The pointer argument only carries the integer type to the lambda; it is null and never read.
    auto strict = [&]<class I>(I*) { Store(value, Strict<I>(r, text, r.Type.Name)); };
    switch (r.Type.Kind) {
    case ValueKind::Int8: return strict(static_cast<int8_t*>(nullptr));
    case ValueKind::UInt8: return strict(static_cast<uint8_t*>(nullptr));
    case ValueKind::UInt16: return strict(static_cast<uint16_t*>(nullptr));
    case ValueKind::UInt32: return strict(static_cast<uint32_t*>(nullptr));
    case ValueKind::UInt64: return strict(static_cast<uint64_t*>(nullptr));
    // Int16, Int32 and Int64 also have rows in the type table. Those ask the handler about bad
    // text, while this path throws.
    case ValueKind::Int16: return strict(static_cast<int16_t*>(nullptr));
    case ValueKind::Int32: return strict(static_cast<int32_t*>(nullptr));
    case ValueKind::Int64: return strict(static_cast<int64_t*>(nullptr));
    case ValueKind::Double: {
        double parsed = 0;
        // Percent signs get no special treatment here, unlike in the float and decimal rows.
        if (!InvariantText::TryParseDouble(text, parsed))
            throw FormatError(fmt::format("Field '{}': '{}' is not a valid Double.", r.Name, text));
        return Store(value, parsed);
    }
    default: break;
    }
    // A type's own conversion comes after the built-in kinds and gets the text even when it is
    // empty.
    if (r.Type.FromText != nullptr) return r.Type.FromText(value, text);

    // Last resort for a type without a conversion: the action is told first, and if it returns,
    // the field gets its default value. A type without a default throws even though the action has
    // already run.
    TypedObjectLoader::UnknownFieldAction()(std::string(NoConversionPrefix) + std::string(text), r.Type.Name);
    if (r.Type.SetDefault == nullptr)
        throw InvalidOperationError(fmt::format("Field '{}': {} has no default value.", r.Name, r.Type.Name));
    r.Type.SetDefault(value);
}

void FieldValueParsers::ReportInvalid(const FieldParseRequest& r, void* value) {
    // The text is passed on as an optional, so the handler can tell absent from empty. If it
    // returns, its answer is what gets stored, so a report does not by itself leave the field
    // unchanged.
    FieldValue handled = TypedObjectLoader::InvalidValueAction()(r.Text, r.Type, r.Name);
    TypedObjectLoader::StoreHandlerValue(r.Type, handled, value);
}

} // namespace Veltor
