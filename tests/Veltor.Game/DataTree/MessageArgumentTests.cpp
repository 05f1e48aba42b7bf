#include "Veltor.Game/DataTree/MessageArgument.h"

#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/TestStance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Veltor {
namespace MessageArgumentTests {

// Stands for any object that is passed as an argument through its ToString, by reference or by
// pointer.
struct Named {
    std::string ToString() const { return "named object"; }
};

TEST(MessageArgument, NumbersKeepTheirExactValueAndEverythingElseIsText) {
    const Named object;
    const Named* noObject = nullptr;
    const char* noText = nullptr;
    struct Case {
        MessageArgument argument;
        FluentValue value;
    };
    // Not each integer type becomes a number: uint16_t gives the text "65535", while its 8-bit and
    // 32-bit unsigned neighbours stay numeric. A char32_t becomes UTF-8, so U+00E9 gives two
    // bytes.
    const Case cases[] = {
        {uint8_t{200}, FluentNumber(int64_t{200})},
        {int8_t{-5}, FluentNumber(int64_t{-5})},
        {int16_t{-300}, FluentNumber(int64_t{-300})},
        {int32_t{16777217}, FluentNumber(int64_t{16777217})}, // 2^24 + 1: a float would make it 16777216
        {uint32_t{4000000000u}, FluentNumber(int64_t{4000000000})},
        {std::numeric_limits<int64_t>::min(), FluentNumber(std::numeric_limits<int64_t>::min())},
        {9007199254740993LL, FluentNumber(int64_t{9007199254740993})}, // 2^53 + 1: beyond a double too
        {std::numeric_limits<uint64_t>::max(), FluentNumber(std::numeric_limits<uint64_t>::max())},
        {1.5f, FluentNumber(1.5)},
        {0.1, FluentNumber(0.1)},
        {uint16_t{65535}, "65535"},
        {true, "True"},
        {false, "False"},
        {'x', "x"},
        {U'\u00E9', "\xC3\xA9"},
        {Testing::Stance::ReturnFire, "ReturnFire"},
        {object, "named object"},
        {&object, "named object"},
        {"text", "text"},
        {std::string("string"), "string"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToMessageArgument(c.argument), c.value);
    // The float rounds to 16777216, so the comparison itself must tell the two apart, or the table
    // above would prove nothing.
    EXPECT_FALSE(FluentNumber(int64_t{16777217}).SameValue(FluentNumber(static_cast<double>(16777217.0f))));

    // A typed null pointer, to an object or to text, counts as absent just like nullptr.
    for (const MessageArgument& absent :
         {MessageArgument(), MessageArgument(nullptr), MessageArgument(noObject), MessageArgument(noText)}) {
        EXPECT_TRUE(absent.IsAbsent());
        EXPECT_THROW(ToMessageArgument(absent), ArgumentNullError);
    }
}

TEST(MessageArgument, PairsBecomeADictionaryInArrayOrder) {
    const std::vector<std::pair<std::string, MessageArgument>> pairs = {{"b", 1}, {"a", "text"}, {"b", 2}};
    FluentArguments arguments = ArgumentPairsToDictionary(pairs);
    // The second "b" overwrites the value 1 with 2 but keeps the first one's place, leaving two
    // entries.
    ASSERT_EQ(arguments.Count(), 2u);
    EXPECT_EQ(arguments.At(0).first, "b");
    EXPECT_EQ(arguments.At(0).second, FluentValue(FluentNumber(int64_t{2})));
    EXPECT_EQ(arguments.At(1).second, FluentValue("text"));
}

} // namespace MessageArgumentTests
} // namespace Veltor
