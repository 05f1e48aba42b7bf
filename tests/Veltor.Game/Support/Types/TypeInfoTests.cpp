/*
 * Checks runtime type descriptions by casting, reading fields, calling properties and methods, and
 * building objects from small fixture hierarchies. A described fixture hands out its description
 * through a static StaticType(), and the Object subclasses also return it from a virtual Type(),
 * so a test holding just an Object can reach the most derived description. Many checks compare the
 * addresses of descriptions, so a type has to give the same object on each call. Expected numbers
 * come from the fixtures' default member values, so a changed default such as Side 3 or Id 7
 * changes results in several tests.
 */
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Collections/FlagSet64.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor {
namespace TypeInfoTests {

class IShape {
public:
    virtual ~IShape() = default;
    virtual int32_t Area() const = 0;
    static const TypeInfo& StaticType() {
        // The local static is initialised on the first call and later calls return the same
        // object, which the address comparisons in the tests depend on.
        static const TypeInfo& info = TypeInfo::DescribeInterface<IShape>("IShape");
        return info;
    }
};

class INamed {
public:
    virtual ~INamed() = default;
    virtual std::string Label() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<INamed>("INamed");
        return info;
    }
};

// Described like the other interfaces but implemented by no fixture, so a cast to it tests a plain
// mismatch and not a type that lacks a description.
class IUnused {
public:
    virtual ~IUnused() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<IUnused>("IUnused");
        return info;
    }
};

// The description has no Creatable(), which is why the registry test expects Create("Widget") to
// throw even though the class can be default-constructed.
class Widget : public Object {
public:
    int32_t Id = 7;
    std::string Title = "widget";
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Widget>("Widget").Field("Id", &Widget::Id).Field("Title", &Widget::Title);
        return info;
    }
    // Derived classes repeat this override with their own StaticType(). Without it, an object seen
    // through Object would report the description of its base.
    const TypeInfo& Type() const override { return StaticType(); }
};

