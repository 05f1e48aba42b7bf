/*
 * Exercises message lookup from Initialize to the returned text, with in-memory files and a map
 * node in place of real content. Initialize builds the set for a language from the manifest's
 * files and, when a map is given, a fallback from the map's files and embedded text. Lookups ask
 * the first, then the fallback, and end with the key itself. A later Initialize replaces the whole
 * set or, if it raises, leaves the old one in use, and this must also hold while other threads are
 * reading.
 */
#include "Veltor.Game/DataTree/Localization.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace Veltor {
namespace LocalizationTests {

using Testing::MemoryFileSystem;

std::string Base64(std::string_view text) {
    return Base64Encode(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// The translations node of a map, as its data-tree text would give it.
TextNode MapNode(std::string_view text) {
    // at(0) raises on a text without entries instead of reading past the end.
    std::vector<TextEntry> entries = ParseTextString(text, "map.yaml", true);
    return entries.at(0).Node();
}

// "both" has a different text in each file, so the text a lookup returns tells which file
// answered; the "-only" keys show whether a source was asked at all.
MemoryFileSystem ContentAndMap() {
    return MemoryFileSystem({
        {"base/chrome.ftl", "both = from the content\ncontent-only = content\n"},
        {"base/de/chrome.ftl", "both = aus dem Inhalt\n"},
        {"map.ftl", "both = from the map\nmap-only = map file\n"},
    });
}

TEST(Localization, LookupsBeforeInitialisationRaise) {
    Localization localization;
    std::string text;
    EXPECT_THROW(localization.LocalizeText("key"), NullReferenceError);
    EXPECT_THROW(localization.TryLocalizeText("key", text), NullReferenceError);
    EXPECT_THROW(localization.HasLocalizedText("key", text), NullReferenceError);
    // The language can be read before Initialize and is then the default, while the lookups above
    // raise.
    EXPECT_EQ(localization.CurrentLanguage(), Localization::DefaultLanguageCode);
}

TEST(Localization, AsksTheActiveBundleThenTheMapsThenGivesTheKey) {
    MemoryFileSystem files = ContentAndMap();
    const std::vector<std::string> manifestFiles = {"base/chrome.ftl"};
    // The node's value names a map file and its "Embedded" child holds Base64 text. "Other" holds
    // well-formed Base64 too, so the "ignored" lookup below shows that the child's key decides,
    // not its content.
    TextNode translations = MapNode("Translations: map.ftl\n"
                                    "\tEmbedded: " +
                                    Base64("embedded = from { $who }\n") +
                                    "\n"
                                    "\tOther: " +
                                    Base64("ignored = not embedded\n") + "\n");
    Localization localization;
    localization.Initialize("en", manifestFiles, files, &translations);
    std::string text;
    EXPECT_EQ(localization.LocalizeText("both"), "from the content");
    EXPECT_EQ(localization.LocalizeText("map-only"), "map file");
    const MessageArgument who[] = {"who", "the map"};
    EXPECT_EQ(localization.LocalizeText("embedded", who), "from the map");
    EXPECT_EQ(localization.LocalizeText("ignored"), "ignored");
    EXPECT_EQ(localization.LocalizeText("nowhere"), "nowhere");
    EXPECT_TRUE(localization.TryLocalizeText("map-only", text));
    EXPECT_FALSE(localization.TryLocalizeText("nowhere", text));
    // The failed lookup has cleared the "map file" left by the successful one before it.
    EXPECT_EQ(text, "");
    // The active bundle only.
    EXPECT_TRUE(localization.HasLocalizedText("content-only", text));
    EXPECT_EQ(text, "content");
    EXPECT_FALSE(localization.HasLocalizedText("map-only", text));

    // Initialising again replaces both bundles: without a map there is no fallback.
    localization.Initialize("de", manifestFiles, files);
    EXPECT_EQ(localization.LocalizeText("both"), "aus dem Inhalt");
    EXPECT_EQ(localization.LocalizeText("map-only"), "map-only");
    EXPECT_EQ(localization.CurrentLanguage(), "de");
}

TEST(Localization, AMapWithoutFilesOrEmbeddedTextGivesAnEmptyFallback) {
    MemoryFileSystem files = ContentAndMap();
    const std::vector<std::string> manifestFiles = {"base/chrome.ftl"};
    TextNode empty = MapNode("Translations:\n");
    Localization localization;
    localization.Initialize("en", manifestFiles, files, &empty);
    // A translations node with neither value nor children is accepted, and the lookup falls
    // through to the key.
    EXPECT_EQ(localization.LocalizeText("map-only"), "map-only");
    EXPECT_EQ(localization.LocalizeText("both"), "from the content");
}

TEST(Localization, AFailedInitialisationKeepsThePublishedSet) {
    MemoryFileSystem files = ContentAndMap();
    const std::vector<std::string> manifestFiles = {"base/chrome.ftl"};
    Localization localization;
    localization.Initialize("en", manifestFiles, files);

    TextNode badBase64 = MapNode("Translations:\n\tEmbedded: not*base64\n");
    try {
        localization.Initialize("de", manifestFiles, files, &badBase64);
        ADD_FAILURE();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("'Embedded' at map.yaml:2"), std::string::npos) << e.what();
    }
    const std::vector<std::string> missing = {"base/missing.ftl"};
    // A file the manifest lists must exist, unlike a language file derived from it, which is
    // skipped when absent.
    EXPECT_THROW(localization.Initialize("de", missing, files), FileNotFoundError);
    // A malformed language code goes into no file name.
    std::size_t queries = files.ExistsQueries().size();
    EXPECT_THROW(localization.Initialize("../de", manifestFiles, files), ArgumentError);
    // An unchanged count shows that the code is refused before any derived path is looked up.
    EXPECT_EQ(files.ExistsQueries().size(), queries);
    // Three attempts at "de" have failed by now, at different stages, and neither the language nor
    // the texts may have moved.
    EXPECT_EQ(localization.CurrentLanguage(), "en");
    EXPECT_EQ(localization.LocalizeText("both"), "from the content");
}

TEST(Localization, LanguageFilesFollowTheBaseFilesWhenTheyExist) {
    MemoryFileSystem files({
        {"base/de/chrome.ftl", ""},
        {"pkg|rules/de/units.ftl", ""},
        {"rules/en/units.ftl", ""},
    });
    // The language goes in as a directory before the file name: "base\\chrome.ftl" gives
    // "base/de/chrome.ftl", with the backslash taken as a separator. "top.ftl" has no directory
    // and "dir/" no file name, so neither leads to a lookup.
    const std::vector<std::string> manifest = {"base\\chrome.ftl", "other/missing.ftl", "top.ftl",
                                               "pkg|rules/units.ftl", "dir/"};
    EXPECT_EQ(Localization::FilesForLanguage(manifest, "de", files),
              (std::vector<std::string>{"base\\chrome.ftl", "other/missing.ftl", "top.ftl", "pkg|rules/units.ftl",
                                        "dir/", "base/de/chrome.ftl", "pkg|rules/de/units.ftl"}));
    // "other/de/missing.ftl" is asked for but does not exist, so it is among the queries and not
    // in the result.
    EXPECT_EQ(files.ExistsQueries(),
              (std::vector<std::string>{"base/de/chrome.ftl", "other/de/missing.ftl", "pkg|rules/de/units.ftl"}));

    // No language-specific file is looked up for the default language.
    MemoryFileSystem quiet({{"rules/en/units.ftl", ""}});
    const std::vector<std::string> rules = {"rules/units.ftl"};
    // "rules/en/units.ftl" exists here, so an unwanted lookup would lengthen the list as well as
    // show up in the queries.
    EXPECT_EQ(Localization::FilesForLanguage(rules, Localization::DefaultLanguageCode, quiet), rules);
    EXPECT_EQ(Localization::FilesForLanguage(rules, "", quiet), rules);
    EXPECT_TRUE(quiet.ExistsQueries().empty());
}

TEST(Localization, LookupsOnOtherThreadsSeeWholeSets) {
    MemoryFileSystem files({{"a.ftl", "key = A\n"}, {"b.ftl", "key = B\n"}});
    const std::vector<std::string> a = {"a.ftl"}, b = {"b.ftl"};
    Localization localization;
    localization.Initialize("en", a, files);
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::jthread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                std::string text = localization.LocalizeText("key");
                // Either text is fine, as a reader may run before or after a swap. A lookup that
                // met a set without the message would give "key" and be counted.
                if (text != "A" && text != "B") ++bad;
            }
        });
    }
    // i = 0 loads b and the sets then alternate, so each call really changes the text the readers
    // see.
    for (int i = 0; i < 50; ++i) localization.Initialize("en", i % 2 ? a : b, files);
    stop = true;
    // Destroying a jthread joins it, so the count is final when it is read below. stop has to be
    // set first: the readers watch only that flag, and the join would otherwise never return.
    readers.clear();
    EXPECT_EQ(bad, 0);
}

TEST(Localization, TheProcessWideLookupsUseTheSharedInstance) {
    MemoryFileSystem files({{"units.ftl", "units = { $count ->\n [one] one unit\n *[other] { $count } units\n}\n"}});
    const std::vector<std::string> manifest = {"units.ftl"};
    // The shared instance keeps this set after the test ends, so another test in the same process
    // cannot count on finding it uninitialised.
    Localization::Shared().Initialize("en", manifest, files);
    EXPECT_EQ(LocalizeText("units", {"count", 1}), "one unit");
    EXPECT_EQ(LocalizeText("units", {"count", 12345}), "12,345 units");
    std::string text;
    EXPECT_TRUE(TryLocalizeText("units", text, {"count", 2}));
    EXPECT_EQ(text, "2 units");
    EXPECT_FALSE(HasLocalizedText("nothing", text, {}));
    // A name without a value makes an odd number of elements, which raises instead of formatting
    // without the variable.
    EXPECT_THROW(LocalizeText("units", {"count"}), ArgumentError);
}

} // namespace LocalizationTests
} // namespace Veltor
