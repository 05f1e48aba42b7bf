/*
 * Parses a locale code into language and region, derives plural rules and number separators from
 * them, and picks the plural category of a number. FromCode validates and splits the code, then
 * Configure looks the result up in the tables below. For a category, the digits of the number as
 * displayed are reduced to Operands, and the switch in PluralCategory tests those. Digit options
 * chosen for display can therefore change the category, so a number has to be categorised with the
 * options it is shown with.
 */
#include "Veltor.Game/Fluent/FluentLocale.h"

#include "Veltor.Game/Support/Collections/Contains.h"
#include "Veltor.Game/Support/Text/AsciiChars.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace Veltor {

namespace {

using namespace std::string_view_literals;

struct RuleRow {
    std::string_view Language;
    FluentPluralRuleSet Rules;
};

// Configure scans this table, and a language without a row keeps English. Languages are lower case
// here, the form FromCode stores. The "pt" row is replaced for Portugal at the end of Configure.
constexpr std::array RuleTable{
    RuleRow{"ja", FluentPluralRuleSet::Other},         RuleRow{"zh", FluentPluralRuleSet::Other},
    RuleRow{"ko", FluentPluralRuleSet::Other},         RuleRow{"vi", FluentPluralRuleSet::Other},
    RuleRow{"th", FluentPluralRuleSet::Other},         RuleRow{"id", FluentPluralRuleSet::Other},
    RuleRow{"ms", FluentPluralRuleSet::Other},         RuleRow{"en", FluentPluralRuleSet::English},
    RuleRow{"de", FluentPluralRuleSet::English},       RuleRow{"nl", FluentPluralRuleSet::English},
    RuleRow{"sv", FluentPluralRuleSet::English},       RuleRow{"nb", FluentPluralRuleSet::English},
    RuleRow{"nn", FluentPluralRuleSet::English},       RuleRow{"no", FluentPluralRuleSet::English},
    RuleRow{"fi", FluentPluralRuleSet::English},       RuleRow{"et", FluentPluralRuleSet::English},
    RuleRow{"tr", FluentPluralRuleSet::NIsOne},        RuleRow{"hu", FluentPluralRuleSet::NIsOne},
    RuleRow{"el", FluentPluralRuleSet::NIsOne},        RuleRow{"bg", FluentPluralRuleSet::NIsOne},
    RuleRow{"da", FluentPluralRuleSet::Danish},        RuleRow{"fr", FluentPluralRuleSet::French},
    RuleRow{"es", FluentPluralRuleSet::Spanish},       RuleRow{"it", FluentPluralRuleSet::Italian},
    RuleRow{"ca", FluentPluralRuleSet::Italian},       RuleRow{"pt", FluentPluralRuleSet::Portuguese},
    RuleRow{"ru", FluentPluralRuleSet::EastSlavic},    RuleRow{"uk", FluentPluralRuleSet::EastSlavic},
    RuleRow{"pl", FluentPluralRuleSet::Polish},        RuleRow{"cs", FluentPluralRuleSet::Czech},
    RuleRow{"sk", FluentPluralRuleSet::Czech},         RuleRow{"hr", FluentPluralRuleSet::SerboCroatian},
    RuleRow{"sr", FluentPluralRuleSet::SerboCroatian}, RuleRow{"bs", FluentPluralRuleSet::SerboCroatian},
    RuleRow{"ar", FluentPluralRuleSet::Arabic},
};

// Written as UTF-8 bytes. The locale keeps views of these, which stay valid because they refer to
// string literals.
constexpr std::string_view NoBreakSpace = "\xC2\xA0";
constexpr std::string_view NarrowNoBreakSpace = "\xE2\x80\xAF";

constexpr std::array CommaDecimal{"de"sv, "nl"sv, "it"sv, "es"sv, "pt"sv, "da"sv, "tr"sv, "el"sv,
                                  "id"sv, "hr"sv, "sr"sv, "bs"sv, "ca"sv, "vi"sv, "ms"sv};
constexpr std::array SpaceGrouped{"ru"sv, "uk"sv, "pl"sv, "cs"sv, "sk"sv, "fi"sv, "sv"sv,
                                  "nb"sv, "nn"sv, "no"sv, "hu"sv, "bg"sv, "et"sv};

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The plural operands of shown digits. Integers are kept modulo 10^18,
// which is enough for every rule: they only test remainders and small
// values, and IHuge says when the integer is too long to be small.
struct Operands {
    // Last 18 digits of the integer part. 10, 100 and 1000000 divide 10^18, so the remainders the
    // rules take are exact even for longer numbers.
    uint64_t I = 0;
    bool IHuge = false;
    std::size_t V = 0;
    uint64_t F = 0;
    uint64_t T = 0;
    bool FractionNonZero = false;