// Widget comes first, so the interface subobjects sit at non-zero offsets and
// a wrong upcast would show.
class Square : public Widget, public IShape, public INamed {
public:
    // The default of 3 gives the area 9 and the label "square 3" that later tests expect.
    int32_t Side = 3;
    std::vector<std::string> Tags;
    // Starts out empty, which the optional checks rely on before they emplace a value.
    std::optional<int64_t> Weight;
    int32_t Area() const override { return Side * Side; }
    std::string Label() const override { return "square " + std::to_string(Side); }
    static const TypeInfo& StaticType() {
        // The order of the calls shows in the results: Interfaces() is expected to give IShape
        // before INamed, and Fields() to give Side, Tags, Weight.
        static const TypeInfo& info = TypeInfo::Describe<Square>("Square")
                                          .Base<Widget>()
                                          .Interface<IShape>()
                                          .Interface<INamed>()
                                          .Field("Side", &Square::Side)
                                          .Field("Tags", &Square::Tags)
                                          .Field("Weight", &Square::Weight)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class BigSquare : public Square {
public:
    int32_t Scale = 10;
    // The qualified call runs the base version directly; a plain Area() would call this override
    // again without end. With the defaults the result is 10 * (3 * 3) = 90.
    int32_t Area() const override { return Scale * Square::Area(); }
    static const TypeInfo& StaticType() {
        // Names just the direct base. Widget, IShape and INamed have to be reached through the
        // description of Square, which the inheritance test checks.
        static const TypeInfo& info =
            TypeInfo::Describe<BigSquare>("BigSquare").Base<Square>().Field("Scale", &BigSquare::Scale).Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A value type outside the Object hierarchy. It has no virtual Type(), so its description is
// reached statically and its fields by raw address. Height is the second field described, so it
// has index 1.
struct Extent {
    int32_t Width = 0;
    int32_t Height = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Extent>("Extent").Field("Width", &Extent::Width).Field("Height", &Extent::Height);
        return info;
    }
};

// Empty, because it serves as a template argument alone: FieldMarker<Highlighted>() attaches it
// and HasMarker<Highlighted>() asks for it.
struct Highlighted {};
// Makes FlagSet64<FamilyTag> a type of its own; no object of the tag is needed.
struct FamilyTag {};

// The signed underlying type and the negative member are deliberate inputs: -1 in eight bits has
// to widen to 64 set bits, not to 255.
enum class Mood : int8_t { Calm = 0, Cross = -1, Glad = 3 };
// The unnamed parameter is there for overload selection and its value is ignored. Since the
// function stands in the enum's own namespace, argument-dependent lookup can find it from a
// template elsewhere.
std::span<const EnumMember> EnumMembers(Mood) {
    // Static storage keeps the array alive after the return; a span over an automatic array would
    // dangle.
    static constexpr EnumMember members[] = {{Mood::Calm, "Calm"}, {Mood::Cross, "Cross"}, {Mood::Glad, "Glad"}};
    return members;
}
// Has no EnumMembers overload, so its described member list is expected to be empty.
enum class Plain { A, B };

// Properties, static loaders, markers and non-public members.
class Gauge : public Object {
public:
    int32_t Level() const { return level_; }
    // Storing ten times the argument makes a setter call distinguishable from a direct write:
    // setting 4 leaves 40 in level_.
    void SetLevel(int32_t level) { level_ = level * 10; }
    const std::string& Label() const noexcept { return label_; }
    // The brackets serve the same end as the factor in SetLevel: "x" arrives as "[x]" only if the
    // setter ran.
    void SetLabel(const std::string& label) noexcept { label_ = "[" + label + "]"; }
    // Ignores the node and returns a constant, so a result of 77 shows that this loader was the
    // one invoked.
    static int32_t LoadLevel(const TextNode&) { return 77; }
    int32_t Doubled() const { return level_ * 2; }
    std::vector<int32_t> Marks;

    static const TypeInfo& StaticType() {
        // A marker applies to the field described just before it, so Highlighted belongs to Marks
        // and moving that call would mark another field. The raw member is the field "level" while
        // the accessor pair is the property "Level"; the names differ in case and are looked up
        // separately. Doubled has a getter alone, which makes it read-only.
        static const TypeInfo& info = TypeInfo::Describe<Gauge>("Gauge")
                                          .Field("Marks", &Gauge::Marks)
                                          .FieldMarker<Highlighted>()
                                          .NonPublicField("level", &Gauge::level_)
                                          .Property("Level", &Gauge::Level, &Gauge::SetLevel)
                                          .NonPublicProperty("Label", &Gauge::Label, &Gauge::SetLabel)
                                          .Property("Doubled", &Gauge::Doubled)
                                          .Loader("LoadLevel", &Gauge::LoadLevel);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t level_ = 0;
    std::string label_;
};

// Adds no members of its own, so whatever the lookup test finds through it must come from Gauge,
// and DeclaringType() must name Gauge.
class BigGauge : public Gauge {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<BigGauge>("BigGauge").Base<Gauge>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Flattens ancestors to their names in the order given, so one vector comparison checks both
// content and order.
std::vector<std::string> Names(std::span<const TypeAncestor> ancestors) {
    std::vector<std::string> names;
    for (const TypeAncestor& a : ancestors) names.push_back(a.Type->Name());
    return names;
}

TEST(TypeInfo, ClassWithTwoInterfacesIsFoundUnderEach) {
    Square square;
    // Starting from Object* hides the static type, so the casts below have to work from the
    // runtime description.
    Object* object = &square;

    IShape* shape = TypeCast<IShape>(object);
    INamed* named = TypeCast<INamed>(object);
    Widget* widget = TypeCast<Widget>(object);
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(named, nullptr);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(shape, static_cast<IShape*>(&square));
    EXPECT_EQ(named, static_cast<INamed*>(&square));
    EXPECT_EQ(shape->Area(), 9);
    EXPECT_EQ(named->Label(), "square 3");
    EXPECT_EQ(TypeCast<Square>(object), &square);
    EXPECT_EQ(TypeCast<IUnused>(object), nullptr);
    EXPECT_EQ(TypeCast<BigSquare>(object), nullptr);
    // The static_cast gives the null a type from which the template can deduce its source. A null
    // input yields null and no error.
    EXPECT_EQ(TypeCast<IShape>(static_cast<Object*>(nullptr)), nullptr);

    EXPECT_TRUE(IsOfType<INamed>(object));
    EXPECT_FALSE(IsOfType<IUnused>(object));
}

TEST(TypeInfo, DerivedClassInheritsBasesAndInterfaces) {
    BigSquare big;
    Object* object = &big;
    ASSERT_NE(TypeCast<IShape>(object), nullptr);
    // 90 rather than 9 shows that the interface pointer reaches the BigSquare override.
    EXPECT_EQ(TypeCast<IShape>(object)->Area(), 90);
    EXPECT_EQ(TypeCast<INamed>(object), static_cast<INamed*>(&big));
    EXPECT_EQ(TypeCast<Square>(object), static_cast<Square*>(&big));

    const TypeInfo& info = BigSquare::StaticType();
    // Bases come nearest first and leave out the type itself, whereas BaseChain() below begins
    // with the type itself.
    EXPECT_EQ(Names(info.BaseClasses()), (std::vector<std::string>{"Square", "Widget"}));
    EXPECT_EQ(Names(info.Interfaces()), (std::vector<std::string>{"IShape", "INamed"}));

    std::vector<std::string> chain;
    for (const TypeInfo& t : info.BaseChain()) chain.push_back(t.Name());
    EXPECT_EQ(chain, (std::vector<std::string>{"BigSquare", "Square", "Widget"}));

    EXPECT_TRUE(info.Is(Widget::StaticType()));
    EXPECT_TRUE(info.Is(INamed::StaticType()));
    // Is() works in one direction: a derived type is its base, but the base is not the derived
    // type.
    EXPECT_FALSE(Widget::StaticType().Is(Square::StaticType()));
    EXPECT_EQ(info.Kind(), TypeKind::Class);
    EXPECT_EQ(IShape::StaticType().Kind(), TypeKind::Interface);
    EXPECT_EQ(Extent::StaticType().Kind(), TypeKind::Value);
}

TEST(TypeInfo, FieldsAreListedInDeclarationOrder) {
    const TypeInfo& info = BigSquare::StaticType();
    std::vector<std::string> own;
    for (const FieldInfo& f : Square::StaticType().Fields()) own.push_back(f.Name());
    EXPECT_EQ(own, (std::vector<std::string>{"Side", "Tags", "Weight"}));

    std::vector<std::string> all;
    for (const FieldInfo* f : info.AllFields()) all.push_back(f->Name());
    // The type's own fields come first, then those of each base going up; within a class the
    // declaration order holds. That puts Scale ahead of Side, and Id and Title last.
    EXPECT_EQ(all, (std::vector<std::string>{"Scale", "Side", "Tags", "Weight", "Id", "Title"}));

    const FieldInfo* side = info.FindField("Side");
    ASSERT_NE(side, nullptr);
    // A field found through a derived type still reports the class that described it, here Square
    // and not BigSquare.
    EXPECT_EQ(&side->DeclaringType(), &Square::StaticType());
    EXPECT_EQ(side->ValueType().Kind, ValueKind::Int32);
    EXPECT_EQ(side->ValueType().Name, "Int32");
    EXPECT_EQ(info.FindField("Missing"), nullptr);
}

TEST(TypeInfo, FieldAccessReachesTheMemberThroughAnyBase) {
    BigSquare big;
    Object& object = big;
    const TypeInfo& info = object.Type();

    // Get returns a reference into the object, so the assignment writes the member itself. The
    // object may be passed as Object&, although Side is declared in Square.
    info.FindField("Side")->Get<int32_t>(object) = 5;
    info.FindField("Title")->Get<std::string>(object) = "renamed";
    EXPECT_EQ(big.Side, 5);
    EXPECT_EQ(big.Title, "renamed");
    EXPECT_EQ(info.FindField("Id")->Get<int32_t>(object), 7);
    // The requested type must match the member's type; an int32_t field is not widened to int64_t.
    EXPECT_THROW(info.FindField("Side")->Get<int64_t>(object), InvalidCastError);

    // Extent is no Object, so the field is reached through an untyped address. Nothing checks the
    // cast on that address, which has to name the member's real type.
    Extent extent;
    *static_cast<int32_t*>(Extent::StaticType().Fields()[1].Address(&extent)) = 12;
    EXPECT_EQ(extent.Height, 12);
}

TEST(TypeInfo, GenericFamiliesDescribeTheirElements) {
    const TypeInfo& info = Square::StaticType();
    const FieldValueType& tags = info.FindField("Tags")->ValueType();
    // An ASSERT ends the test here on a wrong kind, before Element is dereferenced.
    ASSERT_EQ(tags.Kind, ValueKind::Vector);
    EXPECT_EQ(tags.Element->Kind, ValueKind::String);
    EXPECT_EQ(tags.Name, "List<String>");

    Square square;
    void* list = info.FindField("Tags")->Address(static_cast<Object&>(square));
    // Resizing the empty vector to 2 creates two empty strings. Writing "b" at index 1 leaves
    // index 0 as "", which gives the pair expected below.
    tags.Resize(list, 2);
    *static_cast<std::string*>(tags.At(list, 1)) = "b";
    EXPECT_EQ(tags.Count(list), 2u);
    EXPECT_EQ(square.Tags, (std::vector<std::string>{"", "b"}));

    const FieldValueType& weight = info.FindField("Weight")->ValueType();
    ASSERT_EQ(weight.Kind, ValueKind::Optional);
    EXPECT_EQ(weight.Element->Kind, ValueKind::Int64);
    void* optional = info.FindField("Weight")->Address(static_cast<Object&>(square));
    EXPECT_FALSE(weight.HasValue(optional));
    // An empty optional has no value to point at, so Get gives null. Emplace creates the value
    // first and returns its address for the write.
    EXPECT_EQ(weight.Get(optional), nullptr);
    *static_cast<int64_t*>(weight.Emplace(optional)) = 40;
    EXPECT_EQ(square.Weight, 40);
    weight.Reset(optional);
    EXPECT_FALSE(square.Weight.has_value());

    EXPECT_EQ(FieldValueTypeOf<Extent>().Kind, ValueKind::Described);
    EXPECT_EQ(&FieldValueTypeOf<Extent>().DescribedType(), &Extent::StaticType());
    EXPECT_EQ(FieldValueTypeOf<Extent>().Name, "Extent");
}

TEST(TypeInfo, PropertiesLoadersAndMarkersAreFoundThroughBases) {
    const TypeInfo& info = BigGauge::StaticType();
    BigGauge gauge;
    Object& object = gauge;

    const PropertyInfo* level = info.FindProperty("Level");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->IsPublic());
    EXPECT_EQ(level->ValueType().Kind, ValueKind::Int32);
    EXPECT_EQ(&level->DeclaringType(), &Gauge::StaticType());
    int32_t four = 4;
    // Values travel as untyped pointers, so the variable behind the pointer must have the
    // property's value type. The setter turns 4 into 40, and the checks on Doubled and on the raw
    // field further down depend on that state.
    level->SetValue(object, &four);
    int32_t read = 0;
    level->GetValue(object, &read);
    EXPECT_EQ(read, 40);

    const PropertyInfo* label = info.FindProperty("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->IsPublic());
    std::string text = "x";
    label->SetValue(object, &text);
    EXPECT_EQ(gauge.Label(), "[x]");
    // Marks is a field, and fields are not found by a property lookup.
    EXPECT_EQ(info.FindProperty("Marks"), nullptr);
    const PropertyInfo* doubled = info.FindProperty("Doubled");
    ASSERT_NE(doubled, nullptr);
    EXPECT_TRUE(doubled->IsReadOnly());
    EXPECT_FALSE(level->IsReadOnly());
    doubled->GetValue(object, &read);
    // Twice the stored 40, not twice the 4 that was passed in.
    EXPECT_EQ(read, 80);
    // Writing a property without a setter throws and is not silently ignored.
    EXPECT_THROW(doubled->SetValue(object, &four), InvalidOperationError);

    const StaticLoaderInfo* loader = info.FindLoader("LoadLevel");
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(&loader->DeclaringType(), &Gauge::StaticType());
    int32_t loaded = 0;
    loader->Invoke(TextNode(), &loaded);
    EXPECT_EQ(loaded, 77);
    EXPECT_EQ(info.FindLoader("LoadNothing"), nullptr);

    EXPECT_TRUE(info.FindField("Marks")->HasMarker<Highlighted>());
    EXPECT_TRUE(info.FindField("Marks")->IsPublic());
    EXPECT_FALSE(info.FindField("level")->HasMarker<Highlighted>());
    EXPECT_FALSE(info.FindField("level")->IsPublic());
    // Reads the private member directly, without the getter, and sees what the setter stored.
    EXPECT_EQ(info.FindField("level")->Get<int32_t>(object), 40);
}

TEST(TypeInfo, EnumerationsSetsMapsAndFlagSetsAreDescribed) {
    const FieldValueType& mood = FieldValueTypeOf<Mood>();
    ASSERT_EQ(mood.Kind, ValueKind::Enum);
    EXPECT_EQ(mood.Element->Kind, ValueKind::Int8);
    // Checked with ASSERT because the lines below index into the members.
    ASSERT_EQ(mood.EnumMembers.size(), 3u);
    EXPECT_EQ(mood.EnumMembers[1].Name, "Cross");
    EXPECT_EQ(mood.EnumMembers[1].Bits, ~uint64_t{0}); // -1 sign-extended
    Mood m = Mood::Calm;
    // Bits are matched by numeric value and not by position: 3 is Glad, although Glad has index 2.
    mood.SetEnumBits(&m, 3);
    EXPECT_EQ(m, Mood::Glad);
    EXPECT_EQ(mood.GetEnumBits(&m), 3u);
    EXPECT_TRUE(FieldValueTypeOf<Plain>().EnumMembers.empty());

    const FieldValueType& set = FieldValueTypeOf<std::set<int32_t>>();
    ASSERT_EQ(set.Kind, ValueKind::Set);
    std::set<int32_t> numbers;
    int32_t two = 2, one = 1;
    // The 2 goes in before the 1 and then once more, so the checks below cover both ordering and
    // duplicates: two elements remain, and the first is 1.
    set.Insert(&numbers, &two);
    set.Insert(&numbers, &one);
    set.Insert(&numbers, &two);
    EXPECT_EQ(set.Count(&numbers), 2u);
    EXPECT_EQ(*static_cast<const int32_t*>(set.Elements(&numbers)[0]), 1);

    using Costs = OrderedMap<std::string, int32_t>;
    const FieldValueType& map = FieldValueTypeOf<Costs>();
    ASSERT_EQ(map.Kind, ValueKind::Map);
    EXPECT_EQ(map.Name, "Dictionary<String, Int32>");
    Costs costs;
    std::string b = "b", a = "a";
    // "b" is added before "a" so that entry order can be told from key order: entries[0] must be
    // "b".
    map.AddEntry(&costs, &b, &two);
    map.AddEntry(&costs, &a, &one);
    // A repeated key throws and does not overwrite, and the entry count below stays at 2.
    EXPECT_THROW(map.AddEntry(&costs, &a, &two), ArgumentError);
    auto entries = map.Entries(&costs);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(*static_cast<const std::string*>(entries[0].first), "b");

    using Family = FlagSet64<FamilyTag>;
    const FieldValueType& flags = FieldValueTypeOf<Family>();
    ASSERT_EQ(flags.Kind, ValueKind::FlagSet);
    Family family;
    std::vector<std::string> names{"x", "y"};
    // Names that the set has not seen are accepted, and reading them back gives the same names in
    // the same order.
    flags.SetFromNames(&family, names);
    EXPECT_EQ(flags.Names(&family), names);

    // Boxes carry values of the type and refuse others.
    std::any box = FieldValueTypeOf<int32_t>().NewBox();
    *static_cast<int32_t*>(FieldValueTypeOf<int32_t>().BoxAddress(box)) = 9;
    int32_t target = 0;
    EXPECT_TRUE(FieldValueTypeOf<int32_t>().TakeFromBox(&target, box));
    EXPECT_EQ(target, 9);
    std::any other = std::string("no");
    // A box holding another type is refused through the return value, while BoxAddress below
    // reports the same mismatch as null. Neither throws.
    EXPECT_FALSE(FieldValueTypeOf<int32_t>().TakeFromBox(&target, other));
    EXPECT_EQ(FieldValueTypeOf<int32_t>().BoxAddress(other), nullptr);
}

TEST(TypeRegistry, CreatesByNameAndReportsErrors) {
    TypeRegistry registry;
    registry.Add<Widget>();
    registry.Add<Square>();
    registry.Add<BigSquare>();
    registry.Add<Square>(); // the same description again is harmless
    // Four Add calls leave three entries, since the second Square does not count.
    EXPECT_EQ(registry.Count(), 3u);

    std::unique_ptr<Object> created = registry.Create("Square");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(&created->Type(), &Square::StaticType());
    EXPECT_EQ(TypeCast<IShape>(created.get())->Area(), 9);

    std::unique_ptr<INamed> named = registry.CreateAs<INamed>("BigSquare");
    // BigSquare inherits Label() from Square, so a label with the default Side of 3 is correct
    // here.
    EXPECT_EQ(named->Label(), "square 3");

    // Three failures with three different errors: an unknown name, a known type that is not
    // creatable, and a creatable type that lacks the requested interface. Find, in contrast,
    // answers an unknown name with null.
    EXPECT_THROW(registry.Create("Circle"), KeyNotFoundError);
    EXPECT_THROW(registry.Create("Widget"), InvalidOperationError);
    EXPECT_THROW(registry.CreateAs<IUnused>("Square"), InvalidCastError);
    EXPECT_EQ(registry.Find("Circle"), nullptr);

    // Another description under a taken name.
    static const TypeInfo& impostor = TypeInfo::Describe<Extent>("Square");
    // The name "Square" is taken by a different description, so this throws, unlike the repeated
    // Add above. The order check below shows that the failed call left no entry.
    EXPECT_THROW(registry.Add(impostor), InvalidOperationError);

    std::vector<std::string> order;
    for (const TypeInfo* t : registry.Types()) order.push_back(t->Name());
    // Types keep the order of their first registration; adding Square again did not move it.
    EXPECT_EQ(order, (std::vector<std::string>{"Widget", "Square", "BigSquare"}));
}

// A class built from named values, and one built from a node.
class Crate : public Object {
public:
    Crate(const Extent& size, std::string label, int32_t* counter) : Size(size), Label(std::move(label)) {
        // Counts constructions for the caller. Null is allowed and means that nobody is counting.
        if (counter != nullptr) ++*counter;
    }
    // C++ has no pointer to a constructor, so this factory with the same parameters is what the
    // description registers.
    static std::unique_ptr<Crate> Make(const Extent& size, std::string label, int32_t* counter) {
        return std::make_unique<Crate>(size, std::move(label), counter);
    }
    // Copies the node's text into a string owned by the crate, uses a fixed 1 by 1 size and passes
    // no counter, so crates built this way are not counted.
    static std::unique_ptr<Crate> FromNode(const TextNode& node) {
        return std::make_unique<Crate>(Extent{1, 1}, std::string(node.Value().View()), nullptr);
    }
    Extent Size;
    std::string Label;
    static const TypeInfo& StaticType() {
        // The names are matched to the parameters of Make by position, so reordering those
        // parameters means reordering this list too.
        static const TypeInfo& info = TypeInfo::Describe<Crate>("Crate")
                                          .Constructor({"size", "label", "counter"}, &Crate::Make)
                                          .NodeConstructor(&Crate::FromNode);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(TypeInfo, CreationConstructorTakesValuesByParameter) {
    const ConstructorInfo* constructor = Crate::StaticType().CreationConstructor();
    ASSERT_NE(constructor, nullptr);
    EXPECT_EQ(&constructor->DeclaringType(), &Crate::StaticType());
    EXPECT_EQ(std::vector<std::string>(constructor->ParameterNames().begin(), constructor->ParameterNames().end()),
              (std::vector<std::string>{"size", "label", "counter"}));
    // Being Creatable does not give a type a creation constructor; Square has the one without the
    // other.
    EXPECT_EQ(Square::StaticType().CreationConstructor(), nullptr);
    // Each value type describes the type its argument is handed as.
    ASSERT_EQ(constructor->ParameterValueTypes().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(constructor->ParameterValueTypes()[i]->CppType, constructor->ParameterTypes()[i]) << i;
    EXPECT_EQ(constructor->ParameterValueTypes()[1]->Kind, ValueKind::String);

    int32_t made = 0;
    const Extent size{2, 3};
    // A reference parameter also takes a pointer to its type.
    for (std::any sizeValue : {std::any(size), std::any(&size)}) {
        // The text is wrapped in std::string explicitly because the box has to hold the
        // parameter's type; a bare literal would be stored as const char*.
        std::any label = std::string("fragile"), counter = &made;
        // Invoke gets pointers to the boxes in parameter order, so the boxes must outlive the
        // call.
        const std::any* values[] = {&sizeValue, &label, &counter};
        std::unique_ptr<Object> object = constructor->Invoke(values);
        auto* crate = TypeCast<Crate>(object.get());
        ASSERT_NE(crate, nullptr);
        EXPECT_EQ(crate->Size.Height, 3);
        EXPECT_EQ(crate->Label, "fragile");
    }
    // One construction for each of the two forms of the size argument, by value and by pointer.
    EXPECT_EQ(made, 2);

    std::any sizeValue = size, wrongLabel = "not a std::string", counter = &made;
    // A typed null pointer has the accepted pointer form but nothing to refer to, so the error
    // expected is ArgumentNullError and not a cast error.
    std::any nullSize = static_cast<Extent*>(nullptr);
    const std::any* wrong[] = {&sizeValue, &wrongLabel, &counter};
    // Written as try and catch because the message is checked as well: it must name the parameter
    // at fault, 'label'.
    try {
        constructor->Invoke(wrong);
        ADD_FAILURE() << "a const char* passed for a std::string";
    } catch (const InvalidCastError& error) {
        EXPECT_NE(std::string(error.what()).find("'label'"), std::string::npos) << error.what();
    }
    std::any label = std::string("x");
    const std::any* nullFirst[] = {&nullSize, &label, &counter};
    EXPECT_THROW(constructor->Invoke(nullFirst), ArgumentNullError);
    const std::any* tooFew[] = {&sizeValue};
    // One value for three parameters is refused by count.
    EXPECT_THROW(constructor->Invoke(tooFew), ArgumentError);
}

// An interface describing its members, and a class implementing one of
// them without offering it as its own.
class IDialMeter {
public:
    virtual ~IDialMeter() = default;
    // Gives one result by return value and the other through the reference, so a reflected call
    // has to carry both back.
    virtual int32_t Read(int32_t scale, int32_t& remainder) const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<IDialMeter>("IDialMeter")
                                          .Method("Read", &IDialMeter::Read, {Param("scale"), Param("remainder")});
        return info;
    }
};

class MeterGauge : public Widget, public IDialMeter {
public:
    int32_t Read(int32_t scale, int32_t& remainder) const override {
        // With Id 7 and scale 2 the remainder is 1 and the quotient 3. The scale must not be zero,
        // as both lines divide by it.
        remainder = Id % scale;
        return Id / scale;
    }
    static const TypeInfo& StaticType() {
        // Read is described as non-public under a qualified name here, while the interface's own
        // description offers it as "Read". The test calls it through the latter.
        static const TypeInfo& info =
            TypeInfo::Describe<MeterGauge>("MeterGauge")
                .Base<Widget>()
                .Interface<IDialMeter>()
                .NonPublicMethod("IDialMeter::Read", &MeterGauge::Read, {Param("scale"), Param("remainder")})
                .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(TypeInfo, InterfacesDescribeMethodsCalledThroughTheImplementingClass) {
    const MethodInfo& read = IDialMeter::StaticType().Methods()[0];
    EXPECT_EQ(&read.DeclaringType(), &IDialMeter::StaticType());
    // A by-value parameter is an input; the non-const reference in second place is reported as an
    // out parameter.
    EXPECT_FALSE(read.Parameters()[0].IsOut());
    EXPECT_TRUE(read.Parameters()[1].IsOut());
    EXPECT_FALSE(MeterGauge::StaticType().Methods()[0].IsPublic());

    MeterGauge gauge; // Id 7, behind the Widget base
    // The second box is a slot for the out parameter. It already holds an int32_t, and the call
    // replaces the 0 with the remainder 1.
    std::any arguments[] = {std::any(int32_t{2}), std::any(int32_t{0})};
    EXPECT_EQ(std::any_cast<int32_t>(read.Invoke(gauge, arguments)), 3);
    EXPECT_EQ(std::any_cast<int32_t>(arguments[1]), 1);
    Widget plain;
    // Widget does not implement IDialMeter, so the interface's method cannot be applied to it.
    EXPECT_THROW(read.Invoke(plain, arguments), InvalidCastError);
}

TEST(TypeInfo, NodeConstructorAndOneCreationConstructorAtMost) {
    std::vector<TextEntry> entries = {TextEntry("Crate", "boxed", std::vector<TextEntry>{})};
    EXPECT_TRUE(Crate::StaticType().HasNodeConstructor());
    std::unique_ptr<Object> crate = Crate::StaticType().CreateFromNode(entries[0].Node());
    // The label shows that the node's value went through FromNode.
    EXPECT_EQ(TypeCast<Crate>(crate.get())->Label, "boxed");
    EXPECT_FALSE(Square::StaticType().HasNodeConstructor());
    EXPECT_THROW(Square::StaticType().CreateFromNode(entries[0].Node()), InvalidOperationError);

    // The lambda delays the chain until EXPECT_THROW runs it. A second Constructor() on one
    // description is refused, even with other parameter names.
    auto twice = [] {
        const TypeInfo& info = TypeInfo::Describe<Crate>("Crate2")
                                   .Constructor({"size", "label", "counter"}, &Crate::Make)
                                   .Constructor({"a", "b", "c"}, &Crate::Make);
        (void)info;
    };
    EXPECT_THROW(twice(), InvalidOperationError);
}

} // namespace TypeInfoTests
} // namespace Veltor
