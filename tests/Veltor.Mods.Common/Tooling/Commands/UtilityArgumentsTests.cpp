/*
 * Checks the argument-count predicates and the option lookup of the utility commands, then the
 * line output and content publishing of a utility's context. The predicates sit in a table of
 * function pointers and run against lists of zero to five elements, so refused lengths are tested
 * along with accepted ones. The context test changes the shared current content, so it keeps the
 * earlier pointer and puts it back at the end.
 */
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"

#include "Veltor.Game/Simulation/CurrentContent.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"

#include "../UtilityTestContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace UtilityArgumentsTests {

using Form = bool (*)(UtilityArguments::List);

// A length from 0 to 5 that Accepted leaves out is expected to be refused, so a new row must list
// the full set.
struct FormCase {
    const char* Name;
    Form Test;
    std::vector<size_t> Accepted; // list lengths, the command name included
};

TEST(UtilityArgumentsTest, EachFormAcceptsItsLengthsOnly) {
    const FormCase cases[] = {
        {"no arguments", &UtilityArguments::NoArguments, {1}},
        {"exactly one", &UtilityArguments::ExactlyOne, {2}},
        {"exactly two", &UtilityArguments::ExactlyTwo, {3}},
        {"one or two", &UtilityArguments::OneOrTwo, {2, 3}},
        {"at least one", &UtilityArguments::AtLeastOne, {2, 3, 4, 5}},
        {"at least two", &UtilityArguments::AtLeastTwo, {3, 4, 5}},
        {"at least three", &UtilityArguments::AtLeastThree, {4, 5}},
        {"free", &UtilityArguments::Free, {0, 1, 2, 3, 4, 5}},
    };
    for (const FormCase& form : cases) {
        for (size_t length = 0; length <= 5; ++length) {
            // The elements are identical, so only the length can decide. For "exactly two", length
            // 3 is found in {3} and expects true, while 2 and 4 expect false.
            const std::vector<std::string> arguments(length, "x");
            const bool expected = std::find(form.Accepted.begin(), form.Accepted.end(), length) != form.Accepted.end();
            EXPECT_EQ(form.Test(arguments), expected) << form.Name << " with " << length << " elements";
        }
    }
    // The figures of the usual cases: the name and one argument, three
    // arguments, two arguments and two options.
    EXPECT_FALSE(UtilityArguments::NoArguments(std::vector<std::string>{"cmd", "a"}));
    EXPECT_FALSE(UtilityArguments::ExactlyTwo(std::vector<std::string>{"cmd", "a", "b", "c"}));
    EXPECT_TRUE(UtilityArguments::AtLeastTwo(std::vector<std::string>{"cmd", "a", "b", "--x", "--y"}));
}

TEST(UtilityArgumentsTest, OptionsMatchExactlyAnywhereAndCountOnce) {
    const std::vector<std::string> arguments = {"cmd", "--full", "a", "--full", "b"};
    EXPECT_TRUE(UtilityArguments::HasOption(arguments, "--full"));
    // A different case and a mere prefix must both miss, so the lookup can neither fold case nor
    // match partly.
    EXPECT_FALSE(UtilityArguments::HasOption(arguments, "--FULL"));
    EXPECT_FALSE(UtilityArguments::HasOption(arguments, "--ful"));
    EXPECT_FALSE(UtilityArguments::HasOption({}, "--full"));
}

TEST(UtilityContextTest, LinesGoToTheSinkAndTheContentCanBeCleared) {
    TypeRegistry registry;
    Veltor::Testing::UtilityTestContent content(registry);
    UtilityContext context(content);
    // Constructing the context with a content does not yet give it one to hand out: before
    // Publish, asking for it throws.
    EXPECT_FALSE(context.HasContent());
    EXPECT_THROW(context.Content(), InvalidOperationError);

    std::vector<std::string> lines;
    // The sink receives a view, so the line is copied into a string that outlives the call.
    context.SetLineSink([&](std::string_view line) { lines.emplace_back(line); });
    context.WriteLine("first");
    context.WriteLine("second");
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second"}));

    // May be null; kept because Publish replaces it for later tests as well.
    WorldContent* before = CurrentContent::Get();
    context.Publish();
    EXPECT_EQ(CurrentContent::Get(), &content);
    Veltor::Testing::UtilityTestContent other(registry);
    CurrentContent::ClearIf(&other); // not the current one: kept
    EXPECT_EQ(CurrentContent::Get(), &content);
    CurrentContent::ClearIf(&content);
    EXPECT_EQ(CurrentContent::Get(), nullptr);
    CurrentContent::Publish(before);
}

} // namespace UtilityArgumentsTests
} // namespace Veltor::Common
