#include "Veltor.Game/Fluent/FluentLocale.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace Veltor {
namespace FluentLocaleTests {

TEST(FluentLocale, ReadsLanguageAndRegionAndRejectsMalformedCodes) {
    FluentLocale a = FluentLocale::FromCode("pt_br");
    EXPECT_EQ(a.Code(), "pt_br");
    EXPECT_EQ(a.Language(), "pt");
    EXPECT_EQ(a.Region(), "BR");
    FluentLocale b = FluentLocale::FromCode("zh-Hans-CN");
    EXPECT_EQ(b.Language(), "zh");
    EXPECT_EQ(b.Region(), "CN");
    EXPECT_EQ(b.PluralRules(), FluentPluralRuleSet::Other);
    EXPECT_EQ(FluentLocale::FromCode("").PluralRules(), FluentPluralRuleSet::English);
    EXPECT_EQ(FluentLocale::FromCode("xx").PluralRules(), FluentPluralRuleSet::English);
    EXPECT_EQ(FluentLocale::FromCode("pt-PT").PluralRules(), FluentPluralRuleSet::Italian);
    for (const char* bad : {"d", "de DE", "de--DE", "123", "de-toolongsub", "de-", "d\xC3\xA9"}) {
        try {
            FluentLocale::FromCode(bad);
            ADD_FAILURE() << bad;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), "locale");
            EXPECT_NE(e.Text().find(bad), std::string::npos);
        }
    }
}

TEST(FluentLocale, ChoosesPluralCategoriesByTheRulesOfEachLanguage) {
    struct Case {
        std::string locale;
        FluentNumber number;
        std::string category;
    };
    auto shown = [](double value, int32_t fractionDigits) {
        return FluentNumber(value, FluentNumberOptions{1, fractionDigits, fractionDigits, true});
    };
    auto i = [](int64_t value) { return FluentNumber(value); };
    const Case cases[] = {
        {"en", i(1), "one"},
        {"en", shown(1, 1), "other"},
        {"en", i(0), "other"},
        {"en", i(-1), "one"},
        {"en", FluentNumber(std::numeric_limits<uint64_t>::max()), "other"},
        {"ja", i(1), "other"},
        {"tr", shown(1, 1), "one"},
        {"tr", i(2), "other"},
        {"da", i(1), "one"},
        {"da", FluentNumber(0.5), "one"},
        {"da", FluentNumber(2.5), "other"},
        {"fr", i(0), "one"},
        {"fr", FluentNumber(1.5), "one"},
        {"fr", i(2), "other"},
        {"fr", i(1000000), "many"},
        {"fr", i(3000000), "many"},
        {"fr", i(1000001), "other"},
        {"es", shown(1, 1), "one"},
        {"es", i(1000000), "many"},
        {"es", i(0), "other"},
        {"it", i(1), "one"},
        {"it", shown(1, 2), "other"},
        {"it", i(2000000), "many"},
        {"pt", i(0), "one"},
        {"pt", FluentNumber(1.5), "one"},
        {"pt-PT", i(0), "other"},
        {"ru", i(1), "one"},
        {"ru", i(21), "one"},
        {"ru", i(11), "many"},
        {"ru", i(2), "few"},
        {"ru", i(22), "few"},
        {"ru", i(12), "many"},
        {"ru", i(5), "many"},
        {"ru", i(0), "many"},
        {"ru", FluentNumber(1.5), "other"},
        {"ru", FluentNumber(std::numeric_limits<uint64_t>::max()), "many"},
        {"ru", FluentNumber(uint64_t{1000000000000000001}), "one"},
        {"pl", i(1), "one"},
        {"pl", i(2), "few"},
        {"pl", i(5), "many"},
        {"pl", i(12), "many"},
        {"pl", i(22), "few"},
        {"pl", i(21), "many"},
        {"pl", i(0), "many"},
        {"pl", FluentNumber(1.5), "other"},
        {"cs", i(1), "one"},
        {"cs", i(3), "few"},
        {"cs", i(5), "other"},
        {"cs", FluentNumber(1.5), "many"},
        {"hr", i(1), "one"},
        {"hr", i(21), "one"},
        {"hr", i(11), "other"},
        {"hr", i(2), "few"},
        {"hr", i(12), "other"},
        {"hr", FluentNumber(0.1), "one"},
        {"hr", FluentNumber(0.2), "few"},
        {"hr", FluentNumber(0.5), "other"},
        {"ar", i(0), "zero"},
        {"ar", i(1), "one"},
        {"ar", i(2), "two"},
        {"ar", i(3), "few"},
        {"ar", i(103), "few"},
        {"ar", i(11), "many"},
        {"ar", i(100), "other"},
        {"ar", FluentNumber(1.5), "other"},
        {"en", FluentNumber(std::numeric_limits<double>::infinity()), "other"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FluentLocale::FromCode(c.locale).PluralCategory(c.number), c.category)
            << c.locale << " " << c.number.Format(FluentLocale());
}

} // namespace FluentLocaleTests
} // namespace Veltor
