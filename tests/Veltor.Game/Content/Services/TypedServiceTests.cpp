/*
 * Tests the pairing of a service instance with the type it is registered under: the constructor
 * refuses null parts and instances of another type, and equality and hash go by object identity,
 * not by content.
 */
#include "Veltor.Game/Content/Services/TypedService.h"

#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Content/TestServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor {
namespace TypedServiceTests {

using Testing::Greeter;
using Testing::PlainService;
using Testing::RecordingService;

TEST(TypedService, AnInstanceMustBeOfTheTypeItIsRegisteredUnder) {
    auto plain = std::make_shared<PlainService>();
    auto recording = std::make_shared<RecordingService>("r", std::make_shared<std::vector<std::string>>());
    EXPECT_THROW(TypedService(nullptr, plain), ArgumentNullError);
    EXPECT_THROW(TypedService(&PlainService::StaticType(), nullptr), ArgumentNullError);
    try {
        // Neither part is null here, so the refusal comes from the type check, and it names the
        // instance, not the type.
        TypedService(&RecordingService::StaticType(), plain);
        ADD_FAILURE() << "a PlainService was accepted as a RecordingService";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.ParamName(), "instance");
    }
    EXPECT_TRUE(TypedService::Create<Greeter>(recording).IsValid());
    EXPECT_TRUE(TypedService::Create<PlainService>(plain).IsValid());
    EXPECT_FALSE(TypedService().IsValid());
}

TEST(TypedService, EqualityAndHashGoByTheIdentityOfTypeAndInstance) {
    auto first = std::make_shared<PlainService>();
    auto second = std::make_shared<PlainService>();
    TypedService a = TypedService::Create<PlainService>(first);
    EXPECT_EQ(a, TypedService::Create<PlainService>(first));
    EXPECT_NE(a, TypedService::Create<PlainService>(second));
    // Multiplication binds tighter than ^, so this reads (type hash * 397) ^ instance hash.
    EXPECT_EQ(a.Hash(), ReferenceIdentityComparer::Hash(&PlainService::StaticType()) * 397 ^
                            ReferenceIdentityComparer::Hash(first.get()));
    EXPECT_EQ(TypedService().Hash(), 0);
    // The step through uint32_t keeps a negative hash from being sign-extended to a 64-bit size_t:
    // -1 becomes 4294967295.
    EXPECT_EQ(std::hash<TypedService>{}(a), static_cast<std::size_t>(static_cast<uint32_t>(a.Hash())));
}

} // namespace TypedServiceTests
} // namespace Veltor
