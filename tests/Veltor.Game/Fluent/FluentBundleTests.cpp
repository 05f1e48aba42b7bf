#include "Veltor.Game/Fluent/FluentBundle.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Veltor {
namespace FluentBundleTests {

constexpr std::string_view Messages = R"(
-brand = Veltor
    .gender = neuter
-cases = { $case ->
   *[nominative] Flotte
    [genitive] Flotten
}
-leaky = { $name }
-self = { -self }

hello = Hello, { $name }!
about = About { -brand }
fleet = Lost { -cases(case: "genitive") }; the { -cases }
fleet-positional = { -cases("genitive") }
brand-gender = { -brand.gender ->
    [neuter] it
   *[other] them
}
leak = { -leaky }
self = { -self }
welcome = { hello } { about }
welcome-title = { dialog.title }
dialog =
    .title = Settings
no-value = { dialog }
missing-message = { nope } { dialog.nope }
missing-term = { -nope } { -brand.nope ->
   *[other] default
}
units = { $count ->
    [0] no units
    [one] one unit
   *[other] { $count } units
}
first-match = { $count ->
    [one] category
    [1] exact
   *[other] other
}
gender = { $who ->
    [male] his
    [female] her
   *[other] their
}
literal-selector = { 1.0 ->
    [one] one
   *[other] other
}
string-key = { "1" ->
    [1] number
   *[other] text
}
amount = { $value }
fixed = { NUMBER($value, minimumFractionDigits: 2) }
rounded = { NUMBER($value, maximumFractionDigits: 0) }
padded = { NUMBER($value, minimumIntegerDigits: 3, useGrouping: "false") }
bad-number = { NUMBER($value, style: "percent", maximumFractionDigits: 101) }
number-of-text = { NUMBER("12") }
number-of-missing = { NUMBER($missing) }
unknown-function = { PLATFORM() }
plural-of-number = { NUMBER($value, minimumFractionDigits: 1) ->
    [one] one
   *[other] other
}
cycle-a = { cycle-b }
cycle-b = { cycle-a }
)";

struct Formatted {
    std::optional<std::string> Text;
    std::vector<FluentError> Errors;
};

class FluentBundleTest : public ::testing::Test {
protected:
    explicit FluentBundleTest(std::string_view locale = "en") : bundle_(locale) {
        auto resource = FluentResource::Parse(Messages, "messages.ftl");
        EXPECT_TRUE(resource->Errors().empty()) << resource->Errors()[0].ToString();
        EXPECT_TRUE(bundle_.AddResource(resource).empty());
    }

    Formatted Format(std::string_view id, const FluentArguments& arguments = {}, std::string_view attribute = {}) {
        Formatted f;
        f.Text = bundle_.FormatMessage(id, attribute, &arguments, f.Errors);
        return f;
    }

    static FluentArguments Args(std::string name, FluentValue value) {
        FluentArguments a;
        a.Set(std::move(name), std::move(value));
        return a;
    }
    static FluentValue Number(double d) { return FluentNumber(d); }
    static FluentValue Number(int64_t i) { return FluentNumber(i); }

    FluentBundle bundle_;
};

std::vector<FluentErrorKind> Kinds(const std::vector<FluentError>& errors) {
    std::vector<FluentErrorKind> kinds;
    for (const FluentError& e : errors) kinds.push_back(e.Kind);
    return kinds;
}

