/*
 * Pins the default storage policy, so that a changed limit, field width or name set size fails
 * here and has to be a deliberate edit. Widths are checked at compile time, values and set sizes
 * at run time. The last test shows that the parts validate their limits on construction.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/LocationProber.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/StoragePolicyDefaults.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace StoragePolicyTests {

// The widths are part of the record: the largest probe limit needs 64 bits.
static_assert(std::is_same_v<decltype(PolicyPart4::Value8), const int64_t>);
// decltype on a member yields its declared type with const included, so these assertions also keep
// the fields immutable.
static_assert(std::is_same_v<decltype(PolicyPart4::MaxNameIndexLines), const int32_t>);
static_assert(std::is_same_v<decltype(PolicyPart3::Value1), const int32_t>);
// The default for this field, 402'653'184, would fit in 32 bits; the declared width is still 64.
static_assert(std::is_same_v<decltype(PolicyPart5::Value4), const int64_t>);

TEST(StoragePolicyTest, DefaultPolicyHoldsTheLibraryLimits) {
    const StoragePolicy& policy = LocationProber::DefaultPolicy();
    // Compares addresses: both accessors must return the same object, not equal copies.
    EXPECT_EQ(&policy, &StoragePolicyDefaults::DefaultPolicy());
    const PolicyPart1& p1 = policy.Part1;
    // Fields of both widths are widened to int64_t so one comparison covers the part and a failure
    // prints the whole list. The outer parentheses keep the macro from splitting at the commas
    // inside the braces.
    EXPECT_EQ((std::vector<int64_t>{p1.Value1, p1.Value2, p1.Value3, p1.Value4, p1.Value5, p1.Value6, p1.Value7}),
              (std::vector<int64_t>{64, 1, 8, 67'108'864, 67'108'864, 100'663'296, 100}));
    const PolicyPart2& p2 = policy.Part2;
    EXPECT_EQ((std::vector<int64_t>{p2.Value1, p2.Value2, p2.Value3, p2.Value4, p2.Value5, p2.Value6}),
              (std::vector<int64_t>{4096, 16'777'216, 67'108'864, 4096, 33'554'432, 100}));
    const PolicyPart3& p3 = policy.Part3;
    EXPECT_EQ((std::vector<int64_t>{p3.Value1, p3.Value2, p3.Value3, p3.Value4, p3.Value5}),
              (std::vector<int64_t>{8'388'608, 131'072, 64, 262'144, 65'536}));
    const PolicyPart4& p4 = policy.Part4;
    // At both name index limits a line averages 32 bytes (8'388'608 / 262'144), so an index of
    // shorter lines meets the line limit first. The last value is 2^33, beyond the int32_t maximum
    // of 2'147'483'647.
    EXPECT_EQ((std::vector<int64_t>{p4.Value1, p4.Value2, p4.Value3, p4.Value4, p4.MaxNameIndexBytes,
                                    p4.MaxNameIndexLines, p4.Value7, p4.Value8}),
              (std::vector<int64_t>{8, 131'072, 262'144, 16'777'216, 8'388'608, 262'144, 536'870'912, 8'589'934'592}));
    const PolicyPart5& p5 = policy.Part5;
    EXPECT_EQ((std::vector<int64_t>{p5.Value1, p5.Value2, p5.Value3, p5.Value4, p5.Value5}),
              (std::vector<int64_t>{4'194'304, 65'536, 16, 402'653'184, 268'435'456}));
}

TEST(StoragePolicyTest, NameSetsHaveTheirSizes) {
    EXPECT_EQ(StoragePolicyDefaults::RequiredNames().size(), 19u);
    EXPECT_EQ(StoragePolicyDefaults::PairNames().size(), 2u);
    EXPECT_EQ(StoragePolicyDefaults::ExtendedNames().size(), 23u);
    EXPECT_EQ(StoragePolicyDefaults::AcceptedExtensions().size(), 4u);
    // The exact spelling only: the sets compare ordinally.
    const std::string first = *StoragePolicyDefaults::RequiredNames().begin();
    std::string upper = first;
    // The inner cast matters because toupper is undefined for negative char values. The check
    // needs a first name that starts with a lower-case letter; otherwise the string stays
    // unchanged and is found.
    upper[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[0])));
    EXPECT_FALSE(StoragePolicyDefaults::RequiredNames().contains(upper));
}

TEST(StoragePolicyTest, APartRefusesALimitThatIsNotPositive) {
    // Zero is refused as well as a negative value, and 1 is accepted, so a constructed part cannot
    // carry either of the refused limits tested here.
    EXPECT_THROW(PolicyPart3(1, 1, 0, 1, 1), ArgumentOutOfRangeError);
    EXPECT_THROW(PolicyPart4(1, 1, 1, 1, -1, 1, 1, 1), ArgumentOutOfRangeError);
    EXPECT_NO_THROW(PolicyPart5(1, 1, 1, 1, 1));
}

} // namespace StoragePolicyTests
