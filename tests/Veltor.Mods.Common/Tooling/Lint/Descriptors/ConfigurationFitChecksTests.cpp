// The checks that a descriptor's configurations fit together and fit the
// grid: the one required configuration and its companion, partners, extents
// and companions that must supply.

#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/CompanionSupplyCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/GridExtentCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/RequiredConfigCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/RequiredPartnerCheck.h"

#include "Veltor.Game/Map/MapMetadata.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/CompanionKindConfig.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/CompanionNeedingConfig.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/ExtentConfig.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/PartnerConfig.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/PartnerLeadConfig.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/RequiredKindConfig.h"

#include "TestSupport/Worlds/LintCheckFixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace Veltor::Common {
namespace ConfigurationFitChecksTests {

using ::Veltor::Testing::LintLines;
using ::Veltor::Testing::LintRules;

// Declares how many companions it requires. A count of 0 is the special case that makes the check
// look for a companion able to supply, while 3 passes without one.
class CountConfig final : public ComponentConfig, public RequiredKindConfig {
public:
    explicit CountConfig(int32_t count = 1) : Count(count) {}
    int32_t Count;
    int32_t RequiredCount() const override { return Count; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<CountConfig>("CountConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<RequiredKindConfig>()
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Supplies its names; raises when it has been told to.
class SupplierConfig final : public ComponentConfig, public CompanionKindConfig {
public:
    std::vector<std::string> Supplies;
    bool Fails = false;
    // The limit is checked inside the fixture, so any test that reaches a working supplier also
    // proves that the check passes 254. A failing supplier throws before that.
    std::vector<std::string> CanSupply(const EntityDescriptor&, int32_t, int32_t limit) const override {
        if (Fails) throw InvalidOperationError("the supplies are lost");
        EXPECT_EQ(limit, 254);
        return Supplies;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<SupplierConfig>("SupplierConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<CompanionKindConfig>()
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Overrides nothing from PartnerLeadConfig: being described with that interface is all that makes
// it a lead.
class LeadConfig final : public ComponentConfig, public PartnerLeadConfig {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<LeadConfig>("LeadConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<PartnerLeadConfig>()
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The counterpart of LeadConfig, likewise recognised by its described interface alone.
class FollowerConfig final : public ComponentConfig, public PartnerConfig {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FollowerConfig>("FollowerConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<PartnerConfig>()
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class SizeConfig final : public ComponentConfig, public ExtentConfig {
public:
    // An empty optional means that the configuration has no such extent, which the checks accept.
    std::optional<ScaledExtent> A, B;
    std::optional<ScaledExtent> First() const override { return A; }
    std::optional<ScaledExtent> Second() const override { return B; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<SizeConfig>("SizeConfig").Base<ComponentConfig>().Interface<ExtentConfig>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Mode 0, the default, is the one that needs a supplying companion; mode 1 does not.
class NeedsConfig final : public ComponentConfig, public CompanionNeedingConfig {
public:
    explicit NeedsConfig(int32_t mode = 0) : Needs(mode) {}
    int32_t Needs;
    int32_t Mode() const override { return Needs; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<NeedsConfig>("NeedsConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<CompanionNeedingConfig>()
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Returns the base pointer, as the other helpers do, so that different kinds of configuration can
// stand in one descriptor's list.
std::shared_ptr<ComponentConfig> Count(int32_t count) { return std::make_shared<CountConfig>(count); }

// An empty list gives a companion that is present but has nothing to supply, which is a different
// error from having no companion.
std::shared_ptr<ComponentConfig> Supplier(std::vector<std::string> supplies, bool fails = false) {
    auto supplier = std::make_shared<SupplierConfig>();
    supplier->Supplies = std::move(supplies);
    supplier->Fails = fails;
    return supplier;
}

std::shared_ptr<ComponentConfig> Size(std::optional<ScaledExtent> a, std::optional<ScaledExtent> b) {
    auto size = std::make_shared<SizeConfig>();
    size->A = a;
    size->B = b;
    return size;
}

// Searching backwards from position 0 can match only at the start. Tests often add a space after
// the descriptor's name, so that a longer name with the same beginning does not match.
bool StartsWith(const std::string& line, std::string_view start) { return line.rfind(start, 0) == 0; }
bool Holds(const std::string& line, std::string_view part) { return line.find(part) != std::string::npos; }

// The seven errors are one for "none", two for "two", and one each for "alone", "empty", "broken"
// and "after". "counted" and "backed" give none. "after" is as empty as "none" and stands last to
// show that the exception from "broken" does not end the walk.
TEST(RequiredConfigCheck, OneRequiredConfigurationAndACompanionForACountOfZero) {
    auto rules = LintRules({{"none", {}},
                            {"two", {Count(0), Count(1)}},
                            {"counted", {Count(3)}},
                            {"alone", {Count(0)}},
                            {"empty", {Count(0), Supplier({})}},
                            {"backed", {Count(0), Supplier({"x"})}},
                            {"broken", {Count(0), Supplier({"x"}, true)}},
                            {"after", {}}});
    LintLines lines;
    RequiredConfigCheck::CheckRules(lines.OnError, *rules);
    // The size has to be asserted, not just expected, because the lines below index into the
    // vector.
    ASSERT_EQ(lines.Errors.size(), 7u) << ::testing::PrintToString(lines.Errors);
    EXPECT_TRUE(StartsWith(lines.Errors[0], "none "));
    // "two" fails twice: it has two required configurations, and one of them has a count of 0 with
    // no companion beside it.
    EXPECT_TRUE(StartsWith(lines.Errors[1], "two ") && Holds(lines.Errors[1], "CountConfig, CountConfig"));
    EXPECT_TRUE(StartsWith(lines.Errors[2], "two ") && Holds(lines.Errors[2], "CompanionKind"));
    EXPECT_TRUE(StartsWith(lines.Errors[3], "alone ") && Holds(lines.Errors[3], "CountConfig"));
    EXPECT_TRUE(StartsWith(lines.Errors[4], "empty") && Holds(lines.Errors[4], "cannot supply"));
    EXPECT_TRUE(Holds(lines.Errors[5], "the supplies are lost") && Holds(lines.Errors[5], "broken"));
    EXPECT_TRUE(StartsWith(lines.Errors[6], "after "));

    LintLines asMap;
    RequiredConfigCheck check;
    // The cast picks the Run that belongs to the map kind of rule. Both entry points must report
    // the same lines in the same order.
    static_cast<MapLintRule&>(check).Run(asMap.OnError, asMap.OnWarning, "map", MapMetadata(), *rules);
    EXPECT_EQ(asMap.Errors, lines.Errors);
}

// One lead with two followers passes, and so does a follower without a lead. "twice" has a
// follower, so its error comes from the second lead and not from a missing partner.
TEST(RequiredPartnerCheck, ALeadNeedsAPartner) {
    auto lead = [] { return std::make_shared<LeadConfig>(); };
    auto follower = [] { return std::make_shared<FollowerConfig>(); };
    LintLines lines;
    RequiredPartnerCheck::Check(lines.OnError, *LintRules({{"pair", {lead(), follower(), follower()}},
                                                           {"alone", {lead()}},
                                                           {"twice", {lead(), lead(), follower()}},
                                                           {"follower", {follower()}}}));
    ASSERT_EQ(lines.Errors.size(), 2u) << ::testing::PrintToString(lines.Errors);
    EXPECT_TRUE(StartsWith(lines.Errors[0], "alone "));
    // Two leads are more than the single lookup allows: reported, and the walk goes on.
    EXPECT_TRUE(Holds(lines.Errors[1], "twice"));
}

TEST(GridExtentCheck, ExtentsBelowOneGridUnit) {
    // With these values an extent of 64 is exactly one unit, as 64 * 16 / 1024 = 1, while 63 * 16
    // = 1008 falls short and divides to 0. The cases sit on both sides of that edge, for each of
    // the two dimensions.
    const GridExtentCheck::GridScale grid{16, 16, 1024};
    // Multiplied by the scale of 16 this gives 34359738352, which needs a 64-bit product.
    const int32_t most = std::numeric_limits<int32_t>::max();
    struct Case {
        std::optional<ScaledExtent> extent;
        bool tooSmall;
    } cases[] = {
        {std::nullopt, false},
        {ScaledExtent{2, 63, 64}, true},
        {ScaledExtent{2, 64, 64}, false},
        {ScaledExtent{4, 64, 63}, true},
        {ScaledExtent{3, 9999, 9999}, true},
        // An int32 product would wrap to a negative number and pass.
        {ScaledExtent{2, most, 64}, false},
        {ScaledExtent{2, 64, -64}, true},
    };
    // The message prints the extent, as the loop would not otherwise tell which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(GridExtentCheck::IsTooSmall(c.extent, grid.ScaleX, grid.ScaleY, grid.Divisor), c.tooSmall)
            << (c.extent ? c.extent->ToString() : "none");
    // The scales can be as large as the type allows too: 1 * 2147483647 / 1 is far above one unit.
    EXPECT_FALSE(GridExtentCheck::IsTooSmall(ScaledExtent{2, 1, 1}, most, most, 1));
    // Kind 2 divides, so a divisor of 0 throws.
    EXPECT_THROW(GridExtentCheck::IsTooSmall(ScaledExtent{2, 1, 1}, 16, 16, 0), DivideByZeroError);
    // Kind 3 must be settled before the division: with the same divisor of 0 it gives a plain
    // answer. It is too small even at 9999x9999.
    EXPECT_TRUE(GridExtentCheck::IsTooSmall(ScaledExtent{3, 1, 1}, 16, 16, 0));

    // The five errors are two for "both", one per extent, and one each for "second", "twice" and
    // "after". In "second" the 64 is large enough, but 1 * 16 / 1024 is 0. "twice" has no extents
    // at all and fails because it holds two such configurations.
    auto rules = LintRules({{"both", {Size(ScaledExtent{2, 1, 1}, ScaledExtent{3, 100, 100})}},
                            {"fine", {Size(ScaledExtent{2, 64, 64}, std::nullopt)}},
                            {"second", {Size(std::nullopt, ScaledExtent{4, 64, 1})}},
                            {"twice", {Size(std::nullopt, std::nullopt), Size(std::nullopt, std::nullopt)}},
                            {"after", {Size(ScaledExtent{2, 1, 64}, std::nullopt)}}});
    LintLines lines;
    GridExtentCheck::Check(lines.OnError, *rules, grid);
    ASSERT_EQ(lines.Errors.size(), 5u) << ::testing::PrintToString(lines.Errors);
    // The message has to give the kind, the size and which of the two extents failed, since one
    // configuration can fail on both.
    EXPECT_TRUE(StartsWith(lines.Errors[0], "both") && Holds(lines.Errors[0], "kind 2, 1x1") &&
                Holds(lines.Errors[0], "first extent"));
    EXPECT_TRUE(StartsWith(lines.Errors[1], "both") && Holds(lines.Errors[1], "kind 3") &&
                Holds(lines.Errors[1], "second extent"));
    EXPECT_TRUE(StartsWith(lines.Errors[2], "second") && Holds(lines.Errors[2], "second extent"));
    EXPECT_TRUE(Holds(lines.Errors[3], "twice"));
    EXPECT_TRUE(StartsWith(lines.Errors[4], "after"));
}

// Both descriptors would fail on the division. A single error shows that the zero is caught once,
// as a fault of the grid's setting, and not once per descriptor.
TEST(GridExtentCheck, ADivisorOfZeroIsOneErrorNamingTheSetting) {
    LintLines lines;
    GridExtentCheck::Check(lines.OnError,
                           *LintRules({{"a", {Size(ScaledExtent{2, 1, 1}, std::nullopt)}},
                                       {"b", {Size(ScaledExtent{2, 1, 1}, std::nullopt)}}}),
                           {16, 16, 0});
    ASSERT_EQ(lines.Errors.size(), 1u);
    EXPECT_TRUE(Holds(lines.Errors[0], "tile scale"));
}

// The six errors are three for "lonely", one for each need, and one each for "empty", "broken" and
// "after". In "empty" the mode 1 need adds nothing. "broken" has two needs but one error, because
// the exception ends the work on that descriptor, and the walk then goes on to "after".
TEST(CompanionSupplyCheck, EveryModeZeroNeedNeedsASupplyingCompanion) {
    auto needs = [](int32_t mode = 0) { return std::make_shared<NeedsConfig>(mode); };
    auto rules = LintRules({{"lonely", {needs(), needs(), needs()}},
                            {"relaxed", {needs(1)}},
                            {"empty", {needs(), needs(1), Supplier({})}},
                            {"supplied", {needs(), Supplier({"x"})}},
                            {"broken", {needs(), needs(), Supplier({"x"}, true)}},
                            {"after", {needs()}}});
    LintLines lines;
    CompanionSupplyCheck::Check(lines.OnError, *rules);
    ASSERT_EQ(lines.Errors.size(), 6u) << ::testing::PrintToString(lines.Errors);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(StartsWith(lines.Errors[i], "lonely") && Holds(lines.Errors[i], "NeedsConfig"));
    EXPECT_TRUE(StartsWith(lines.Errors[3], "empty") && Holds(lines.Errors[3], "cannot supply"));
    // The exception's own text must reach the report together with the descriptor's name, or the
    // failure could not be traced to its rules.
    EXPECT_TRUE(Holds(lines.Errors[4], "the supplies are lost") && Holds(lines.Errors[4], "broken"));
    EXPECT_TRUE(StartsWith(lines.Errors[5], "after"));
}

} // namespace ConfigurationFitChecksTests
} // namespace Veltor::Common
