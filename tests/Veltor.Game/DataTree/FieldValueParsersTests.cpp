/*
 * Checks how field texts become typed values and how some of them are written back. Most tests go
 * through the Parse helper, which calls the loader directly; others load whole nodes into objects
 * with described fields. A text that does not fit ends in one of two ways, depending on the type:
 * an error thrown at once, or a call to the invalid-value handler, which may supply a replacement.
 * The handlers and the current key bindings are process-wide, so tests that replace them must put
 * the old ones back.
 */
#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/FieldValueParsers.h"
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/FlagValueExpression.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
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
#include "Veltor.Game/Primitives/Int4x4.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Collections/FlagSet64.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include "TestSupport/ErrorMessage.h"
#include "TestSupport/TestStance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor {
namespace FieldValueParsersTests {

using Testing::Stance;
using ::testing::HasSubstr;

// Serves only as the template argument that makes the FlagSet64 used below a type of its own.
struct ParserTag {};

// Converts under the fixed field name "Field", which is the name error messages then carry.
// Passing nullopt means the field has no text at all, which many types treat differently from an
// empty text.
template <class T>
T Parse(std::optional<std::string_view> text) {
    return TypedObjectLoader::ParseFieldValueAs<T>("Field", text);
}

// Replaces the invalid-value handler for one test and records its calls.
class RecordingHandler {
public:
    // With no argument the answer is an empty FieldValue, which makes the loader store the default
    // value of the target type.
    explicit RecordingHandler(FieldValue answer = {}) {
        previous_ = TypedObjectLoader::SetInvalidValueAction(
            [this, answer](std::optional<std::string_view> text, const FieldValueType& type, std::string_view name) {
                calls.push_back({text ? std::string(*text) : "<none>", type.Name, std::string(name)});
                return answer;
            });
    }
    // Puts back whatever was installed before. Nested recorders therefore have to go in reverse
    // order, which block scopes ensure.
    ~RecordingHandler() { TypedObjectLoader::SetInvalidValueAction(previous_); }
    // A copy would restore the previous handler a second time, and the calls would still be
    // recorded in the first object.
    RecordingHandler(const RecordingHandler&) = delete;
    RecordingHandler& operator=(const RecordingHandler&) = delete;

