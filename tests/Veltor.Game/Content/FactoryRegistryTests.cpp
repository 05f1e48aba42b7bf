// The factory table the object creator asks before any constructor.

#include "Veltor.Game/Support/Types/FactoryRegistry.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Veltor {
namespace FactoryRegistryTests {

// Each way of creating an instance leaves a different text in `How`, so a test can tell which
// route was taken. The default constructor keeps "constructor".
class Made : public Object {
public:
    Made() = default;
    explicit Made(std::string how) : How(std::move(how)) {}
    std::string How = "constructor";
    static std::unique_ptr<Made> FromNode(const TextNode&) { return std::make_unique<Made>("node constructor"); }
    static const TypeInfo& StaticType() {
        // The static local runs the description once, on the first call; later calls return the
        // same object, which lets type identity serve as the lookup key.
        static const TypeInfo& info =
            TypeInfo::Describe<Made>("FactoryMade").NodeConstructor(&Made::FromNode).Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Registered with factories; Made is not, and the lookups are exact.
class Registered final : public Made {
public:
    using Made::Made;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Registered>("FactoryRegistered").Base<Made>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Gets a factory only in the table that takes an argument, so a lookup in the plain table has to
// miss.
class OnlyWithArg final : public Made {
public:
    using Made::Made;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<OnlyWithArg>("FactoryOnlyWithArg").Base<Made>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(FactoryRegistryTest, ServesExactlyTheRegisteredTypeInEachTable) {
    // The table is the process's: the factories below (one holds this
    // test's locals) go with the test.
    struct Unregistered {
        // A destructor does the cleanup because a failed ASSERT_TRUE returns from the test early.
        ~Unregistered() {
            FactoryRegistry::Unregister(Registered::StaticType());
            FactoryRegistry::Unregister(OnlyWithArg::StaticType());
        }
    } unregistered;
    EXPECT_THROW(FactoryRegistry::Register(nullptr, [] { return std::make_unique<Made>(); }), ArgumentNullError);
    EXPECT_THROW(FactoryRegistry::Register(&Registered::StaticType(), nullptr), ArgumentNullError);
    EXPECT_THROW(FactoryRegistry::RegisterWithArg(&Registered::StaticType(), nullptr), ArgumentNullError);

    // Starts non-null, so the null found after the failed lookup proves that TryCreate clears its
    // output.
    std::unique_ptr<Object> made = std::make_unique<Made>();
    EXPECT_FALSE(FactoryRegistry::TryCreate(Registered::StaticType(), made)); // the failed null stored nothing
    EXPECT_EQ(made, nullptr);

    FactoryRegistry::Register(&Registered::StaticType(), [] { return std::make_unique<Registered>("factory"); });
    const std::any* seen = nullptr;
    std::any seenValue;
    // The address shows whether the caller's own object arrived; the copy stays readable after the
    // call has returned.
    FactoryRegistry::RegisterWithArg(&OnlyWithArg::StaticType(), [&](const std::any& argument) {
        seen = &argument;
        seenValue = argument;
        return std::make_unique<OnlyWithArg>("factory with argument");
    });
    ASSERT_TRUE(FactoryRegistry::TryCreate(Registered::StaticType(), made));
    EXPECT_EQ(static_cast<Made&>(*made).How, "factory");
    // Registered derives from Made, yet its factory does not answer for Made. The next two lines
    // show that the two tables are separate as well: a type entered in one is not found in the
    // other.
    EXPECT_FALSE(FactoryRegistry::TryCreate(Made::StaticType(), made)); // not the base
    EXPECT_FALSE(FactoryRegistry::TryCreate(OnlyWithArg::StaticType(), made));
    EXPECT_FALSE(FactoryRegistry::TryCreateWithArg(Registered::StaticType(), std::any(), made));
    const std::any nothing;
    ASSERT_TRUE(FactoryRegistry::TryCreateWithArg(OnlyWithArg::StaticType(), nothing, made));
    // Comparing addresses, not contents, rules out a copy made on the way to the factory.
    EXPECT_EQ(seen, &nothing); // handed on unchanged, empty included

    // The object creator asks the table first, for both kinds of creation.
    EXPECT_EQ(static_cast<Made&>(*ObjectCreator::CreateDefault(Registered::StaticType())).How, "factory");
    // Made has no factory, so creation falls back to its default constructor.
    EXPECT_EQ(static_cast<Made&>(*ObjectCreator::CreateDefault(Made::StaticType())).How, "constructor");
    const TextNode node;
    // OnlyWithArg has no node constructor of its own in its description; the factory supplies the
    // object, and this call overwrites `seenValue`.
    EXPECT_EQ(static_cast<Made&>(*ObjectCreator::CreateFromNode(OnlyWithArg::StaticType(), node)).How,
              "factory with argument");
    // The creator wraps the node's address, not a copy of the node. This form of any_cast throws
    // unless the stored type is exactly `const TextNode*`.
    EXPECT_EQ(std::any_cast<const TextNode*>(seenValue), &node);
    // With no factory for Made, the node constructor from its type description is used.
    EXPECT_EQ(static_cast<Made&>(*ObjectCreator::CreateFromNode(Made::StaticType(), node)).How, "node constructor");
}

} // namespace FactoryRegistryTests
} // namespace Veltor
