/*
 * These tests fix the rules for paths, names, aliases and locales that manifests are read with.
 * Manifest text is checked first as a path or entry name, then resolved to a "^Packages/..." path,
 * either under the package's own id or through an alias map read from the Packages node. Further
 * rules refuse paths that differ only in letter case and put names in byte order. Most cases pair
 * accepted inputs with refused ones, so loosening or tightening a rule shows up on one side or the
 * other.
 */
#include "Veltor.Game/Content/Manifest/ContentPathRules.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace ContentPathRulesTests {

using Rules = ContentPathRules;

// An arbitrary place to report errors at; the refused paths below must give messages that start
// with it.
const TextLocation Here{"manifest.yaml", 7};

TEST(ContentPathRules, ManifestPathsMustStayInsideThePackage) {
    // A ':' only counts in the first segment, where it would name a drive.
    for (const char* good : {"rules.yaml", "rules/units.yaml", "a/b:c/d.yaml"})
        EXPECT_EQ(Rules::ValidateManifestPath(good, Here), good);
    // Held as std::string because one entry contains a null character: the length 3 keeps all of
    // "a\0b", where a plain C string would end after "a" and be a valid path. The bytes c2 85 are
    // a control character in UTF-8.
    const std::string bad[] = {
        "",     "/rules.yaml", "a//b.yaml", "a\\b.yaml", std::string("a\0b", 3), "a|b.yaml", "../up.yaml", "a/./b.yaml",
        "a/..", "c:/x.yaml",   "http:x",    "a/b\x7f",   "a/\xc2\x85",           "a/",
    };
    for (const std::string& path : bad) {
        try {
            Rules::ValidateManifestPath(path, Here);
            ADD_FAILURE() << "accepted '" << path << "'";
        } catch (const ContentError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("manifest.yaml:7")) << error.what();
        }
    }
}

TEST(ContentPathRules, RelativePathsAreNormalisedSafeNames) {
    EXPECT_NO_THROW(Rules::ValidateRelativePath("^Packages/p/x.png"));
    EXPECT_NO_THROW(Rules::ValidateRelativePath("caf\xc3\xa9.txt")); // precomposed e-acute
    // "cafe\xcc\x81.txt" spells the accented e as a plain e plus a combining accent. It looks like
    // the accepted name above but has different bytes, so it is refused.
    for (const char* bad : {"", "/x", "a\\b", "a|b", "a/*b", "a:b", "a//b", "a/", "a/../b", "cafe\xcc\x81.txt", "a\tb"})
        EXPECT_THROW(Rules::ValidateRelativePath(bad), ContentError) << bad;
}

TEST(ContentPathRules, EntryNames) {
    // The last name contains the byte 0x97, which would be a control code if read alone. It passes
    // because characters are tested, not bytes; c2 9f below really encodes a control character and
    // fails.
    for (const char* good : {"art", "$x", "a b", "~x", "\xe6\x97\xa5"})
        EXPECT_TRUE(Rules::IsSafeEntryName(good)) << good;
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a:b", "a|b", "a*", "a\x01", "a\xc2\x9f"})
        EXPECT_FALSE(Rules::IsSafeEntryName(bad)) << bad;
}

TEST(ContentPathRules, SegmentTests) {
    for (const char* segment : {"", ".", ".."}) EXPECT_TRUE(Rules::IsEmptyOrReservedSegment(segment)) << segment;
    for (const char* segment : {"...", ".x", " "}) EXPECT_FALSE(Rules::IsEmptyOrReservedSegment(segment)) << segment;
    EXPECT_TRUE(Rules::IsUnsafeSegment("a:b"));
    EXPECT_FALSE(Rules::IsUnsafeSegment("~x"));
}

// Parses the text and reads the map from its first top-level entry, so the Packages node must come
// first in it.
PackageRootMap Roots(std::string_view text) {
    std::vector<TextEntry> entries = ParseTextString(text, "manifest.yaml", true);
    return Rules::ReadPackageRootMap(entries.at(0).Node());
}

TEST(ContentPathRules, PackageRootMapReadsAliasesByTheirTargets) {
    PackageRootMap roots = Roots("Packages: Default\n"
                                 "\tPackageRoots:\n"
                                 "\t\t$other: shared\n"
                                 "\t\t./art: art\n"
                                 "\t\telsewhere: nowhere\n"
                                 "\t\t$: bare\n"
                                 "\t\t$bad*: bad\n"
                                 "\t\t$skipped\n");
    // Six aliases are written and five are counted, as $skipped has no target. The map is keyed by
    // target, so "$other: shared" is found under "shared". An alias with an unusable name still
    // takes an entry, but one without a path.
    ASSERT_EQ(roots.Count(), 5u);
    EXPECT_EQ(roots.Get("shared"), std::optional<std::string>("^Packages/other"));
    EXPECT_EQ(roots.Get("art"), std::optional<std::string>("^Packages/art"));
    EXPECT_EQ(roots.Get("nowhere"), std::nullopt);
    EXPECT_EQ(roots.Get("bare"), std::nullopt);
    EXPECT_EQ(roots.Get("bad"), std::nullopt);

    EXPECT_TRUE(Roots("Packages: Default\n").Empty());
    EXPECT_THROW(Roots("Packages:\n\tPackageRoots:\n\t\t$a: x\n\tPackageRoots:\n\t\t$b: y\n"), ContentError);
    // Targets are compared without letter case, so x and X collide even under different aliases.
    EXPECT_THROW(Roots("Packages:\n\tPackageRoots:\n\t\t$a: x\n\t\t$b: X\n"), ContentError);
    EXPECT_THROW(Roots("Packages:\n\tPackageRoots:\n\t\t$a: x/y\n"), ContentError);
}

