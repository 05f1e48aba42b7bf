/*
 * Checks the lobby's starting-cash choice from both ends: the drop-down that ResourceAccountConfig
 * offers, and the reading of the text that comes back. The offer is a sequence holding one option
 * or none, built from the config's amounts, label and flags. The reading turns text into an amount
 * and falls back to DefaultCash when the text isn't a plain int32.
 */
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Session/ChoiceOptionDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace StartingCashOptionTests {

// Returns a reference into the records, so the caller must keep them in a named variable; a
// temporary would leave it dangling. It throws on a wrong type because gtest's ASSERT macros can't
// be used in a function that returns a value.
const ChoiceOptionDescriptor& Only(const MatchOptionSequence::Records& records) {
    EXPECT_EQ(records.size(), 1u);
    const auto* choice = dynamic_cast<const ChoiceOptionDescriptor*>(records.at(0).get());
    if (choice == nullptr) throw InvalidCastError("not a drop-down");
    return *choice;
}

TEST(StartingCashOption, OffersTheAmountsWithTheConfiguredCashAsDefault) {
    const MapEntry preview(nullptr, "uid", 0, nullptr);
    ResourceAccountConfig config;
    const MatchOptionSequence::Records records = config.StartingCashOptions(preview).ToVector();
    const ChoiceOptionDescriptor& option = Only(records);
    EXPECT_EQ(option.Id(), "startingcash");
    EXPECT_EQ(option.Label(), config.StartingCashLabel);
    EXPECT_EQ(option.Description(), config.StartingCashDescription);
    EXPECT_TRUE(option.Visible());
    EXPECT_FALSE(option.Locked());
    EXPECT_EQ(option.DisplayOrder(), 0);
    EXPECT_EQ(option.DefaultValue(), "5000");
    // Copied to a vector of pairs so that the order of the choices is compared too, not just their
    // content.
    std::vector<std::pair<std::string, std::string>> choices(option.Values().begin(), option.Values().end());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"2500", "$2500"}, {"5000", "$5000"}, {"10000", "$10000"}, {"20000", "$20000"}};
    EXPECT_EQ(choices, expected);

    // The repeated 750 must collapse into one entry, leaving two choices, and a negative amount
    // keeps its sign after the dollar mark.
    config.StartingCashValues = {-100, 750, 750};
    config.DefaultCash = 123;
    config.StartingCashLocked = true;
    config.StartingCashVisible = false;
    config.StartingCashDisplayOrder = 7;
    const MatchOptionSequence::Records other = config.StartingCashOptions(preview).ToVector();
    const ChoiceOptionDescriptor& changed = Only(other);
    EXPECT_EQ(changed.DefaultValue(), "123"); // not among the choices, still the default
    EXPECT_TRUE(changed.Locked());
    EXPECT_FALSE(changed.Visible());
    EXPECT_EQ(changed.DisplayOrder(), 7);
    ASSERT_EQ(changed.Values().Count(), 2u);
    EXPECT_EQ(changed.Values().Get("-100"), "$-100");
}

TEST(StartingCashOption, NoAmountsNoOptionAndEachEnumerationIsFresh) {
    const MapEntry preview(nullptr, "uid", 0, nullptr);
    ResourceAccountConfig config;
    MatchOptionSequence options = config.StartingCashOptions(preview);
    MatchOptionSequence::Enumerator first = options.Enumerate();
    MatchOptionSequence::Enumerator second = options.Enumerate();
    ASSERT_TRUE(first.MoveNext());
    ASSERT_TRUE(second.MoveNext());
    // Two enumerators over one sequence must hand out separate option objects, hence the
    // comparison of addresses and not of values.
    EXPECT_NE(&first.Current(), &second.Current());
    EXPECT_FALSE(first.MoveNext());
    EXPECT_THROW(second.Reset(), NotSupportedError);

    config.StartingCashValues.clear();
    // With no amounts left there is no option at all, rather than a drop-down with only its
    // default.
    EXPECT_TRUE(config.StartingCashOptions(preview).ToVector().empty());
}

TEST(StartingCashOption, LobbyTextMustBeAWholeInt32) {
    ResourceAccountConfig config;
    config.DefaultCash = 4000;
    struct Case {
        const char* Text;
        int32_t Cash;
    };
    // Both int32 limits are accepted and 2147483648, one past the top, falls back. A leading minus
    // is allowed but a leading plus is not, and neither spaces nor trailing characters are
    // skipped.
    const Case cases[] = {
        {"12000", 12000}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"0", 0},   {" 750", 4000},
        {"750 ", 4000},   {"+750", 4000},          {"750x", 4000},           {"", 4000}, {"2147483648", 4000},
        {"7.5", 4000},    {"0x10", 4000}};
    for (const Case& c : cases) EXPECT_EQ(config.StartingCashFrom(c.Text), c.Cash) << '"' << c.Text << '"';
}

} // namespace StartingCashOptionTests
} // namespace Veltor::Common