    bool IIs(uint64_t k) const { return !IHuge && I == k; }
    bool IIn(uint64_t low, uint64_t high) const { return !IHuge && I >= low && I <= high; }
    // Zeros after the point do not count: "1.0" passes NIs(1), while rules that also ask for V ==
    // 0 refuse it.
    bool Integral() const { return !FractionNonZero; }
    bool NIs(uint64_t k) const { return Integral() && IIs(k); }
    static bool In(uint64_t value, uint64_t low, uint64_t high) { return value >= low && value <= high; }
};

// Eighteen digits stay below 2^64, so the sum cannot overflow. An empty string gives 0.
uint64_t LastDigitsValue(std::string_view digits) {
    if (digits.size() > 18) digits = digits.substr(digits.size() - 18);
    uint64_t value = 0;
    for (char c : digits) value = value * 10 + static_cast<uint64_t>(c - '0');
    return value;
}

Operands OperandsOf(const FluentNumberDigits& d) {
    Operands o;
    std::string_view integer = d.Integer;
    integer.remove_prefix(std::min(integer.find_first_not_of('0'), integer.size()));
    o.IHuge = integer.size() > 18;
    o.I = LastDigitsValue(integer);
    std::string_view fraction = d.Fraction;
    o.V = fraction.size();
    o.F = LastDigitsValue(fraction);
    std::size_t lastNonZero = fraction.find_last_not_of('0');
    o.FractionNonZero = lastNonZero != std::string_view::npos;
    // "1.50" gives I = 1, V = 2, F = 50 and T = 5. The digits kept for T end in a non-zero one, so
    // T != 0 holds for any non-zero fraction, even one longer than 18 digits.
    o.T = o.FractionNonZero ? LastDigitsValue(fraction.substr(0, lastNonZero + 1)) : 0;
    return o;
}

// IIs(0) instead of I == 0 matters for 10^18: its last 18 digits are zero, but IHuge is set, so it
// still counts as millions.
bool IsMillions(const Operands& o) { return o.V == 0 && !(o.IIs(0)) && o.I % 1000000 == 0; }

} // namespace

FluentLocale::FluentLocale() { Configure(); }