TEST(ContentPathRules, ResolvesNamesOfTheOwnPackageAndThroughAliases) {
    PackageRootMap roots = Roots("Packages:\n\tPackageRoots:\n\t\t./art: art\n\t\tplain: nowhere\n");
    EXPECT_EQ(Rules::ResolvePackagePath("x/y.txt", "p", roots), "^Packages/p/x/y.txt");
    EXPECT_EQ(Rules::ResolvePackagePath("art|x.png", "p", roots), "^Packages/art/x.png");
    // "nowhere" is in the map without a path and "unknown" is not in it at all; both fail alike.
    // The part after the bar is checked too, so an alias cannot be used to climb out of its root.
    for (const char* bad : {"art|x|y.png", "|x.png", "~x.png", "", "nowhere|x.png", "unknown|x.png", "art|../x.png",
                            "art|", "a/../x.png"})
        EXPECT_THROW(Rules::ResolvePackagePath(bad, "p", roots), ContentError) << bad;
}

TEST(ContentPathRules, CollectorRefusesRepeatsInAnyLetterCase) {
    UniquePathCollector collector;
    Rules::AddUniquePath("a/B.txt", collector);
    Rules::AddUniquePath("a/c.txt", collector);
    EXPECT_THROW(Rules::AddUniquePath("a/B.txt", collector), ContentError);
    EXPECT_THROW(Rules::AddUniquePath("A/b.TXT", collector), ContentError);
    EXPECT_THROW(Rules::AddUniquePath("a//d.txt", collector), ContentError);
    // The refused paths left nothing behind, and the accepted ones keep their spelling and order
    // of arrival.
    EXPECT_EQ(collector.Paths(), (std::vector<std::string>{"a/B.txt", "a/c.txt"}));
}

TEST(ContentPathRules, ManifestOrderComparesBytes) {
    EXPECT_LT(Rules::ManifestOrder("B", "a"), 0);
    EXPECT_LT(Rules::ManifestOrder("ab", "abc"), 0);
    EXPECT_GT(Rules::ManifestOrder("abc", "ab"), 0);
    EXPECT_EQ(Rules::ManifestOrder("x", "x"), 0);
    // The result is the difference of the first unequal bytes, here -2, and not just its sign.
    EXPECT_EQ(Rules::ManifestOrder("a", "c"), 'a' - 'c');
    // Bytes are unsigned: a multi-byte character sorts after every ASCII one.
    EXPECT_GT(Rules::ManifestOrder("\xc3\xa9", "z"), 0);
}

TEST(ContentPathRules, SortedUniqueNames) {
    // The exact repeat of b.txt would be merged; it is B.txt, differing only in case, that makes
    // the call fail.
    const std::vector<std::string> names = {"b.txt", "a/x.txt", "B.txt", "b.txt"};
    EXPECT_THROW(Rules::SortedUniqueNames(names), ContentError); // b.txt and B.txt
    const std::vector<std::string> fine = {"b.txt", "a/x.txt", "C.txt", "b.txt", "ab"};
    // Byte order puts C (67) before a (97), and a/x.txt before ab because '/' (47) is less than
    // 'b' (98).
    EXPECT_EQ(Rules::SortedUniqueNames(fine), (std::vector<std::string>{"C.txt", "a/x.txt", "ab", "b.txt"}));
    for (const std::string bad : {"/x", "a//b", "cafe\xcc\x81", "\xff"}) {
        const std::vector<std::string> one = {bad};
        EXPECT_THROW(Rules::SortedUniqueNames(one), ContentError) << bad;
    }
}

TEST(ContentPathRules, CanonicalLocales) {
    EXPECT_TRUE(Rules::IsCanonicalLocale("de"));
    EXPECT_TRUE(Rules::IsCanonicalLocale("zh-Hans-CN"));
    EXPECT_FALSE(Rules::IsCanonicalLocale("en-us"));
    EXPECT_FALSE(Rules::IsCanonicalLocale(""));
    // The length 3 keeps the trailing null character, so this is not the same text as "de" and
    // must not pass as it.
    EXPECT_FALSE(Rules::IsCanonicalLocale(std::string("de\0", 3)));
    // Text that is no locale at all throws, whereas a valid locale in a non-canonical spelling,
    // such as en-us, just returns false.
    EXPECT_THROW(Rules::IsCanonicalLocale("not a locale"), ArgumentError);
}

} // namespace ContentPathRulesTests
} // namespace Veltor
