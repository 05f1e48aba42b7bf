/*
 * Checks the shape of NewRandomGuidText's result and that two calls differ.
 */
#include "Veltor.Game/Support/Crypto/RandomGuid.h"

#include <gtest/gtest.h>

#include <regex>

namespace Veltor {
namespace RandomGuidTests {

TEST(RandomGuid, IsAVersion4IdentifierThatDoesNotRepeat) {
    // The third group starts with the version, the fourth with variant bits 10, hence 8 to b.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::string first = NewRandomGuidText();
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_NE(NewRandomGuidText(), first);
}

} // namespace RandomGuidTests
} // namespace Veltor
