/*
 * Checks that described objects written to data-tree text can be read back, and that the saver's
 * different ways of writing agree. Filled gives an AllKinds object distinctive values; the tests
 * save it to a TextNode, load that into a default object through Reload, and compare the two by
 * Tie. Smaller described types isolate single rules: which non-public fields are written, how
 * dictionaries spread into children, and when two values count as changed. EntryText builds the
 * expected text from SaveObjectNode and the text writer, and AppendObjectText must match it
 * exactly.
 */
#include "Veltor.Game/DataTree/TypedObjectSaver.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/CellOffset.h"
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
#include "Veltor.Game/Support/Collections/FlagSet64.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include "TestSupport/TestStance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace Veltor {
namespace TypedObjectSaverTests {

using Testing::Stance;
// Bit values, so members combine: 3 is Ground with Air, and 6 is Air with Water.
enum class Layers : uint32_t { None = 0, Ground = 1, Air = 2, Water = 4 };
// Only the parameter's type matters: it selects this overload, and argument-dependent lookup finds
// it because it sits in the enum's own namespace. The table is static, so the returned span stays
// valid after the call.
std::span<const EnumMember> EnumMembers(Layers) {
    static constexpr EnumMember members[] = {
        {Layers::None, "None"}, {Layers::Ground, "Ground"}, {Layers::Air, "Air"}, {Layers::Water, "Water"}};
    return members;
}

// An empty tag that makes Traits a FlagSet64 type of its own, distinct from the one
// FormatValueAsTextCases builds with its local tag.
struct TraitTag {};
using Traits = FlagSet64<TraitTag>;

// A type with its own text form and Parse.
struct Grade {
    // Counted from 'A' in the text form: level 3 writes "D", and Parse gets it back as 'D' - 'A' =
    // 3.
    int32_t Level = 0;
    // Reads the first character only; an empty text gives level 0, the same as "A".
    static Grade Parse(std::string_view text) { return Grade{text.empty() ? 0 : text[0] - 'A'}; }
    std::string ToString() const { return std::string(1, static_cast<char>('A' + Level)); }
    friend bool operator==(const Grade&, const Grade&) = default;
};

// One field of each kind the loader converts.
class AllKinds : public Object {
public:
    // Travels as the node's own value in SaveObjectNode, not as a child entry, because the table
    // describes it with FromNodeValueField.
    std::string Title;
    bool Flag = false;
    int8_t Tiny = 0;
    uint8_t Byte = 0;
    int16_t Short = 0;
    uint16_t UShort = 0;
    int32_t Int = 0;
    uint32_t UInt = 0;
    int64_t Long = 0;
    uint64_t ULong = 0;
    float Single = 0;
    double Real = 0;
    std::string Text;
    Stance Mode = Stance::HoldFire;
    Layers Mask = Layers::None;
    ArgbColor Colour;
    // Saved under the key "Reach", which is why the Reach member further down is described as
    // "MaybeReach": under one shared key the two could not be told apart on loading.
    WorldLength Range;
    Int3Offset Offset;
    std::vector<Int3Offset> Offsets;
    Int3Position Position;
    TurnAngle Facing;
    IntRotation Orientation;
    PackedCell Cell;
    std::vector<PackedCell> Cells;
    CellOffset Step;
    std::vector<CellOffset> Steps;
    Int2Pair Pair;
    std::vector<Int2Pair> Pairs;
    Int2Size Size;
    Float2Vector Scale;
    Float3Vector Tint;
    IntRect Bounds;
    std::chrono::sys_seconds Created{};
    std::vector<int32_t> Numbers;
    std::vector<std::string> Names;
    std::vector<bool> Bits;
    std::vector<Stance> Modes;
    std::set<std::string> Tags;
    std::optional<int32_t> Limit;
    std::optional<WorldLength> Reach;
    Traits Flags;
    Grade Mark;

    // Lists every field, secret_ included, so equality notices a value lost in any of them. A new
    // field has to be added here as well as to StaticType and Filled; left out here, its loss
    // would go unnoticed.
    auto Tie() const {
        return std::tie(Title, Flag, Tiny, Byte, Short, UShort, Int, UInt, Long, ULong, Single, Real, Text, Mode, Mask,
                        Colour, Range, Offset, Offsets, Position, Facing, Orientation, Cell, Cells, Step, Steps, Pair,
                        Pairs, Size, Scale, Tint, Bounds, Created, Numbers, Names, Bits, Modes, Tags, Limit, Reach,
                        Flags, Mark, secret_);
    }
    bool operator==(const AllKinds& other) const { return Tie() == other.Tie(); }
    // Lets Filled, a free function, reach the private field.
    void SetSecret(int32_t secret) { secret_ = secret; }