    struct Call {
        std::string text, type, name;
    };
    std::vector<Call> calls;

private:
    InvalidValueHandler previous_;
};

TEST(FieldValueConversion, WorldValuesReadTheirContentSyntax) {
    // The number before the c counts cells of 1024 units and the one after it is added: 1 * 1024 +
    // 512 = 1536.
    EXPECT_EQ(Parse<WorldLength>("1c512"), WorldLength(1536));
    EXPECT_EQ(Parse<WorldLength>(" 512 "), WorldLength(512));
    EXPECT_EQ(Parse<Int3Offset>("1c0,2c0,0"), Int3Offset(1024, 2048, 0));
    EXPECT_EQ(Parse<Int3Position>("-1c0, 3 ,0c1"), Int3Position(-1024, 3, 1));
    // Angles wrap at 1024 units, so 1030 becomes 6.
    EXPECT_EQ(Parse<TurnAngle>("1030"), TurnAngle(6));
    EXPECT_EQ(Parse<IntRotation>("0,256, 1030"), IntRotation(TurnAngle(0), TurnAngle(256), TurnAngle(6)));

    PackedCell cell = Parse<PackedCell>("3,4");
    EXPECT_EQ(cell.X(), 3);
    EXPECT_EQ(cell.Y(), 4);
    EXPECT_EQ(cell.Layer(), 0);
    EXPECT_EQ(Parse<PackedCell>("3,4,1"), PackedCell(3, 4, 1));
    // The empty piece is dropped first, which leaves -3, -4, 5 and 6. A layer is read only from
    // exactly three pieces, so here it stays 0.
    EXPECT_EQ(Parse<PackedCell>("-3,,-4,5,6"), PackedCell(-3, -4, 0)); // 4 pieces: no layer
    // Surplus pieces are ignored: the 9 has no effect.
    EXPECT_EQ(Parse<CellOffset>("1,2,9"), CellOffset(1, 2));
    EXPECT_EQ(Parse<Int2Pair>(",5,-6,"), Int2Pair(5, -6));
    EXPECT_EQ(Parse<Int2Size>("640,480,1"), Int2Size(640, 480));
    EXPECT_EQ(Parse<IntRect>("1,2,3,4,5"), IntRect(1, 2, 3, 4));
    // The text puts alpha last, as ff 00 00 80, while FromArgb takes it first: alpha 0x80, red
    // 255.
    EXPECT_EQ(Parse<ArgbColor>(" ff000080 "), ArgbColor::FromArgb(0x80, 255, 0, 0));
}

TEST(FieldValueConversion, BadPiecesRaiseTheErrorOfTheirRow) {
    RecordingHandler handler; // rows that call the handler get the default value instead
    EXPECT_THROW(Parse<PackedCell>("3"), IndexOutOfRangeError);
    EXPECT_THROW(Parse<PackedCell>("3,x"), FormatError);
    // A layer of 256 is a number but too large for its field, so this is an overflow and not a
    // format error.
    EXPECT_THROW(Parse<PackedCell>("3,4,256"), OverflowError);
    EXPECT_THROW(Parse<PackedCell>("3,9999999999"), OverflowError);
    EXPECT_THROW(Parse<CellOffset>("5"), IndexOutOfRangeError);
    EXPECT_THROW(Parse<CellOffset>("1,x"), FormatError);
    EXPECT_THROW(Parse<Int2Pair>("1,x"), FormatError);
    EXPECT_THROW(Parse<Int2Size>("1"), IndexOutOfRangeError);
    EXPECT_THROW(Parse<IntRect>("1,2,3"), IndexOutOfRangeError);
    EXPECT_THROW(Parse<Float2Vector>("1"), IndexOutOfRangeError);
    // Without its empty pieces the text has a single one, too few for a vector.
    EXPECT_THROW(Parse<Float3Vector>(",1,"), IndexOutOfRangeError);
    EXPECT_THROW(Parse<std::vector<Int2Pair>>("1,2,x,4"), FormatError);
    // Shows that the errors above were thrown directly. Had a row gone to the handler, its empty
    // answer would have produced a default value.
    EXPECT_TRUE(handler.calls.empty());
}

TEST(FieldValueConversion, TextsThatDoNotParseGoToTheHandler) {
    // The lambdas capture nothing and so convert to plain function pointers, which lets one table
    // hold conversions to many types.
    struct Case {
        const char* type;
        void (*parse)();
    };
    // Several rows sit right at a limit: 2147483648 is one above the largest Int32, 40000 exceeds
    // 32767, and 2023 has no 29 February. The CellOffset row is odd because its empty piece
    // counts: "1,,2" makes three.
    const Case cases[] = {
        {"Int3Offset middle piece empty", [] { Parse<Int3Offset>("1c0,,0"); }},
        {"Int3Offset two pieces", [] { Parse<Int3Offset>("1,2"); }},
        {"WorldLength", [] { Parse<WorldLength>("1c2c3"); }},
        {"Int32 out of range", [] { Parse<int32_t>("2147483648"); }},
        {"Int16 out of range", [] { Parse<int16_t>("40000"); }},
        {"Int64", [] { Parse<int64_t>("12x"); }},
        {"Single", [] { Parse<float>("5 0%"); }},
        {"Boolean", [] { Parse<bool>("yes"); }},
        {"TurnAngle", [] { Parse<TurnAngle>("1.5"); }},
        {"IntRotation", [] { Parse<IntRotation>("1,2"); }},
        {"ArgbColor", [] { Parse<ArgbColor>("12345"); }},
        {"Int2Pair three pieces", [] { Parse<Int2Pair>("1,2,3"); }},
        {"PackedCell array odd", [] { Parse<std::vector<PackedCell>>("1,2,3"); }},
        {"CellOffset array odd", [] { Parse<std::vector<CellOffset>>("1,,2"); }},
        {"Int2Pair array odd", [] { Parse<std::vector<Int2Pair>>("1,2,3"); }},
        {"Int3Offset array count", [] { Parse<std::vector<Int3Offset>>("1,2,3,4"); }},
        {"enumeration", [] { Parse<Stance>("Attack"); }},
        {"date", [] { Parse<std::chrono::sys_seconds>("2023-02-29 00:00:00"); }},
        {"missing WorldLength", [] { Parse<WorldLength>(std::nullopt); }},
        {"missing PackedCell", [] { Parse<PackedCell>(std::nullopt); }},
        {"missing ArgbColor", [] { Parse<ArgbColor>(std::nullopt); }},
    };
    // No recorder is installed here, so the default handler answers, and it throws. The type name
    // is printed to tell which row failed.
    for (const Case& c : cases) EXPECT_THROW(c.parse(), ContentError) << c.type;

    try {
        Parse<int32_t>("12x");
        FAIL();
    } catch (const ContentError& e) {
        // Compares the whole message, so any change of its wording has to be made here too.
        EXPECT_STREQ(e.what(), "Invalid value '12x' for field 'Field': not a valid Int32.");
    }
}

TEST(FieldValueConversion, TheHandlersValueIsStored) {
    {
        RecordingHandler handler(FieldValue(int32_t{42}));
        EXPECT_EQ(TypedObjectLoader::ParseFieldValueAs<int32_t>("Speed", " fast "), 42);
        ASSERT_EQ(handler.calls.size(), 1u);
        EXPECT_EQ(handler.calls[0].text, "fast"); // trimmed before the handler sees it
        EXPECT_EQ(handler.calls[0].type, "Int32");
        EXPECT_EQ(handler.calls[0].name, "Speed");
        // The handler still answers with an Int32, which cannot be stored in a WorldLength, and
        // the mismatch is an error, not a conversion.
        EXPECT_THROW(Parse<WorldLength>("x"), InvalidCastError); // a value of another type
    }
    {
        RecordingHandler handler; // an empty value: the default
        EXPECT_EQ(Parse<WorldLength>("x"), WorldLength(0));
        // The optional comes back holding 0, not empty: a text was present, and the default goes
        // to the value inside.
        EXPECT_EQ(Parse<std::optional<int32_t>>("x"), std::optional<int32_t>(0));
        ASSERT_EQ(handler.calls.size(), 2u);
        // For the value inside an optional the handler is given this constant in place of the
        // field's own name.
        EXPECT_EQ(handler.calls[1].name, FieldValueParsers::OptionalValueName);
    }
}

TEST(FieldValueConversion, NumbersAndBooleans) {
    EXPECT_EQ(Parse<int32_t>(" +12 "), 12);
    EXPECT_EQ(Parse<int16_t>("-32768"), -32768);
    EXPECT_EQ(Parse<int64_t>("-9000000000"), -9000000000);
    float half = Parse<float>("50%");
    // Compares bits, so the percentage has to be a float product with exactly this factor; a
    // result that is merely close fails.
    EXPECT_EQ(std::bit_cast<uint32_t>(half), std::bit_cast<uint32_t>(50.0f * std::bit_cast<float>(0x3C23D70Au)));
    EXPECT_EQ(half, 0.5f);
    // The percent sign counts wherever it stands in the text, even in front of the number.
    EXPECT_EQ(Parse<float>("%1.5"), 1.5f * 0.01f);
    EXPECT_EQ(Parse<float>("2.5"), 2.5f);
    // Unlike a single float, a bad piece in a vector quietly becomes 0.
    EXPECT_EQ(Parse<Float2Vector>("50%, x"), Float2Vector(0.5f, 0.0f));
    // The third component may be left out and is then 0.
    EXPECT_EQ(Parse<Float3Vector>("1,2"), Float3Vector(1, 2, 0));
    // Since percent signs mean nothing here, "1%" is not a number and gives 0 for that component.
    EXPECT_EQ(Parse<Float3Vector>("1%,2,3"), Float3Vector(0, 2, 3)); // no percent rule here
    EXPECT_EQ(Parse<double>("1e300"), 1e300);
    // Double has no handler step: a bad text throws a format error at once, whereas a bad float
    // goes to the handler.
    EXPECT_THROW(Parse<double>("x"), FormatError);

    EXPECT_TRUE(Parse<bool>(" TRUE "));
    EXPECT_FALSE(Parse<bool>("fAlSe"));
    // A missing text differs from a bad one here: "yes" goes to the handler, while no text at all
    // throws at once.
    EXPECT_THROW(Parse<bool>(std::nullopt), NullReferenceError);

    // Integer types without a row of their own use the strict readers.
    EXPECT_EQ(Parse<uint8_t>("255"), 255);
    // 300 is a well-formed number above the limit of 255, which gives an overflow; text that is no
    // number gives a format error instead.
    EXPECT_THROW(Parse<uint8_t>("300"), OverflowError);
    EXPECT_THROW(Parse<uint32_t>("-1"), OverflowError);
    EXPECT_THROW(Parse<uint64_t>("x"), FormatError);
    EXPECT_EQ(Parse<int8_t>("-128"), -128);
}

TEST(FieldValueConversion, TextsEnumerationsDatesAndFlagSets) {
    EXPECT_EQ(Parse<std::string>("  two words "), "two words");
    EXPECT_EQ(Parse<std::string>(std::nullopt), "");
    // Names are matched without regard to case, after the text has been trimmed.
    EXPECT_EQ(Parse<Stance>(" defend "), Stance::Defend);
    EXPECT_EQ(Parse<Stance>("holdfire, ReturnFire"), Stance::ReturnFire);

    using namespace std::chrono;
    // 2024 is a leap year, so this date is valid, while the same day in 2023 is refused above.
    EXPECT_EQ(Parse<sys_seconds>("2024-02-29 13:45:10"),
              sys_days(year(2024) / February / 29) + hours(13) + minutes(45) + seconds(10));

    using Flags = FlagSet64<ParserTag>;
    Flags flags = Parse<Flags>(" a , b,,a ");
    // Names are trimmed, blanks and repeats are dropped, and the order of first appearance is
    // kept.
    EXPECT_EQ(flags.Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Parse<Flags>(std::nullopt).IsEmpty()); // how an empty set reads back
}

TEST(FieldValueConversion, ArraysDropEmptyPiecesUnlessTheFieldAllowsThem) {
    EXPECT_EQ(Parse<std::vector<int32_t>>("1,,2"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Parse<std::vector<int32_t>>(std::nullopt), std::vector<int32_t>{});
    EXPECT_EQ(Parse<std::vector<std::string>>(" a , b c ,"), (std::vector<std::string>{"a", "b c"}));
    EXPECT_EQ(Parse<std::vector<bool>>("true,False"), (std::vector<bool>{true, false}));
    EXPECT_EQ(Parse<std::vector<WorldLength>>("1c0, 5"), (std::vector<WorldLength>{WorldLength(1024), WorldLength(5)}));

    // Two fields of one type that differ in their marker alone: AllowEmptyEntries follows Strict
    // and applies to that field, not to Loose.
    struct Lists {
        std::vector<int32_t> Loose;
        std::vector<int32_t> Strict;
        static const TypeInfo& StaticType() {
            static const TypeInfo& info = TypeInfo::Describe<Lists>("Lists")
                                              .Field("Loose", &Lists::Loose)
                                              .Field("Strict", &Lists::Strict)
                                              .FieldMarker<AllowEmptyEntries>();
            return info;
        }
    };
    const TypeInfo& info = Lists::StaticType();
    Lists lists;
    const FieldInfo& strict = *info.FindField("Strict");
    const FieldInfo& loose = *info.FindField("Loose");
    // The marker travels with the FieldInfo passed last. The plain Parse calls above pass none and
    // so drop empty pieces.
    TypedObjectLoader::ParseFieldValueText(loose.Address(&lists), "Loose", loose.ValueType(), "1,,2", &loose);
    EXPECT_EQ(lists.Loose, (std::vector<int32_t>{1, 2}));
    // A value set beforehand shows below whether the failed conversion touched the field.
    lists.Strict = {9};
    // The marker keeps the empty piece, which is then read as an Int32, does not parse, and
    // reaches the throwing default handler.
    EXPECT_THROW(
        TypedObjectLoader::ParseFieldValueText(strict.Address(&lists), "Strict", strict.ValueType(), "1,,2", &strict),
        ContentError);
    EXPECT_EQ(lists.Strict, std::vector<int32_t>{9}); // a failed conversion stores nothing

    {
        RecordingHandler handler(FieldValue(int32_t{-1}));
        TypedObjectLoader::ParseFieldValueText(strict.Address(&lists), "Strict", strict.ValueType(), "1,,2", &strict);
        // The handler was asked about the empty piece alone, so its answer lands between the two
        // good numbers.
        EXPECT_EQ(lists.Strict, (std::vector<int32_t>{1, -1, 2}));
    }
}

TEST(FieldValueConversion, ArraysWithRowsOfTheirOwnKeepGoingPastBadPairs) {
    // The pair "x,4" becomes a default cell and nothing is thrown. The same text read as a list of
    // Int2Pair is a format error.
    EXPECT_EQ(Parse<std::vector<PackedCell>>("1,2,x,4"), (std::vector<PackedCell>{PackedCell(1, 2), PackedCell()}));
    // The empty piece keeps its place, so the pairs are 1 and 2, empty and 4, 5 and 6. Only the
    // middle one is lost; dropping the empty piece would have shifted the rest.
    EXPECT_EQ(Parse<std::vector<CellOffset>>("1,2,,4, 5 ,6"),
              (std::vector<CellOffset>{CellOffset(1, 2), CellOffset(), CellOffset(5, 6)}));
    EXPECT_EQ(Parse<std::vector<Int3Offset>>("1,2,3,4,x,6"),
              (std::vector<Int3Offset>{Int3Offset(1, 2, 3), Int3Offset()}));
    // This type drops empty pieces before pairing, so four numbers remain and make two pairs.
    EXPECT_EQ(Parse<std::vector<Int2Pair>>("1,2,,3,4"), (std::vector<Int2Pair>{Int2Pair(1, 2), Int2Pair(3, 4)}));
}

TEST(FieldValueConversion, MissingTextsGiveEmptyCollectionsAndOptionals) {
    EXPECT_TRUE(Parse<std::set<std::string>>(std::nullopt).empty());
    EXPECT_EQ(Parse<std::set<int32_t>>("3,1,3"), (std::set<int32_t>{1, 3}));
    EXPECT_EQ(Parse<std::optional<int32_t>>(std::nullopt), std::nullopt);
    // For an optional number an empty text means no value, the same as a missing one.
    EXPECT_EQ(Parse<std::optional<int32_t>>(""), std::nullopt);
    // 1 * 1024 + 1 = 1025.
    EXPECT_EQ(Parse<std::optional<WorldLength>>("1c1"), WorldLength(1025));
    // A map reads the node's children; a text alone has none.
    EXPECT_EQ((Parse<OrderedMap<std::string, int32_t>>("a: 1").Count()), 0u);
}

TEST(FieldValueConversion, SetsDropBlankPiecesAndReadBackWhatTheSaverWrites) {
    using Names = std::set<std::string>;
    const struct {
        std::string_view text;
        Names expected;
    } cases[] = {
        {"b,a,b", {"a", "b"}}, {"a, ,b", {"a", "b"}}, {"a,\t,b", {"a", "b"}},
        {" , a", {"a"}},       // the blank piece would be the first element
        {"a,\xC2\xA0", {"a"}}, // a no-break space is white space too
        {" , ", {}},
    };
    for (const auto& c : cases) {
        const Names names = Parse<Names>(c.text);
        EXPECT_EQ(names, c.expected) << c.text;
        // Writes the set out and reads it again. An empty set has to survive this trip as well.
        EXPECT_EQ(Parse<Names>(TypedObjectSaver::FormatValueAsText(names)), names) << c.text;
    }
    // The blank piece is dropped before it is converted. Otherwise it would reach the default
    // handler, which throws.
    EXPECT_EQ(Parse<std::set<int32_t>>("3, ,1"), (std::set<int32_t>{1, 3}));
}

TEST(FieldValueConversion, MapsReadTheChildEntries) {
    using Costs = OrderedMap<Stance, std::vector<int32_t>>;
    // The value on the Costs line itself plays no part. HoldFire has no colon and no value, and
    // still becomes a key with an empty list.
    std::vector<TextEntry> parsed = ParseTextString("Costs: ignored\n\tdefend: 1, 2\n\tHoldFire\n", "test", true);
    Costs costs;
    // The loader sees the target only as an address plus a type description, so the two must
    // match.
    TypedObjectLoader::LoadFieldValue(&costs, "Costs", FieldValueTypeOf<Costs>(), &parsed[0].Node(), nullptr);
    ASSERT_EQ(costs.Count(), 2u);
    EXPECT_EQ(costs.At(0).first, Stance::Defend);
    EXPECT_EQ(costs.At(0).second, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(costs.At(1).first, Stance::HoldFire);
    EXPECT_TRUE(costs.At(1).second.empty());

    std::vector<TextEntry> twice = ParseTextString("Costs:\n\tDefend: 1\n\tdefend: 2\n", "test", true);
    // Two keys that read as one are a fault of the text: a format error
    // naming the field and the later line.
    try {
        TypedObjectLoader::LoadFieldValue(&costs, "Costs", FieldValueTypeOf<Costs>(), &twice[0].Node(), nullptr);
        ADD_FAILURE() << "a key given twice was read";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("'Costs'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("test:3"), std::string::npos) << e.what();
    }
    // Still the two entries of the first load: a map that fails to load does not replace the one
    // in the field.
    EXPECT_EQ(costs.Count(), 2u); // left as it was
    EXPECT_THROW(TypedObjectLoader::LoadFieldValue(&costs, "Costs", FieldValueTypeOf<Costs>(), nullptr, nullptr),
                 NullReferenceError);
}

struct Grade {
    int32_t Level = 0;
    // Supplies the static Parse that the loader uses for a type without a conversion of its own.
    // It accepts exactly one letter from A to F, and 'C' - 'A' gives level 2.
    static Grade Parse(std::string_view text) {
        if (text.size() != 1 || text[0] < 'A' || text[0] > 'F') throw FormatError("not a grade");
        return Grade{text[0] - 'A'};
    }
};

TEST(FieldValueConversion, OtherTypesUseTheirOwnParseOrTheUnknownFieldAction) {
    // Parse accepts a single character, so the loader must have trimmed the blanks before calling
    // it.
    EXPECT_EQ(Parse<Grade>(" C ").Level, 2);
    EXPECT_THROW(Parse<Grade>("Z"), FormatError);
    // Int4x4 has neither a conversion nor a Parse, and the unknown-field action in force by
    // default throws.
    EXPECT_THROW(Parse<Int4x4>("1,2"), NotSupportedError);

    std::vector<std::string> reports;
    UnknownFieldHandler previous =
        TypedObjectLoader::SetUnknownFieldAction([&](std::string_view text, std::string_view type) {
            reports.push_back(std::string(text) + "|" + std::string(type));
        });
    // Because the replaced action returns instead of throwing, the conversion goes on and yields a
    // default matrix.
    EXPECT_EQ(Parse<Int4x4>("1,2"), Int4x4());
    // The action refers to the local list of reports, so it has to be replaced before the test
    // returns.
    TypedObjectLoader::SetUnknownFieldAction(previous);
    EXPECT_EQ(reports, std::vector<std::string>{"value 1,2|Int4x4"});
}

// Key bindings by name; any other name reads Invalid.
class Bindings final : public KeyBindingLookup {
public:
    OrderedMap<std::string, KeyChord> Chords;
    KeyChordRef Get(std::string_view name) const override {
        const KeyChord* chord = Chords.Find(std::string(name));
        if (chord == nullptr) return KeyChordRef();
        // The returned reference works from its own copy of the chord, so it does not depend on
        // the map entry staying in place.
        KeyChord copy = *chord;
        return KeyChordRef([copy] { return copy; });
    }
};

// Makes the bindings current for one test.
class CurrentBindings {
public:
    // Swaps the lookup in and keeps the previous one for the destructor. A null lookup is allowed
    // and means that no bindings are loaded.
    explicit CurrentBindings(std::shared_ptr<const KeyBindingLookup> lookup)
        : previous_(KeyBindingLookup::SetCurrent(std::move(lookup))) {}
    ~CurrentBindings() { KeyBindingLookup::SetCurrent(previous_); }
    // A copy would set the previous lookup a second time, perhaps over a newer one.
    CurrentBindings(const CurrentBindings&) = delete;
    CurrentBindings& operator=(const CurrentBindings&) = delete;

private:
    std::shared_ptr<const KeyBindingLookup> previous_;
};

// Has one field for each kind of value that the node tests below load: a key binding, a decimal, a
// condition and a counted expression.
class Ability : public Object {
public:
    KeyChordRef Hotkey;
    Decimal128 Cost;
    std::shared_ptr<const FlagExpression> Condition;
    std::shared_ptr<const FlagValueExpression> Charges;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Ability>("ParserAbility")
                                          .Field("Hotkey", &Ability::Hotkey)
                                          .Field("Cost", &Ability::Cost)
                                          .Field("Condition", &Ability::Condition)
                                          .Field("Charges", &Ability::Charges);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Puts the given lines under an "Ability:" heading, so each of them must start with a tab to
// become its child. The node is returned by value because the parsed entries end with the call.
TextNode AbilityNode(const std::string& text) {
    std::vector<TextEntry> entries = ParseTextString("Ability:\n" + text, "test", true);
    return entries.at(0).Node();
}

TEST(FieldValueConversion, KeyBindingsDecimalsAndFlagExpressionsLoadIntoTheirFields) {
    auto bindings = std::make_shared<Bindings>();
    KeyChord f5;
    ASSERT_TRUE(KeyChord::TryParse("F5 Ctrl", f5));
    bindings->Chords.Add("Cloak", f5);
    CurrentBindings current(bindings);

    Ability ability;
    TypedObjectLoader::LoadFieldsFromTextNode(
        ability, AbilityNode("\tHotkey: Cloak\n\tCost: 12.50\n\tCondition: !moving && ammo > 1\n"
                             "\tCharges: ammo * 2 + 1\n"));
    EXPECT_EQ(ability.Hotkey.GetValue(), f5);
    // The trailing zero survives: a decimal remembers how many places were written.
    EXPECT_EQ(ability.Cost.ToString(), "12.50");
    ASSERT_NE(ability.Condition, nullptr);
    ASSERT_NE(ability.Charges, nullptr);
    FlagLevelTable levels;
    // Only ammo is given a level. The missing moving counts as not set, so "!moving" holds, and 3
    // > 1 makes the whole condition true.
    levels.Add("ammo", 3);
    EXPECT_TRUE(ability.Condition->Evaluate(levels));
    // The names come in the order in which they appear in the text.
    EXPECT_EQ(ability.Condition->FlagNames(), (std::vector<std::string>{"moving", "ammo"}));
    // 3 * 2 + 1 = 7.
    EXPECT_EQ(ability.Charges->Evaluate(levels), 7);

    // They are saved as the texts they were read from.
    EXPECT_EQ(TypedObjectSaver::FormatValueAsText(ability.Condition), "!moving && ammo > 1");
    EXPECT_EQ(TypedObjectSaver::FormatValueAsText(ability.Charges), "ammo * 2 + 1");
    EXPECT_EQ(TypedObjectSaver::FormatValueAsText(std::shared_ptr<const FlagExpression>()), "");
    EXPECT_EQ(TypedObjectSaver::FormatValueAsText(ability.Cost), "12.50");
    // No expression saves as the empty text, which loads back as none.
    const Ability none;
    Ability loaded;
    // Filled in first, so that the null checks below prove the load cleared the fields and did not
    // just skip them.
    loaded.Condition = ability.Condition;
    loaded.Charges = ability.Charges;
    TypedObjectLoader::LoadFieldsFromTextNode(loaded, TypedObjectSaver::SaveObjectNode(none, true));
    EXPECT_EQ(loaded.Condition, nullptr);
    EXPECT_EQ(loaded.Charges, nullptr);

    // One shared expression per text, whichever field reads it.
    Ability again;
    TypedObjectLoader::LoadFieldsFromTextNode(again, AbilityNode("\tCondition:  !moving && ammo > 1 \n"));
    // Compares pointers: the text here has extra blanks around it and still leads to the same
    // expression object.
    EXPECT_EQ(again.Condition, ability.Condition);
    EXPECT_EQ(Parse<std::shared_ptr<const FlagValueExpression>>("ammo * 2 + 1"), ability.Charges);

    // A name the bindings do not know reads Invalid.
    EXPECT_EQ(Parse<KeyChordRef>("Unknown").GetValue().Key(), KeyChord::Invalid.Key());
}

TEST(FieldValueConversion, DecimalsKeepTheirScaleAndTakeAnExactPercentage) {
    EXPECT_EQ(Parse<Decimal128>("50%").ToString(), "0.50");
    // Equality goes by value: 0.50 equals 5 with one decimal place, although the two print
    // differently.
    EXPECT_EQ(Parse<Decimal128>("50%"), Decimal128(5, 1));
    // The percentage only moves the decimal point, so 1.5 becomes exactly 0.015, free of the
    // rounding a float would bring.
    EXPECT_EQ(Parse<Decimal128>(" %1.5 ").ToString(), "0.015");
    EXPECT_EQ(Parse<Decimal128>("-2.5e2").ToString(), "-250");
    EXPECT_EQ(Parse<Decimal128>("7").ToString(), "7");
}

TEST(FieldValueConversion, BadTextsOfTheNewRowsGetTheirRowsErrorNamingTheField) {
    // Makes no bindings current for this test, and the destructor brings back what was there.
    CurrentBindings none(nullptr);
    // Uses a new Ability for each text, so one failing load cannot affect the next.
    auto load = [](const std::string& text) {
        Ability ability;
        TypedObjectLoader::LoadFieldsFromTextNode(ability, AbilityNode(text));
    };
    // Without loaded key bindings a binding name cannot be looked up.
    EXPECT_THAT(Testing::MessageOf<NullReferenceError>([&] { load("\tHotkey: Cloak\n"); }),
                HasSubstr("Field 'Hotkey': no key bindings are loaded to look 'Cloak' up in."));
    // A written chord needs no bindings: it stands for itself.
    KeyChord escape;
    ASSERT_TRUE(KeyChord::TryParse("Escape", escape));
    EXPECT_EQ(Parse<KeyChordRef>("Escape").GetValue(), escape);
    // A missing text: no handler for the key binding, the handler for the others.
    EXPECT_THROW(Parse<KeyChordRef>(std::nullopt), NullReferenceError);
    // A comma is no decimal point here, so the text goes to the handler, whose default throws.
    EXPECT_THAT(Testing::MessageOf<ContentError>([&] { load("\tCost: 12,5\n"); }),
                HasSubstr("Invalid value '12,5' for field 'Cost'"));
    EXPECT_THAT(Testing::MessageOf<ContentError>([&] { load("\tCondition:\n"); }),
                HasSubstr("Field 'Condition' has no value; a FlagExpression is needed."));
    EXPECT_THAT(Testing::MessageOf<ContentError>([&] { load("\tCharges:\n"); }),
                HasSubstr("Field 'Charges' has no value; a FlagValueExpression is needed."));
    // Text that is no expression: the compile error, naming the field.
    EXPECT_THAT(Testing::MessageOf<FormatError>([&] { load("\tCondition: moving &&\n"); }),
                HasSubstr("Field 'Condition': 'moving &&' is not a flag expression"));
    EXPECT_THAT(Testing::MessageOf<FormatError>([&] { load("\tCharges: (ammo\n"); }),
                HasSubstr("Field 'Charges': '(ammo' is not a flag expression"));

    // Installed only now, because the checks above rely on the errors of the default handler.
    RecordingHandler handler;
    EXPECT_EQ(Parse<Decimal128>("1x"), Decimal128());
    EXPECT_EQ(Parse<std::shared_ptr<const FlagExpression>>(std::nullopt), nullptr);
    ASSERT_EQ(handler.calls.size(), 2u);
    EXPECT_EQ(handler.calls[0].text, "1x");
    EXPECT_EQ(handler.calls[1].text, "<none>");
}

} // namespace FieldValueParsersTests
} // namespace Veltor
