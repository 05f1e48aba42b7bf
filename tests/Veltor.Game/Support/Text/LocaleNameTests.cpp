/*
 * Language tags are brought to one canonical spelling, and ill-formed ones are refused:
 * LookupLocaleName throws, while TryCanonicalLocaleName returns an empty optional.
 */
#include "Veltor.Game/Support/Text/LocaleName.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace LocaleNameTests {

TEST(LocaleName, CanonicalSpelling) {
    struct Case {
        const char* name;
        const char* canonical;
    };
    // Case follows the role of a part: language in lower case, four-letter script capitalised,
    // two-letter region in upper case. After a single-letter part such as u or x the rest is
    // lowered, so the CA in "en-US-u-CA-gregory" is not treated as a region.
    const Case cases[] = {
        {"de", "de"},
        {"EN-us", "en-US"},
        {"zh-hans-cn", "zh-Hans-CN"},
        {"sr-LATN", "sr-Latn"},
        {"es-419", "es-419"},
        {"de-CH-1996", "de-CH-1996"},
        {"sl-ROZAJ-biske", "sl-rozaj-biske"},
        {"zh-YUE-HK", "zh-yue-HK"},
        {"en-US-u-CA-gregory", "en-US-u-ca-gregory"},
        {"de-x-Private-1", "de-x-private-1"},
        {"haw", "haw"},
    };
    for (const Case& c : cases) EXPECT_EQ(LookupLocaleName(c.name), c.canonical) << c.name;
}

TEST(LocaleName, RefusesWhatIsNoLanguageTag) {
    // A part may have at most eight characters, so "abcdefghi" is one too long. "en-US-u" fails
    // because nothing follows its single-letter part.
    for (const char* bad : {"", "e", "abcd", "en_US", "en-", "-en", "en--US", "en-US-u", "en-u-x", "1en",
                            "en-abcdefghi", "de-\xc3\xa4", "en US", "en-12"}) {
        EXPECT_EQ(TryCanonicalLocaleName(bad), std::nullopt) << bad;
        EXPECT_THROW(LookupLocaleName(bad), ArgumentError) << bad;
    }
}

} // namespace LocaleNameTests
} // namespace Veltor
