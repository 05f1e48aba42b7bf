/*
 * Runs one table through the clean-up of raw locale names and another through the choice between
 * the configured and the system language, which ends at "en" when both give "auto".
 */
#include "Veltor.Game/DataTree/LanguageResolution.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace LanguageResolutionTests {

TEST(LanguageResolutionTest, NormalizeLanguage) {
    struct Case {
        std::optional<std::string> text;
        std::string expected;
    } cases[] = {
        {std::nullopt, "auto"}, {"", "auto"},     {"  de_DE.UTF-8 ", "de-de"}, {"EN", "en"},       {"C", "auto"},
        {"POSIX", "auto"},      {"d", "auto"},    {"de DE", "auto"},           {"sr@latin", "sr"}, {"pt-BR", "pt-br"},
        {"1a", "auto"},         {"auto", "auto"},
    };
    // "  de_DE.UTF-8 " loses its spaces and the part from the dot, then becomes "de-de"; a single
    // letter, an inner space or a leading digit gives "auto".
    for (const Case& c : cases) EXPECT_EQ(NormalizeLanguage(c.text), c.expected) << c.text.value_or("none");
}

TEST(LanguageResolutionTest, ResolveLanguage) {
    struct Case {
        const char* configured;
        const char* system;
        const char* expected;
    } cases[] = {
        {"auto", "de-AT", "de"}, {"fr", "de-AT", "fr"}, {"auto", "en", "en"},  {"en", "auto", "en"},
        {"auto", "auto", "en"},  {"auto", "", "en"},    {"pt-br", "de", "pt"}, {"C", "es_ES", "es"},
    };
    // Only the primary part remains, so "pt-br" gives "pt".
    for (const Case& c : cases)
        EXPECT_EQ(ResolveLanguage(c.configured, c.system), c.expected) << c.configured << " / " << c.system;
}

} // namespace LanguageResolutionTests
} // namespace Veltor
