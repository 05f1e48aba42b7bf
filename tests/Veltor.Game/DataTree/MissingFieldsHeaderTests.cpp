#include "Veltor.Game/DataTree/MissingRequiredFieldsError.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor {
namespace {

TEST(MissingFieldsHeaderTests, OneMissingNameTakesTheSingleNameHeader) {
    MissingRequiredFieldsError one({"Speed"}, "Unit", "Unit field");
    EXPECT_EQ(one.Header(), "Unit field");
    EXPECT_EQ(std::string(one.what()).rfind("Unit field", 0), 0u);
    MissingRequiredFieldsError two({"Speed", "Range"}, "Unit", "Unit field");
    EXPECT_EQ(two.Header(), "Unit");
    MissingRequiredFieldsError noSingle({"Speed"}, "Unit", "");
    EXPECT_EQ(noSingle.Header(), "Unit");
}

} // namespace
} // namespace Veltor
