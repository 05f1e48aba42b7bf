/*
 * Checks how objects are filled from text nodes by way of the field tables their classes describe
 * in StaticType. Small classes declare fields with different options (required, renamed, not
 * serialized, custom loader, taken from the node's value), and the tests load text into them and
 * look at both the values and the errors. Order matters throughout: repeated keys are refused
 * before a field is set, fields are then loaded in turn, and missing required keys are reported
 * together at the end. Some state outlives a single load, namely the invalid value handler and the
 * loader call counter, so tests restore or reset it.
 */
#include "Veltor.Game/DataTree/TypedObjectLoader.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/LocatedContentError.h"
#include "Veltor.Game/DataTree/MissingRequiredFieldsError.h"
#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor {
namespace TypedObjectLoaderTests {

// Returns the node of the first top-level entry, whose key, such as "Unit", is dropped. The source
// name "test" is what error locations start with, and at() throws if the text holds no entry.
TextNode NodeOf(const std::string& text) {
    std::vector<TextEntry> entries = ParseTextString(text, "test", true);
    return entries.at(0).Node();
}

// Its single field is not serialized, so a load has nothing to read. This is the case in which a
// null node is accepted.
class Empty : public Object {
public:
    int32_t Untouched = 3;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Empty>("Empty").Field("Untouched", &Empty::Untouched, FieldOptions::NotSerialized());
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Unit : public Object {
public:
    int32_t HP = 10;
    WorldLength Range = WorldLength(512);
    std::string Name = "unnamed";
    int32_t Armor = 0;
    int32_t Hidden = 5;
    int32_t Cost = 0;
    std::vector<std::string> Sources;

    // Counts calls across all objects, including those of Veteran, which uses the same loader. A
    // test that checks the count sets it to zero first.
    static int32_t loaderCalls;
    // The result depends on how many children the node has and not on their text, so a test can
    // tell that the whole node was passed.
    static int32_t CountChildren(const TextNode& node) {
        ++loaderCalls;
        return static_cast<int32_t>(node.Children().size());
    }

    static const TypeInfo& StaticType() {
        // The local static builds the description once, on the first call. A field may name its
        // loader before that loader is registered further down, because the name is looked up
        // later, when the loading table is built.
        static const TypeInfo& info = TypeInfo::Describe<Unit>("Unit")
                                          .Field("HP", &Unit::HP, FieldOptions::RequiredField())
                                          .Field("Range", &Unit::Range)
                                          .Field("Name", &Unit::Name, FieldOptions::KeyNamed("Title"))
                                          .Field("Armor", &Unit::Armor, FieldOptions::RequiredField())
                                          .Field("Hidden", &Unit::Hidden, FieldOptions::NotSerialized())
                                          .Field("Cost", &Unit::Cost, FieldOptions::CustomLoader("CountChildren"))
                                          .Field("Sources", &Unit::Sources)
                                          .Loader("CountChildren", &Unit::CountChildren)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};
int32_t Unit::loaderCalls = 0;

// Adds fields to an inherited table. Gated names a loader that Unit registers, so the lookup has
// to reach the base class, and its second argument makes the key required.
class Veteran : public Unit {
public:
    int32_t Rank = 1;
    int32_t Gated = 0;
    std::string Caption;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Veteran>("Veteran")
                .Base<Unit>()
                .Field("Rank", &Veteran::Rank, FieldOptions::RequiredField())
                .Field("Gated", &Veteran::Gated, FieldOptions::CustomLoader("CountChildren", true))
                .Field("Caption", &Veteran::Caption, FieldOptions::FromNodeValueField())
                .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Offers one member of each kind that can be set by name: a field taken from the node's value, a
// field registered as non-public under the name "level", and a property that goes through its
// getter and setter.
class Settings : public Object {
public:
    int32_t Volume() const { return volume_; }
    void SetVolume(int32_t volume) { volume_ = volume; }
    std::string Caption;
    int32_t Level = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Settings>("Settings")
                                          .Field("Caption", &Settings::Caption, FieldOptions::FromNodeValueField())
                                          .NonPublicField("level", &Settings::Level)
                                          .Property("Volume", &Settings::Volume, &Settings::SetVolume);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t volume_ = 50;
};

TEST(TypedObjectLoader, FillsFieldsByKeyAndIgnoresUnknownKeys) {
    Unit::loaderCalls = 0;
    Unit unit;
    // The node has six children (HP, Armor, Title, Name, Hidden, Extra), which is the number that
    // Cost receives. Name is stored under "Title", so the "Name" key counts as unknown and is
    // ignored.
    TypedObjectLoader::LoadFieldsFromTextNode(
        unit, NodeOf("Unit:\n\tHP: 40\n\tArmor: 2\n\tTitle: Scout\n\tName: ignored\n\tHidden: 9\n\tExtra: 1\n"));
    EXPECT_EQ(unit.HP, 40);
    EXPECT_EQ(unit.Armor, 2);
    EXPECT_EQ(unit.Name, "Scout");
    EXPECT_EQ(unit.Range, WorldLength(512)); // absent: the constructor's value
    EXPECT_EQ(unit.Hidden, 5);               // not loaded even though its key is there
    EXPECT_EQ(unit.Cost, 6);                 // the custom loader gets the whole node, key or not
    EXPECT_EQ(Unit::loaderCalls, 1);
}

TEST(TypedObjectLoader, ReportsEveryMissingRequiredKeyAfterLoadingTheRest) {
    Veteran veteran;
    Unit::loaderCalls = 0;
    try {
        // Armor, Rank and Gated are absent. The fields that are present must still be set before
        // the error is thrown, and "2c0" stands for 2 * 1024 = 2048.
        TypedObjectLoader::LoadFieldsFromTextNode(veteran, NodeOf("V: Old hand\n\tRange: 2c0\n\tHP: 7\n"));
        FAIL() << "no error";
    } catch (const MissingRequiredFieldsError& e) {
        // The class's own fields first, then those of its base, in order.
        EXPECT_EQ(e.Keys(), (std::vector<std::string>{"Rank", "Gated", "Armor"}));
        EXPECT_STREQ(e.what(), "Missing required fields: Rank, Gated, Armor");
    }
    EXPECT_EQ(veteran.HP, 7);
    EXPECT_EQ(veteran.Range, WorldLength(2048));
    EXPECT_EQ(veteran.Caption, "Old hand");
    EXPECT_EQ(veteran.Gated, 0);     // required, absent: its loader is not called
    EXPECT_EQ(Unit::loaderCalls, 1); // only the base's optional loader ran

    // Loads into the same object again, so Caption has to be overwritten and not just left alone.
    // The node has four children, hence the 4 in Gated, and the text "x" is not converted because
    // the custom loader ignores it.
    EXPECT_NO_THROW(
        TypedObjectLoader::LoadFieldsFromTextNode(veteran, NodeOf("V:\n\tHP: 1\n\tArmor: 1\n\tRank: 3\n\tGated: x\n")));
    EXPECT_EQ(veteran.Rank, 3);
    EXPECT_EQ(veteran.Gated, 4);
    EXPECT_EQ(veteran.Caption, ""); // the node has no value text
}

TEST(TypedObjectLoader, NullsAndRepeatedKeys) {
    Empty empty;
    EXPECT_NO_THROW(TypedObjectLoader::LoadFieldsFromTextNode(empty, nullptr));
    EXPECT_EQ(empty.Untouched, 3);

    Unit unit;
    // A class with fields to load needs a node, so null throws here although Empty accepted it
    // above.
    EXPECT_THROW(TypedObjectLoader::LoadFieldsFromTextNode(unit, nullptr), NullReferenceError);
    EXPECT_THROW(TypedObjectLoader::LoadFieldsFromTextNode(unit, NodeOf("U:\n\tHP: 1\n\tHP: 2\n")), ContentError);
    // The repeat is found before the first field is set, so HP keeps its initial 10 and takes
    // neither 1 nor 2.
    EXPECT_EQ(unit.HP, 10);
    EXPECT_THROW(TypedObjectLoader::LoadFieldValue(&unit.HP, "HP", FieldValueTypeOf<int32_t>(), nullptr, nullptr),
                 NullReferenceError);
}

TEST(TypedObjectLoader, ARepeatedKeyIsRefusedAsTheNodesDictionaryRefusesIt) {
    // Named by its first repeat in the node, whether or not a field reads it,
    // before any field is set.
    const char* texts[] = {"U:\n\tHP: 1\n\tHP: 2\n", "U:\n\tb: 1\n\ta: 1\n\tb: 2\n\ta: 2\n",
                           "U:\n\ta: 1\n\tb: 1\n\tb: 2\n\ta: 2\n", "U:\n\tHP: 3\n\tOther: 1\n\tOther: 2\n"};
    for (const char* text : texts) {
        const TextNode node = NodeOf(text);
        // The expected message comes from ToDictionary itself, so the two refusals are held to the
        // same wording and the same location.
        std::string expected;
        try {
            (void)node.ToDictionary();
        } catch (const ContentError& e) {
            expected = e.what();
        }
        Unit unit;
        try {
            TypedObjectLoader::LoadFieldsFromTextNode(unit, node);
            ADD_FAILURE() << text << " was loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.what(), expected) << text;
        }
        EXPECT_EQ(unit.HP, 10) << text;
    }
}

TEST(TypedObjectLoader, AFailedConversionStopsTheWalkWithEarlierFieldsSet) {
    Unit unit;
    try {
        // Fields are loaded in the order they are declared. HP is set, Range fails on "far", and
        // Armor is never reached, so it stays 0 although its text is valid.
        TypedObjectLoader::LoadFieldsFromTextNode(unit, NodeOf("U:\n\tHP: 3\n\tRange: far\n\tArmor: 4\n"));
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "Invalid value 'far' for field 'Range': not a valid WorldLength.");
    }
    EXPECT_EQ(unit.HP, 3);
    EXPECT_EQ(unit.Range, WorldLength(512));
    EXPECT_EQ(unit.Armor, 0);

    // Messages name the field, not the key it is stored under.
    Unit titled;
    titled.Name = "kept";
    std::vector<std::string> names;
    // The handler is shared by all loads. Setting it returns the one before, which is put back
    // after the load because this lambda refers to a local vector.
    InvalidValueHandler previous = TypedObjectLoader::SetInvalidValueAction(
        [&](std::optional<std::string_view>, const FieldValueType&, std::string_view name) {
            names.emplace_back(name);
            return FieldValue();
        });
    TypedObjectLoader::LoadFieldsFromTextNode(titled, NodeOf("U:\n\tHP: x\n\tArmor: 1\n"));
    TypedObjectLoader::SetInvalidValueAction(previous);
    EXPECT_EQ(names, std::vector<std::string>{"HP"});
    EXPECT_EQ(titled.HP, 0); // the handler's empty value: the default
}

TEST(TypedObjectLoader, AFailureHandlerRecoversEachFieldAndLoadingGoesOn) {
    Unit unit;
    std::vector<std::string> failed;
    auto recover = [&](const SerializedField& row, void* value, const Error& error) {
        // The handler gets the address of the field and has to write a value of the field's own
        // type through it.
        failed.push_back(row.KeyName + ": " + ErrorKindName(error));
        *static_cast<int32_t*>(value) = -1; // both failing fields are int32
    };
    // "x" goes through InvalidValueAction, the repeated loader key through the
    // custom loader's own error, and the missing required key is still
    // reported after all.
    try {
        // HP fails and is recovered, after which Range ("1c0" is 1024) and Sources still load. The
        // missing Armor is not passed to the handler; it arrives as the final error, so the list
        // of failures holds HP alone.
        TypedObjectLoader::LoadFieldsFromTextNode(unit, NodeOf("U:\n\tHP: x\n\tRange: 1c0\n\tSources: a, b\n"),
                                                  recover);
        FAIL() << "no error";
    } catch (const MissingRequiredFieldsError& e) {
        EXPECT_EQ(e.Keys(), std::vector<std::string>{"Armor"});
    }
    EXPECT_EQ(failed, std::vector<std::string>{"HP: ContentError"});
    EXPECT_EQ(unit.HP, -1);
    EXPECT_EQ(unit.Range, WorldLength(1024));
    EXPECT_EQ(unit.Sources, (std::vector<std::string>{"a", "b"}));

    // A rethrowing handler stops the walk.
    auto rethrow = [](const SerializedField&, void*, const Error&) { throw; };
    // A bare throw needs an exception that is being handled, so the loader has to call the handler
    // from inside its catch block. Otherwise the program would terminate.
    EXPECT_THROW(TypedObjectLoader::LoadFieldsFromTextNode(unit, NodeOf("U:\n\tHP: y\n\tArmor: 1\n"), rethrow),
                 ContentError);
}

TEST(TypedObjectLoader, LoadNewMakesAndLoadsAnObject) {
    Unit unit = TypedObjectLoader::LoadNew<Unit>(NodeOf("U:\n\tHP: 12\n\tArmor: 1\n\tSources: a, b\n"));
    EXPECT_EQ(unit.HP, 12);
    EXPECT_EQ(unit.Sources, (std::vector<std::string>{"a", "b"}));

    // A plain struct without the Object base and without Creatable. LoadNew gets by with
    // StaticType and a default constructor, and still enforces required fields.
    struct Extent {
        int32_t Width = 1;
        int32_t Height = 1;
        static const TypeInfo& StaticType() {
            static const TypeInfo& info = TypeInfo::Describe<Extent>("Extent")
                                              .Field("Width", &Extent::Width)
                                              .Field("Height", &Extent::Height, FieldOptions::RequiredField());
            return info;
        }
    };
    Extent extent = TypedObjectLoader::LoadNew<Extent>(NodeOf("E:\n\tHeight: 9\n"));
    EXPECT_EQ(extent.Width, 1);
    EXPECT_EQ(extent.Height, 9);
    EXPECT_THROW(TypedObjectLoader::LoadNew<Extent>(NodeOf("E:\n\tWidth: 9\n")), MissingRequiredFieldsError);
}

TEST(TypedObjectLoader, TryLoadFieldFromDictionaryLeavesAbsentFieldsAlone) {
    Unit unit;
    // The result of FindField is used without a null check, which holds because Unit describes a
    // field of this name.
    const FieldInfo& hp = *Unit::StaticType().FindField("HP");
    OrderedMap<std::string, TextNode> keyMap = NodeOf("U:\n\tHP: 8\n").ToDictionary();
    // The key is passed apart from the field, so the same field can be looked up under another
    // name. With "Life" nothing is found, the result is false, and the 8 loaded before stays.
    EXPECT_TRUE(TypedObjectLoader::TryLoadFieldFromDictionary("HP", hp, keyMap, hp.Address(unit)));
    EXPECT_EQ(unit.HP, 8);
    EXPECT_FALSE(TypedObjectLoader::TryLoadFieldFromDictionary("Life", hp, keyMap, hp.Address(unit)));
    EXPECT_EQ(unit.HP, 8);
}

TEST(TypedObjectLoader, LoadMemberFromTextSetsOneFieldOrProperty) {
    Settings settings;
    // Spaces around both the member name and the value are dropped before use.
    TypedObjectLoader::LoadMemberFromText(settings, "  level ", " 4 ");
    EXPECT_EQ(settings.Level, 4);
    TypedObjectLoader::LoadMemberFromText(settings, "Volume", "80");
    EXPECT_EQ(settings.Volume(), 80);
    // Caption is filled from a node's own value, and the text given here does not count as one, so
    // the call succeeds but Caption ends up empty.
    TypedObjectLoader::LoadMemberFromText(settings, "Caption", "ignored");
    EXPECT_EQ(settings.Caption, "");
    EXPECT_THROW(TypedObjectLoader::LoadMemberFromText(settings, "Brightness", "1"), NotSupportedError);
    // The conversion fails before the setter has any effect, so the volume stays at 80.
    EXPECT_THROW(TypedObjectLoader::LoadMemberFromText(settings, "Volume", "loud"), ContentError);
    EXPECT_EQ(settings.Volume(), 80);

    // Inherited fields are found too.
    Veteran veteran;
    TypedObjectLoader::LoadMemberFromText(veteran, "Armor", "6");
    EXPECT_EQ(veteran.Armor, 6);
}

// The field asks for "LoadValue" while the class registers only "LoadText". Describing the class
// succeeds, and the mismatch shows up at the first load.
class BadLoader : public Object {
public:
    int32_t Value = 0;
    std::string Text;
    static std::string LoadText(const TextNode&) { return "text"; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<BadLoader>("BadLoader")
                                          .Field("Value", &BadLoader::Value, FieldOptions::CustomLoader("LoadValue"))
                                          .Loader("LoadText", &BadLoader::LoadText);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Here the loader's name is found, but it returns a string for an int32 field. This has to be
// refused as well, or a value of the wrong type would be stored.
class MistypedLoader : public Object {
public:
    int32_t Value = 0;
    static std::string LoadText(const TextNode&) { return "text"; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<MistypedLoader>("MistypedLoader")
                .Field("Value", &MistypedLoader::Value, FieldOptions::CustomLoader("LoadText"))
                .Loader("LoadText", &MistypedLoader::LoadText);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(TypedObjectLoader, AnUnknownOrMistypedLoaderFailsWhenTheTableIsBuilt) {
    BadLoader bad;
    TextNode node = NodeOf("B:\n\tValue: 1\n");
    try {
        TypedObjectLoader::LoadFieldsFromTextNode(bad, node);
        FAIL() << "no error";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "BadLoader does not declare a static loader named 'LoadValue' for its fields.");
    }
    // A failed build must not leave a half-made table behind, so the second load has to fail in
    // the same way as the first.
    EXPECT_THROW(TypedObjectLoader::LoadFieldsFromTextNode(bad, node), InvalidOperationError); // nothing was cached
    MistypedLoader mistyped;
    EXPECT_THROW(TypedObjectLoader::LoadFieldsFromTextNode(mistyped, node), InvalidOperationError);
}

TEST(MissingRequiredFieldsError, ListsTheKeysAfterAnOptionalHeader) {
    EXPECT_STREQ(MissingRequiredFieldsError({"A"}).what(), "Missing required fields: A");
    MissingRequiredFieldsError withHeader({"A", "B", "C"}, "Unit Tank");
    // The header is followed by a colon and a lower-case "missing", while the message without a
    // header starts with a capital letter.
    EXPECT_STREQ(withHeader.what(), "Unit Tank: missing required fields: A, B, C");
    EXPECT_EQ(withHeader.Header(), "Unit Tank");
    // An empty list of keys is refused, so an error of this type always has at least one key to
    // name.
    EXPECT_THROW(MissingRequiredFieldsError({}), IndexOutOfRangeError);
}

// Fields that name state flags in each shape a rules field takes, and one
// text that is no flag name.
class FlagNamer : public Object {
public:
    std::string Grant;
    std::optional<std::string> Maybe;
    std::vector<std::string> Many;
    std::set<std::string> Unique;
    OrderedMap<std::string, std::string> ByKind;
    std::string Caption;
    static const TypeInfo& StaticType() {
        // A marker applies to the field described just before it, so it is repeated for each flag
        // field. Caption has none and may hold any text, including "a-b".
        static const TypeInfo& info = TypeInfo::Describe<FlagNamer>("FlagNamer")
                                          .Field("Grant", &FlagNamer::Grant)
                                          .FieldMarker<StateFlagNameField>()
                                          .Field("Maybe", &FlagNamer::Maybe)
                                          .FieldMarker<StateFlagNameField>()
                                          .Field("Many", &FlagNamer::Many)
                                          .FieldMarker<StateFlagNameField>()
                                          .Field("Unique", &FlagNamer::Unique)
                                          .FieldMarker<StateFlagNameField>()
                                          .Field("ByKind", &FlagNamer::ByKind)
                                          .FieldMarker<StateFlagNameField>()
                                          .Field("Caption", &FlagNamer::Caption)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A condition reads "in-apc" as "in minus apc", so a flag granted under that
// name could never be tested: the rules are refused at the name's line.
TEST(TypedObjectLoaderTest, AFlagNameWithADashIsRefusedAtItsLineNamingTheKey) {
    struct Case {
        const char* Lines;
        const char* Key; // null: the rules load
        const char* Name;
    };
    // In lists and sets a single bad element is enough to refuse the field. For the dictionary the
    // values are checked and the keys are not, so "light-tank" is accepted as a key while
    // "in-jeep" is refused as a value.
    const Case cases[] = {
        {"Grant: in-apc", "Grant", "in-apc"},
        {"Maybe: -apc", "Maybe", "-apc"},
        {"Many: ready, in-apc", "Many", "in-apc"},
        {"Unique: ready, x-y", "Unique", "x-y"},
        {"ByKind:\n\t\tlight-tank: rides.tank\n\t\tjeep: in-jeep", "ByKind", "in-jeep"},
        {"Grant: in_apc.ready\n\tMany: a, b\n\tByKind:\n\t\tlight-tank: rides", nullptr, nullptr},
        {"Caption: a-b", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lines);
        const TextNode node = NodeOf(std::string("Namer:\n\t") + c.Lines + "\n");
        FlagNamer namer;
        if (c.Key == nullptr) {
            EXPECT_NO_THROW(TypedObjectLoader::LoadFieldsFromTextNode(namer, node));
            continue;
        }
        try {
            TypedObjectLoader::LoadFieldsFromTextNode(namer, node);
            ADD_FAILURE() << "loaded";
        } catch (const LocatedContentError& error) {
            EXPECT_EQ(error.Place(), "test:2");
            EXPECT_EQ(std::string(error.what()),
                      fmt::format("The flag name '{}' of '{}' holds '-', which a condition reads as a minus: no "
                                  "condition could ever test this flag. Use '_' or '.' instead.",
                                  c.Name, c.Key));
        }
    }
}

} // namespace TypedObjectLoaderTests
} // namespace Veltor