TEST_F(FluentBundleTest, ResolvesVariablesReferencesAndTerms) {
    struct Case {
        std::string id;
        FluentArguments args;
        std::string text;
    };
    const Case cases[] = {
        {"hello", Args("name", "Ada"), "Hello, Ada!"},
        {"hello", Args("name", Number(int64_t{1234})), "Hello, 1,234!"},
        {"about", {}, "About Veltor"},
        {"fleet", {}, "Lost Flotten; the Flotte"},
        {"fleet-positional", {}, "Flotte"}, // terms take named arguments only
        {"brand-gender", {}, "it"},
        {"welcome", Args("name", "Ada"), "Hello, Ada! About Veltor"},
        {"welcome-title", {}, "Settings"},
        {"units", Args("count", Number(int64_t{0})), "no units"},
        {"units", Args("count", Number(int64_t{1})), "one unit"},
        {"units", Args("count", Number(1.0)), "one unit"},
        {"units", Args("count", Number(1.5)), "1.5 units"},
        {"units", Args("count", Number(int64_t{12000})), "12,000 units"},
        {"units", Args("count", "1"), "1 units"}, // a text is not a number
        {"first-match", Args("count", Number(int64_t{1})), "category"},
        {"gender", Args("who", "female"), "her"},
        {"gender", Args("who", "robot"), "their"},
        {"literal-selector", {}, "other"}, // "1.0" shows a fraction digit
        {"string-key", {}, "text"},
        {"amount", Args("value", Number(1234567.891)), "1,234,567.891"},
        {"amount", Args("value", Number(0.12345)), "0.123"},
        {"fixed", Args("value", Number(int64_t{3})), "3.00"},
        {"rounded", Args("value", Number(2.5)), "3"},
        {"padded", Args("value", Number(int64_t{5})), "005"},
        {"padded", Args("value", Number(int64_t{12345})), "12345"},
        {"plural-of-number", Args("value", Number(int64_t{1})), "other"},
    };
    for (const Case& c : cases) {
        Formatted f = Format(c.id, c.args);
        EXPECT_EQ(f.Text, c.text) << c.id;
        EXPECT_TRUE(f.Errors.empty()) << c.id << ": " << (f.Errors.empty() ? "" : f.Errors[0].Message);
    }
    EXPECT_EQ(Format("dialog", {}, "title").Text, "Settings");
}

TEST_F(FluentBundleTest, ShowsFallbacksAndCollectsErrorsInsteadOfFailing) {
    struct Case {
        std::string id;
        FluentArguments args;
        std::string text;
        std::vector<FluentErrorKind> kinds;
    };
    using K = FluentErrorKind;
    const Case cases[] = {
        {"hello", {}, "Hello, {$name}!", {K::UnknownVariable}},
        {"units", {}, "{$count} units", {K::UnknownVariable, K::UnknownVariable}},
        {"no-value", {}, "{dialog}", {K::NoValue}},
        {"missing-message", {}, "{nope} {dialog.nope}", {K::UnknownMessage, K::UnknownAttribute}},
        {"missing-term", {}, "{-nope} default", {K::UnknownTerm, K::UnknownAttribute}},
        // Terms do not see the call's arguments, and say nothing about it.
        {"leak", Args("name", "Ada"), "{$name}", {}},
        {"self", {}, "{???}", {K::CyclicReference}},
        {"cycle-a", {}, "{???}", {K::CyclicReference}},
        {"number-of-text", {}, "{NUMBER()}", {K::BadFunctionArguments}},
        {"number-of-missing", {}, "{NUMBER($missing)}", {K::UnknownVariable}},
        {"unknown-function", {}, "{PLATFORM()}", {K::UnknownFunction}},
        {"bad-number", Args("value", Number(1.23456)), "1.235", {K::BadFunctionArguments, K::BadFunctionArguments}},
    };
    for (const Case& c : cases) {
        Formatted f = Format(c.id, c.args);
        EXPECT_EQ(f.Text, c.text) << c.id;
        EXPECT_EQ(Kinds(f.Errors), c.kinds) << c.id;
    }
    Formatted hello = Format("hello");
    ASSERT_EQ(hello.Errors.size(), 1u);
    EXPECT_EQ(hello.Errors[0].Message, "Unknown variable: $name");

    // Nothing to format: no text, one error.
    EXPECT_EQ(Kinds(Format("absent").Errors), std::vector<K>{K::UnknownMessage});
    EXPECT_FALSE(Format("absent").Text);
    EXPECT_FALSE(Format("dialog").Text);
    EXPECT_EQ(Kinds(Format("dialog").Errors), std::vector<K>{K::NoValue});
    EXPECT_FALSE(Format("dialog", {}, "nope").Text);
}