FluentLocale FluentLocale::FromCode(std::string_view code) {
    FluentLocale locale;
    locale.code_ = std::string(code);
    if (code.empty()) return locale;
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = code.find_first_of("-_", start);
        parts.push_back(code.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    auto bad = [&] { return ArgumentError(fmt::format("'{}' is not a language code", code), "locale"); };
    for (std::string_view part : parts) {
        // A leading, trailing or doubled separator yields an empty part, so "de-" and "de--AT" are
        // refused here.
        if (part.empty() || part.size() > 8) throw bad();
        for (char c : part)
            if (!IsAlpha(c) && !IsAsciiDigit(c)) throw bad();
    }
    if (parts[0].size() < 2 || !std::all_of(parts[0].begin(), parts[0].end(), IsAlpha)) throw bad();
    for (char c : parts[0]) locale.language_ += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The first subtag shaped like a region ends the loop. In "zh-Hant-TW" the four-letter "Hant"
    // is passed over and "TW" taken; "es-419" gives "419".
    for (std::size_t i = 1; i < parts.size() && locale.region_.empty(); ++i) {
        std::string_view part = parts[i];
        bool alphaRegion = part.size() == 2 && IsAlpha(part[0]) && IsAlpha(part[1]);
        bool numericRegion = part.size() == 3 && std::all_of(part.begin(), part.end(), IsAsciiDigit);
        if (alphaRegion || numericRegion)
            for (char c : part) locale.region_ += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // The constructor configured the empty language, so the rules are derived again now that
    // language and region are known.
    locale.Configure();
    return locale;
}

void FluentLocale::Configure() {
    pluralRules_ = FluentPluralRuleSet::English;
    for (const RuleRow& row : RuleTable)
        if (row.Language == language_) pluralRules_ = row.Rules;
    decimalSeparator_ = ".";
    groupSeparator_ = ",";
    minimumGroupingDigits_ = 1;
    const bool portugal = language_ == "pt" && region_ == "PT";
    if (Contains(CommaDecimal, language_)) {
        decimalSeparator_ = ",";
        groupSeparator_ = ".";
    }
    // Has to follow the CommaDecimal step, because "pt" is in that list: for pt-PT the '.' set
    // there is replaced by the no-break space.
    if (Contains(SpaceGrouped, language_) || portugal) {
        decimalSeparator_ = ",";
        groupSeparator_ = NoBreakSpace;
    }
    if (language_ == "fr") {
        decimalSeparator_ = ",";
        groupSeparator_ = NarrowNoBreakSpace;
    }
    if (language_ == "es" || language_ == "pl" || portugal) minimumGroupingDigits_ = 2;
    if (portugal) pluralRules_ = FluentPluralRuleSet::Italian;
}

std::string_view FluentLocale::PluralCategory(const FluentNumber& number) const {
    return PluralCategory(pluralRules_, number.Digits());
}

std::string_view FluentLocale::PluralCategory(FluentPluralRuleSet rules, const FluentNumberDigits& digits) {
    if (!digits.Finite) return "other";
    const Operands o = OperandsOf(digits);
    using R = FluentPluralRuleSet;
    const uint64_t i10 = o.I % 10, i100 = o.I % 100, f10 = o.F % 10, f100 = o.F % 100;
    switch (rules) {
    case R::Other: break;
    case R::English:
        if (o.IIs(1) && o.V == 0) return "one";
        break;
    case R::NIsOne:
        if (o.NIs(1)) return "one";
        break;
    case R::Danish:
        if (o.NIs(1) || (o.T != 0 && o.IIn(0, 1))) return "one";
        break;
    case R::French:
    case R::Spanish:
    case R::Italian:
    case R::Portuguese: {
        // The Romance languages differ in "one" only.
        bool one = rules == R::Spanish ? o.NIs(1) : rules == R::Italian ? o.IIs(1) && o.V == 0 : o.IIn(0, 1);
        // French takes 0 and 1.5 as "one", since it looks at the integer part alone; Spanish takes
        // 1.0 but not 1.5; Italian takes neither of these two.
        if (one) return "one";
        if (IsMillions(o)) return "many";
        break;
    }
    case R::EastSlavic:
        if (o.V != 0) break;
        // 21 is "one" but 11 is "many"; 22 is "few" but 12 is "many".
        if (i10 == 1 && i100 != 11) return "one";
        if (Operands::In(i10, 2, 4) && !Operands::In(i100, 12, 14)) return "few";
        return "many";
    case R::Polish:
        if (o.IIs(1) && o.V == 0) return "one";
        if (o.V != 0) break;
        if (Operands::In(i10, 2, 4) && !Operands::In(i100, 12, 14)) return "few";
        return "many";
    case R::Czech:
        if (o.IIs(1) && o.V == 0) return "one";
        if (o.IIn(2, 4) && o.V == 0) return "few";
        if (o.V != 0) return "many";
        break;
    case R::SerboCroatian:
        // With V == 0 the fraction operand is 0, so its half of the test cannot match. 1.1 and 2.1
        // are both "one" by their fraction.
        if ((o.V == 0 && i10 == 1 && i100 != 11) || (f10 == 1 && f100 != 11)) return "one";
        if ((o.V == 0 && Operands::In(i10, 2, 4) && !Operands::In(i100, 12, 14)) ||
            (Operands::In(f10, 2, 4) && !Operands::In(f100, 12, 14)))
            return "few";
        break;
    case R::Arabic:
        if (!o.Integral()) break;
        if (o.IIs(0)) return "zero";
        if (o.IIs(1)) return "one";
        if (o.IIs(2)) return "two";
        // 103 is "few" and 111 "many"; 100, 101 and 102 match neither range and end as "other".
        if (Operands::In(i100, 3, 10)) return "few";
        if (Operands::In(i100, 11, 99)) return "many";
        break;
    }
    return "other";
}

} // namespace Veltor
