#pragma once

// What a Fluent bundle needs to know of its language: the plural category
// of a number (for select expressions) and the separators of numbers.
//
// A locale code is a language subtag, optionally followed by script, region
// and further subtags, separated by '-' or '_' ("de", "pt-BR", "zh_Hans").
// The language decides everything, except that Portugal ("pt-PT") has rules
// of its own. A language not in the table below follows English; the empty
// code is the neutral locale and follows English too.
//
// Plural categories, after the cardinal rules of the Unicode CLDR, with the
// operands n (absolute value), i (integer digits), v (count of visible
// fraction digits), f and t (visible fraction digits with and without
// trailing zeros). The operands are taken from the number as it is shown,
// so 1 is "one" in English but 1.0 (shown with one fraction digit) is
// "other". Numbers are never shown in compact form, so the exponent is 0.
//
//   rule set         languages                          categories
//   Other            ja zh ko vi th id ms               other
//   English          en de nl sv nb nn no fi et         one: i = 1 and v = 0
//   NIsOne           tr hu el bg                        one: n = 1
//   Danish           da                                 one: n = 1 or t != 0 and i = 0,1
//   French           fr                                 one: i = 0,1; many: millions
//   Spanish          es                                 one: n = 1; many: millions
//   Italian          it ca pt-PT                        one: i = 1 and v = 0; many: millions
//   Portuguese       pt (not pt-PT)                     one: i = 0..1; many: millions
//   EastSlavic       ru uk                              one: v = 0 and i % 10 = 1 and i % 100 != 11;
//                                                       few: v = 0 and i % 10 = 2..4 and i % 100 != 12..14;
//                                                       many: v = 0 and (i % 10 = 0 or 5..9 or i % 100 = 11..14)
//   Polish           pl                                 one: i = 1 and v = 0; few: as EastSlavic;
//                                                       many: v = 0 and i != 1 and (i % 10 = 0..1 or 5..9
//                                                       or i % 100 = 12..14)
//   Czech            cs sk                              one: i = 1 and v = 0; few: i = 2..4 and v = 0;
//                                                       many: v != 0
//   SerboCroatian    hr sr bs                           one: v = 0 and i % 10 = 1 and i % 100 != 11 or
//                                                       f % 10 = 1 and f % 100 != 11; few: the same with
//                                                       2..4 and 12..14
//   Arabic           ar                                 zero: n = 0; one: n = 1; two: n = 2;
//                                                       few: n % 100 = 3..10; many: n % 100 = 11..99
// "millions" is: i != 0 and i % 1000000 = 0 and v = 0. Every number that no
// rule takes, and NaN and the infinities, is "other".
//
// Separators (decimal, group; groups of three digits):
//   "." and ","        en ja zh ko th ar and every language not listed
//   "," and "."        de nl it es pt da tr el id hr sr bs ca vi ms
//   "," and U+00A0     ru uk pl cs sk fi sv nb nn no hu bg et pt-PT
//   "," and U+202F     fr
// es, pl and pt-PT group only numbers of five or more integer digits.

#include "Veltor.Game/Fluent/FluentNumber.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {

enum class FluentPluralRuleSet : uint8_t {
    Other,
    English,
    NIsOne,
    Danish,
    French,
    Spanish,
    Italian,
    Portuguese,
    EastSlavic,
    Polish,
    Czech,
    SerboCroatian,
    Arabic,
};

class FluentLocale {
public:
    // The neutral locale.
    FluentLocale();
    // ArgumentError ("locale") when the code is not of the form above.
    static FluentLocale FromCode(std::string_view code);

    // The code as given.
    const std::string& Code() const noexcept { return code_; }
    // Lower case; empty for the neutral locale.
    const std::string& Language() const noexcept { return language_; }
    // Upper case; empty when the code names none.
    const std::string& Region() const noexcept { return region_; }

    FluentPluralRuleSet PluralRules() const noexcept { return pluralRules_; }
    // "zero", "one", "two", "few", "many" or "other".
    std::string_view PluralCategory(const FluentNumber& number) const;
    static std::string_view PluralCategory(FluentPluralRuleSet rules, const FluentNumberDigits& digits);

    std::string_view DecimalSeparator() const noexcept { return decimalSeparator_; }
    std::string_view GroupSeparator() const noexcept { return groupSeparator_; }
    // Digits the integer part needs beyond the first group before it is
    // grouped: 1 groups 1000, 2 starts at 10000.
    int32_t MinimumGroupingDigits() const noexcept { return minimumGroupingDigits_; }

private:
    void Configure();

    std::string code_;
    std::string language_;
    std::string region_;
    FluentPluralRuleSet pluralRules_ = FluentPluralRuleSet::English;
    std::string_view decimalSeparator_ = ".";
    std::string_view groupSeparator_ = ",";
    int32_t minimumGroupingDigits_ = 1;
};

} // namespace Veltor