    // The table is built on the first call and shared by later ones through the static reference.
    // The order of the Field calls is the order in which entries are written, and tests that index
    // children rely on it.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<AllKinds>("AllKinds")
                                          .Field("Title", &AllKinds::Title, FieldOptions::FromNodeValueField())
                                          .Field("Flag", &AllKinds::Flag)
                                          .Field("Tiny", &AllKinds::Tiny)
                                          .Field("Byte", &AllKinds::Byte)
                                          .Field("Short", &AllKinds::Short)
                                          .Field("UShort", &AllKinds::UShort)
                                          .Field("Int", &AllKinds::Int)
                                          .Field("UInt", &AllKinds::UInt)
                                          .Field("Long", &AllKinds::Long)
                                          .Field("ULong", &AllKinds::ULong)
                                          .Field("Single", &AllKinds::Single)
                                          .Field("Real", &AllKinds::Real)
                                          .Field("Text", &AllKinds::Text)
                                          .Field("Mode", &AllKinds::Mode)
                                          .Field("Mask", &AllKinds::Mask)
                                          .Field("Colour", &AllKinds::Colour)
                                          .Field("Range", &AllKinds::Range, FieldOptions::KeyNamed("Reach"))
                                          .Field("Offset", &AllKinds::Offset)
                                          .Field("Offsets", &AllKinds::Offsets)
                                          .Field("Position", &AllKinds::Position)
                                          .Field("Facing", &AllKinds::Facing)
                                          .Field("Orientation", &AllKinds::Orientation)
                                          .Field("Cell", &AllKinds::Cell)
                                          .Field("Cells", &AllKinds::Cells)
                                          .Field("Step", &AllKinds::Step)
                                          .Field("Steps", &AllKinds::Steps)
                                          .Field("Pair", &AllKinds::Pair)
                                          .Field("Pairs", &AllKinds::Pairs)
                                          .Field("Size", &AllKinds::Size)
                                          .Field("Scale", &AllKinds::Scale)
                                          .Field("Tint", &AllKinds::Tint)
                                          .Field("Bounds", &AllKinds::Bounds)
                                          .Field("Created", &AllKinds::Created)
                                          .Field("Numbers", &AllKinds::Numbers)
                                          .Field("Names", &AllKinds::Names)
                                          .Field("Bits", &AllKinds::Bits)
                                          .Field("Modes", &AllKinds::Modes)
                                          .Field("Tags", &AllKinds::Tags)
                                          .Field("Limit", &AllKinds::Limit)
                                          .Field("MaybeReach", &AllKinds::Reach)
                                          .Field("Flags", &AllKinds::Flags)
                                          .Field("Mark", &AllKinds::Mark)
                                          .NonPublicField("secret", &AllKinds::secret_)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Described without options, so it is written only when includeAll is true.
    int32_t secret_ = 0;
};

// Holds the values most likely to be damaged by a conversion: INT32_MIN, INT64_MIN and UINT64_MAX
// at the ends of their types, 60000 and 4000000000 beyond the signed range of the same width, and
// negative lengths and offsets. A field left at its default would let a round trip pass even if
// the saver dropped it, so a new field needs a different value here.
AllKinds Filled() {
    using namespace std::chrono;
    AllKinds a;
    a.Title = "Heavy tank";
    a.Flag = true;
    a.Tiny = -100;
    a.Byte = 250;
    a.Short = -30000;
    a.UShort = 60000;
    a.Int = INT32_MIN;
    a.UInt = 4000000000u;
    a.Long = INT64_MIN;
    a.ULong = UINT64_MAX;
    // Neither one tenth nor the third used for Tint has an exact binary form, so the text must
    // carry enough digits to give back the very same float; the comparison allows no tolerance.
    a.Single = 0.1f;
    a.Real = -1e300;
    a.Text = "two words";
    a.Mode = Stance::Defend;
    // No single member has the value 3; it is Ground | Air (1 | 2), so two names have to be
    // written and combined again on reading.
    a.Mask = static_cast<Layers>(3);
    a.Colour = ArgbColor::FromArgb(0x80, 1, 2, 3);
    // Lengths are written in parts of 1024, as 1025 gives "1c1". This one is one and a half times
    // 1024 below zero, so the sign and both parts have to survive.
    a.Range = WorldLength(-1536);
    a.Offset = Int3Offset(-1536, 5, 0);
    a.Offsets = {Int3Offset(1, 2, 3), Int3Offset(-4, 0, 1024)};
    a.Position = Int3Position(7, -8, 9);
    a.Facing = TurnAngle(1000);
    a.Orientation = IntRotation(TurnAngle(1), TurnAngle(256), TurnAngle(1023));
    a.Cell = PackedCell(-5, 17, 3);
    a.Cells = {PackedCell(1, 2), PackedCell(-3, 4)};
    a.Step = CellOffset(-1, 1);
    a.Steps = {CellOffset(2, 3), CellOffset(0, -9)};
    a.Pair = Int2Pair(11, -12);
    a.Pairs = {Int2Pair(1, 1), Int2Pair(2, 2)};
    a.Size = Int2Size(640, 480);
    a.Scale = Float2Vector(0.25f, -3.5f);
    a.Tint = Float3Vector(1.0f / 3.0f, 2, 1e-7f);
    a.Bounds = IntRect(-1, -2, 30, 40);
    // A leap day, with a time to whole seconds, the finest step sys_seconds holds.
    a.Created = sys_days(year(2024) / February / 29) + hours(13) + minutes(45) + seconds(10);
    a.Numbers = {3, -1, 0};
    a.Names = {"alpha", "beta gamma"};
    a.Bits = {true, false, true};
    a.Modes = {Stance::ReturnFire, Stance::HoldFire};
    // std::set sorts these, so the order given here has no influence on the text or the
    // comparison.
    a.Tags = {"b", "a"};
    a.Limit = 12;
    a.Reach = WorldLength(2049);
    a.Flags = Traits{"armored", "tracked"};
    a.Mark = Grade{3};
    a.SetSecret(99);
    return a;
}

// Loads into a fresh default object, so anything the node does not supply shows up as a default
// value and breaks equality with Filled.
AllKinds Reload(const TextNode& node) {
    AllKinds loaded;
    TypedObjectLoader::LoadFieldsFromTextNode(loaded, node);
    return loaded;
}

// includeAll has to be true: equality covers secret_, which is 99 here and would come back as 0 if
// it were left out.
TEST(TypedObjectSaver, WholeObjectReadsBackIntoAnEqualObject) {
    AllKinds original = Filled();
    TextNode node = TypedObjectSaver::SaveObjectNode(original, true);
    EXPECT_EQ(node.Value(), "Heavy tank");
    EXPECT_EQ(Reload(node), original) << TextEntry("AllKinds", node, SharedText());

    // The same through the data-tree text itself.
    std::vector<TextEntry> entries{TextEntry("AllKinds", node, SharedText())};
    // The node alone cannot show whether values with spaces, such as "two words", and the nesting
    // of entries survive being written as characters and parsed again.
    std::string text = WriteTextNodesToString(entries);
    std::vector<TextEntry> parsed = ParseTextString(text, "saved", true);
    // Stops the test on failure, since the next line indexes parsed[0].
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(Reload(parsed[0].Node()), original) << text;
}

TEST(TypedObjectSaver, ChangedFieldsReadBackOverADefaultObject) {
    AllKinds original = Filled();
    AllKinds reference;
    TextNode changed = TypedObjectSaver::SaveChangedFields(original, reference, true);
    EXPECT_FALSE(changed.Value());        // this form writes every field as an entry
    EXPECT_EQ(Reload(changed).Title, ""); // so the title is not the node's value here
    AllKinds reloaded = Reload(changed);
    // The title was saved as an entry, which the loader does not take for the node's value.
    // Copying it by hand lets the comparison judge all the other fields.
    reloaded.Title = original.Title;
    EXPECT_EQ(reloaded, original);

    // Only what differs, in table order, under the key names.
    AllKinds few;
    // Three assignments give two entries: Numbers is set to the empty list it already had. Int
    // comes before Range in the table, and a length of 3 is 0 * 1024 + 3, hence "0c3".
    few.Int = 5;
    few.Range = WorldLength(3);
    few.Numbers = {};
    TextNode node = TypedObjectSaver::SaveChangedFields(few, reference, false);
    ASSERT_EQ(node.Children().size(), 2u);
    EXPECT_EQ(node.Children()[0].Key(), "Int");
    EXPECT_EQ(node.Children()[0].Node().Value(), "5");
    EXPECT_EQ(node.Children()[1].Key(), "Reach");
    EXPECT_EQ(node.Children()[1].Node().Value(), "0c3");
}

// A list of lists, which the saver flattens: {{1, 2}, {3}} becomes "1, 2, 3".
class Nested : public Object {
public:
    std::vector<std::vector<int32_t>> Groups;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Nested>("Nested").Field("Groups", &Nested::Groups);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A change is judged by the formatted text and not by the values. Both groupings give "1, 2, 3"
// and so no entry, while the empty Nested() gives an empty text and therefore one entry.
TEST(TypedObjectSaver, FieldsWithEqualTextsAreNotChanges) {
    // Nesting is lost in the text, so these two write the same.
    Nested a, b;
    a.Groups = {{1, 2}, {3}};
    b.Groups = {{1}, {2, 3}};
    EXPECT_TRUE(TypedObjectSaver::SaveChangedFields(a, b, true).Children().empty());
    EXPECT_EQ(TypedObjectSaver::SaveChangedFields(a, Nested(), true).Children().size(), 1u);

    // Has a type other than Nested: the object and its reference must share a type, or
    // SaveChangedFields throws instead of comparing.
    class Other : public Object {
    public:
        static const TypeInfo& StaticType() {
            static const TypeInfo& info = TypeInfo::Describe<Other>("Other");
            return info;
        }
        const TypeInfo& Type() const override { return StaticType(); }
    } other;
    EXPECT_THROW(TypedObjectSaver::SaveChangedFields(a, other, true), InvalidOperationError);
}

// Covers the rules on what gets written: a plain public field, a public one marked NotSerialized,
// and three non-public ones, of which plain has no options while declared and renamed do.
class Visibility : public Object {
public:
    int32_t Shown = 1;
    int32_t Skipped = 2;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Visibility>("Visibility")
                .Field("Shown", &Visibility::Shown)
                .Field("Skipped", &Visibility::Skipped, FieldOptions::NotSerialized())
                .NonPublicField("plain", &Visibility::plain_)
                .NonPublicField("declared", &Visibility::declared_, FieldOptions::RequiredField())
                .NonPublicField("renamed", &Visibility::renamed_, FieldOptions::KeyNamed("Alias"));
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t plain_ = 3;
    int32_t declared_ = 4;
    int32_t renamed_ = 5;
};

// Keeps the node's order, so comparing the result checks the sequence of the entries as well as
// which ones were written.
std::vector<std::string> Keys(const TextNode& node) {
    std::vector<std::string> keys;
    for (const TextEntry& e : node.Children()) keys.emplace_back(e.Key().View());
    return keys;
}

// With includeAll false, a non-public field is written only if it was described with options, so
// plain drops out while declared and Alias stay. True adds plain at its place in the table.
// Skipped is absent both times.
TEST(TypedObjectSaver, NonPublicFieldsNeedIncludeAllOrDeclaredOptions) {
    Visibility v;
    EXPECT_EQ(Keys(TypedObjectSaver::SaveObjectNode(v, false)),
              (std::vector<std::string>{"Shown", "declared", "Alias"}));
    EXPECT_EQ(Keys(TypedObjectSaver::SaveObjectNode(v, true)),
              (std::vector<std::string>{"Shown", "plain", "declared", "Alias"}));
    Visibility reference;
    EXPECT_TRUE(TypedObjectSaver::SaveChangedFields(v, reference, true).Children().empty());

    TextEntry one = TypedObjectSaver::SaveFieldNode(v, "renamed");
    EXPECT_EQ(one.Key(), "renamed"); // the field's own name, not its key name
    EXPECT_EQ(one.Node().Value(), "5");
    // Asking for a field by name overrides NotSerialized, but a name that is not in the table
    // throws.
    EXPECT_EQ(TypedObjectSaver::SaveFieldNode(v, "Skipped").Node().Value(), "2");
    EXPECT_THROW(TypedObjectSaver::SaveFieldNode(v, "Missing"), ArgumentError);

    class Nothing : public Object {
    public:
        static const TypeInfo& StaticType() {
            static const TypeInfo& info = TypeInfo::Describe<Nothing>("Nothing");
            return info;
        }
        const TypeInfo& Type() const override { return StaticType(); }
    } nothing;
    // An object without fields still yields a node, one with neither value nor children.
    TextNode empty = TypedObjectSaver::SaveObjectNode(nothing, true);
    EXPECT_FALSE(empty.Value());
    EXPECT_TRUE(empty.Children().empty());
}

// The option spreads the map over the node: each enum key becomes a child's key and its cost that
// child's value, with no entry named Costs around them.
class CostTable : public Object {
public:
    OrderedMap<Stance, int32_t> Costs;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<CostTable>("CostTable")
                .Field("Costs", &CostTable::Costs, FieldOptions::DictionaryFromChildrenField());
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Puts the dictionary option on a vector, which has no keys to turn into child entries, to provoke
// InvalidCastError.
class NotADictionary : public Object {
public:
    std::vector<int32_t> Costs;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<NotADictionary>("NotADictionary")
                .Field("Costs", &NotADictionary::Costs, FieldOptions::DictionaryFromChildrenField());
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Children follow the order of the Add calls, so index 1 is HoldFire with the value 2.
TEST(TypedObjectSaver, DictionariesFromChildrenWriteOneEntryPerItem) {
    CostTable table;
    table.Costs.Add(Stance::Defend, 1);
    table.Costs.Add(Stance::HoldFire, 2);
    TextNode node = TypedObjectSaver::SaveObjectNode(table, false);
    EXPECT_EQ(Keys(node), (std::vector<std::string>{"Defend", "HoldFire"}));
    EXPECT_EQ(node.Children()[1].Node().Value(), "2");

    CostTable reloaded;
    TypedObjectLoader::LoadFieldsFromTextNode(reloaded, node);
    ASSERT_EQ(reloaded.Costs.Count(), 2u);
    EXPECT_EQ(reloaded.Costs.Get(Stance::Defend), 1);
    EXPECT_EQ(reloaded.Costs.Get(Stance::HoldFire), 2);

    // Written as one field, the dictionary is one value text.
    EXPECT_EQ(TypedObjectSaver::FormatValueAsText(table.Costs), "Defend: 1;HoldFire: 2;");
    // SaveChangedFields does not spread the map: its first child holds all the items in one text.
    EXPECT_EQ(TypedObjectSaver::SaveChangedFields(table, CostTable(), false).Children()[0].Node().Value(),
              "Defend: 1;HoldFire: 2;");

    // The vector is empty, so the refusal comes from the field's type and not from an item in it.
    NotADictionary wrong;
    EXPECT_THROW(TypedObjectSaver::SaveObjectNode(wrong, true), InvalidCastError);
}

// The lines of SaveObjectNode's node under the key at the depth, as the
// text writer writes them (less the children with the omitted keys): the
// writer's lines of the entry nested in depth outer entries, less theirs.
std::string EntryText(const Object& object, bool includeAll, int32_t depth,
                      std::span<const std::string_view> omittedKeys) {
    const TextNode saved = TypedObjectSaver::SaveObjectNode(object, includeAll);
    // Keys are compared as they stand in the node, so a field renamed by KeyNamed is omitted by
    // its key name and a dictionary item by its own key.
    std::vector<TextEntry> children;
    for (const TextEntry& child : saved.Children())
        if (std::find(omittedKeys.begin(), omittedKeys.end(), child.Key().View()) == omittedKeys.end())
            children.push_back(child);
    TextEntry entry("Entry", TextNode(saved.Value(), std::move(children)), SharedText());
    // Each level adds one head line above the entry and one step of indentation to it. With depth
    // 2 the lines run Outer, Outer, Entry and its children, so the copy loop starts at index 2 and
    // keeps just the entry's lines.
    for (int32_t level = 0; level < depth; ++level)
        entry = TextEntry("Outer", SharedText(), std::vector<TextEntry>{entry});
    const std::vector<std::string> lines = TextNodeLineIterator(std::span(&entry, 1));
    std::string text;
    for (std::size_t i = static_cast<std::size_t>(depth); i < lines.size(); ++i) text += lines[i] + TextLineSeparator;
    return text;
}

// Ties AppendObjectText to the route through SaveObjectNode and the text writer, so a change to
// the layout or field selection of one has to be made in the other too.
TEST(TypedObjectSaver, AppendedObjectTextIsTheWrittenNode) {
    // A key none of the objects has, so the filter runs but removes nothing.
    const std::string_view none[] = {"Missing"};
    // One key for each type below: Int for AllKinds, Defend for CostTable, Shown for Visibility.
    // Keys an object lacks are simply not matched.
    const std::string_view some[] = {"Int", "Defend", "Shown"};
    CostTable table;
    table.Costs.Add(Stance::Defend, 1);
    table.Costs.Add(Stance::HoldFire, 2);
    struct Case {
        const char* what;
        // Held by reference, and the omitted keys by span, so the objects and key arrays must be
        // named locals that outlive the cases.
        const Object& object;
        bool includeAll;
        int32_t depth;
        std::span<const std::string_view> omitted;
    };
    const AllKinds filled = Filled();
    const Visibility visibility;
    const AllKinds defaults;
    const Case cases[] = {
        {"every field of each kind, the title as the value", filled, true, 0, {}},
        {"the public fields", filled, false, 2, none},
        {"a field left out", filled, true, 1, some},
        {"declared non-public fields", visibility, false, 0, some},
        {"all non-public fields", visibility, true, 3, {}},
        {"a dictionary's items", table, false, 1, some},
        {"default values", defaults, false, 0, {}},
    };
    for (const Case& c : cases) {
        // Text already in the string shows that the call appends and leaves earlier content alone.
        std::string text = "before\n";
        TypedObjectSaver::AppendObjectText(text, c.object, c.includeAll, "Entry", c.depth, c.omitted);
        EXPECT_EQ(text, "before\n" + EntryText(c.object, c.includeAll, c.depth, c.omitted)) << c.what;
    }

    std::string text;
    // After the throw the caller's string is unchanged, so no half-written entry is left in it.
    EXPECT_THROW(TypedObjectSaver::AppendObjectText(text, NotADictionary(), true, "Entry", 0), InvalidCastError);
    EXPECT_TRUE(text.empty()) << "refused before the head line";
}

// An empty list and an empty optional both format as an empty text, so the text alone cannot tell
// them apart. Nested lists lose their grouping in the same way.
TEST(TypedObjectSaver, FormatValueAsTextCases) {
    EXPECT_EQ(TypedObjectSaver::FormatValueAsText(std::vector<int32_t>{}), "");
    EXPECT_EQ(TypedObjectSaver::FormatValueAsText(std::vector<std::vector<int32_t>>{{1, 2}, {3}}), "1, 2, 3");
    EXPECT_EQ(TypedObjectSaver::FormatValueAsText(std::optional<int32_t>()), "");
    EXPECT_EQ(TypedObjectSaver::FormatValueAsText(std::optional<WorldLength>(WorldLength(1025))), "1c1");
    // Local to this test, so no other code uses this FlagSet64 type. The temporary on the next
    // line uses "armored" first, which lists it ahead of "tracked" although the call after it
    // names them the other way round.
    struct FormatTag {};
    FlagSet64<FormatTag>{"armored"}; // names are listed in the order they were first used
    EXPECT_EQ(TypedObjectSaver::FormatValueAsText(FlagSet64<FormatTag>{"tracked", "armored"}), "armored, tracked");
    EXPECT_EQ(TypedObjectSaver::FormatValueAsText(static_cast<Layers>(6)), "Air, Water");
    EXPECT_EQ(TypedObjectSaver::FormatValueAsText(true), "True");
    // Two hex digits for each channel, red first: 255, 0 and 16 give FF, 00 and 10. A color made
    // by FromRgb gets no alpha digits here.
    EXPECT_EQ(TypedObjectSaver::FormatValueAsText(ArgbColor::FromRgb(255, 0, 16)), "FF0010");
    EXPECT_EQ(TypedObjectSaver::FormatValueAsText(1.5), "1.5");
    EXPECT_EQ(TypedObjectSaver::FormatValueAsText(std::set<int32_t>{3, 1}), "1, 3");
}

} // namespace TypedObjectSaverTests
} // namespace Veltor