TEST_F(FluentBundleTest, FormatsIntegersFromTheirExactValue) {
    struct Case {
        FluentNumber number;
        std::string text;
    };
    const Case cases[] = {
        {FluentNumber(std::numeric_limits<int64_t>::max()), "9,223,372,036,854,775,807"},
        {FluentNumber(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808"},
        {FluentNumber(std::numeric_limits<uint64_t>::max()), "18,446,744,073,709,551,615"},
        {FluentNumber(int64_t{16777217}), "16,777,217"}, // 2^24 + 1: no float holds it
    };
    for (const Case& c : cases) EXPECT_EQ(Format("amount", Args("value", c.number)).Text, c.text);
}

TEST_F(FluentBundleTest, ExpansionIsBounded) {
    std::string text = "l0 = lol\n";
    for (int level = 1; level <= 6; ++level) {
        text += "l" + std::to_string(level) + " =";
        for (int i = 0; i < 10; ++i) text += " {l" + std::to_string(level - 1) + "}";
        text += "\n";
    }
    bundle_.AddResource(FluentResource::Parse(text));
    Formatted small = Format("l1");
    EXPECT_EQ(small.Text->size(), 39u);
    Formatted f = Format("l6");
    EXPECT_EQ(f.Text, "{???}");
    EXPECT_EQ(Kinds(f.Errors), std::vector<FluentErrorKind>{FluentErrorKind::TooManyPlaceables});

    // Deep nesting in every message of a chain stays within the stack.
    std::string chain;
    const int nesting = FluentResource::MaxNesting - 2;
    for (int i = 0; i < 50; ++i) {
        chain += "d" + std::to_string(i) + " = " + std::string(nesting, '{') + " NUMBER(d" + std::to_string(i + 1) +
                 ") " + std::string(nesting, '}') + "\n";
    }
    chain += "d50 = end\n";
    auto deep = FluentResource::Parse(chain);
    ASSERT_TRUE(deep->Errors().empty()) << deep->Errors()[0].ToString();
    bundle_.AddResource(deep);
    Formatted d = Format("d0");
    EXPECT_EQ(d.Text, "{???}");
    EXPECT_EQ(Kinds(d.Errors), std::vector<FluentErrorKind>{FluentErrorKind::NestingTooDeep});
    EXPECT_EQ(Format("d48").Text, "{NUMBER()}"); // shallow enough: NUMBER of a text
}

TEST(FluentBundle, LaterDefinitionsReplaceEarlierOnesOnlyWhenAllowed) {
    FluentBundle bundle("en");
    bundle.AddResource(FluentResource::Parse("key = first\n-term = first term\nuse = { -term }"));
    auto second = FluentResource::Parse("key = second\n-term = second term");
    std::vector<FluentError> errors = bundle.AddResource(second);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].Kind, FluentErrorKind::Override);
    EXPECT_EQ(errors[1].Message, "The term \"-term\" is defined already");
    std::vector<FluentError> formatErrors;
    EXPECT_EQ(bundle.FormatMessage("key", "", nullptr, formatErrors), "first");
    EXPECT_TRUE(bundle.AddResource(second, true).empty());
    EXPECT_EQ(bundle.FormatMessage("key", "", nullptr, formatErrors), "second");
    EXPECT_EQ(bundle.FormatMessage("use", "", nullptr, formatErrors), "second term");
    EXPECT_TRUE(formatErrors.empty());
    EXPECT_TRUE(bundle.HasMessage("key"));
    EXPECT_FALSE(bundle.HasMessage("term")); // terms are not messages
}

TEST(FluentBundle, FormatsNumbersAndSelectsPluralsInItsLocale) {
    FluentBundle german("de-DE");
    german.AddResource(FluentResource::Parse("n = { $n }\n"
                                             "c = { $n ->\n [one] eins\n *[other] viele\n}\n"));
    FluentBundle russian("ru");
    russian.AddResource(
        FluentResource::Parse("c = { $n ->\n [one] one\n [few] few\n [many] many\n *[other] other\n}\n"));
    auto format = [](const FluentBundle& bundle, std::string_view id, FluentNumber n) {
        FluentArguments args;
        args.Set("n", n);
        std::vector<FluentError> errors;
        return bundle.FormatMessage(id, "", &args, errors).value_or("?");
    };
    EXPECT_EQ(format(german, "n", FluentNumber(1234567.5)), "1.234.567,5");
    EXPECT_EQ(format(german, "c", FluentNumber(int64_t{1})), "eins");
    EXPECT_EQ(format(german, "c", FluentNumber(int64_t{2})), "viele");
    EXPECT_EQ(format(russian, "c", FluentNumber(int64_t{21})), "one");
    EXPECT_EQ(format(russian, "c", FluentNumber(int64_t{22})), "few");
    EXPECT_EQ(format(russian, "c", FluentNumber(int64_t{11})), "many");
    EXPECT_EQ(format(russian, "c", FluentNumber(1.5)), "other");
    EXPECT_THROW(FluentBundle("de DE"), ArgumentError);
}

} // namespace FluentBundleTests
} // namespace Veltor
