#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/Manifest.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/NameListing.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/ReferencePair.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/SourceDigest.h"

#include "FakeManifestSource.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Veltor;
using namespace Veltor::Yarv2;
using namespace Veltor::Yarv2::Testing;

namespace ManifestTests {

const std::string Digest(64, 'd');

Manifest::Entries EntriesNamed(const std::vector<std::string>& names) {
    Manifest::Entries entries;
    uint8_t id = 1;
    for (const std::string& name : names) entries.push_back(ManifestEntry::Create(name, Digest, IdOf(id++)));
    return entries;
}

std::vector<std::string> Required() {
    const auto& names = Manifest::RequiredNames();
    return {names.begin(), names.end()};
}

// The required names with others, in byte order.
std::vector<std::string> RequiredAnd(std::vector<std::string> others) {
    std::vector<std::string> names = Required();
    names.insert(names.end(), others.begin(), others.end());
    std::sort(names.begin(), names.end());
    return names;
}

std::string MessageOf(const std::function<void()>& create, const char* param) {
    try {
        create();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), param);
        return e.Text();
    }
    ADD_FAILURE() << "no error";
    return {};
}

TEST(ManifestTest, RequiredNamesInByteOrderPass) {
    auto manifest = Manifest::Create(EntriesNamed(Required()), Digest);
    EXPECT_EQ(manifest->EntryList().size(), 6u);
    EXPECT_EQ(manifest->Digest(), Digest);
    const std::vector<std::string> required = Required();
    EXPECT_TRUE(std::is_sorted(required.begin(), required.end()));
    EXPECT_NO_THROW(
        Manifest::Create(EntriesNamed(RequiredAnd({"a.mark", "\xEF\xBF\xBD.mark", "\xF0\x90\x80\x80.mark"})), Digest));
}

TEST(ManifestTest, RefusalsNameTheirCheck) {
    auto create = [](std::optional<Manifest::Entries> entries, std::string digest = Digest) {
        return [=] { Manifest::Create(entries, digest); };
    };
    const std::string entriesMessage = MessageOf(create(std::nullopt), "entries");
    // Five entries are refused before any name is looked at.
    Manifest::Entries five = EntriesNamed(Required());
    five.pop_back();
    EXPECT_EQ(MessageOf(create(five), "entries"), entriesMessage);
    Manifest::Entries holed = EntriesNamed(Required());
    holed[2] = nullptr;
    EXPECT_EQ(MessageOf(create(holed), "entries"), entriesMessage);
    MessageOf(create(EntriesNamed(Required()), std::string(64, 'D')), "digest");

    const std::string orderMessage =
        MessageOf(create(EntriesNamed(RequiredAnd({"Same.mark", "same.mark"}))), "entries");
    EXPECT_NE(orderMessage, entriesMessage);
    std::vector<std::string> backwards = Required();
    std::swap(backwards[0], backwards[1]);
    EXPECT_EQ(MessageOf(create(EntriesNamed(backwards)), "entries"), orderMessage);
    // Ascending by UTF-16 units (a surrogate sorts below U+FFFD), not by bytes.
    std::vector<std::string> utf16Order = Required();
    utf16Order.push_back("\xF0\x90\x80\x80.mark");
    utf16Order.push_back("\xEF\xBF\xBD.mark");
    EXPECT_EQ(MessageOf(create(EntriesNamed(utf16Order)), "entries"), orderMessage);
    Manifest::Entries twice = EntriesNamed(Required());
    twice.insert(twice.begin() + 1, twice[0]);
    EXPECT_EQ(MessageOf(create(twice), "entries"), orderMessage);

    std::vector<std::string> seven = RequiredAnd({"a.mark", "b.mark"});
    seven.erase(std::find(seven.begin(), seven.end(), Required()[3]));
    const std::string requiredMessage = MessageOf(create(EntriesNamed(seven)), "entries");
    EXPECT_NE(requiredMessage, orderMessage);
    EXPECT_NE(requiredMessage, entriesMessage);
}

TEST(ManifestEntryTest, ChecksNameDigestAndId) {
    MessageOf([] { ManifestEntry::Create("plain.dat", Digest, IdOf(1)); }, "name");
    MessageOf([] { ManifestEntry::Create("a.mark", std::string(63, 'd'), IdOf(1)); }, "digest");
    MessageOf([] { ManifestEntry::Create("a.mark", Digest, StorageId()); }, "id");
    const std::string digestMessage = MessageOf([] { Manifest::Create(EntriesNamed(Required()), "x"); }, "digest");
    EXPECT_EQ(MessageOf([] { SourceDigest::Create(std::make_shared<FakeManifestSource>(), "x"); }, "digest"),
              digestMessage);
    EXPECT_THROW(SourceDigest::Create(nullptr, Digest), ArgumentNullError);
    EXPECT_THROW(ReferencePair(nullptr, NewMarker()), ArgumentNullError);
    EXPECT_THROW(ReferencePair(NewMarker(), nullptr), ArgumentNullError);
}

TEST(NameListingTest, SortedMarkedNamesOrNone) {
    FakeManifestSource source;
    std::optional<std::vector<std::string>> names{std::vector<std::string>{"stale"}};
    EXPECT_FALSE(TryGetSortedMarkedNames(source, names));
    EXPECT_FALSE(names);
    source.listing.emplace();
    EXPECT_FALSE(TryGetSortedMarkedNames(source, names));

    struct Case {
        std::vector<std::string> listing;
        std::optional<std::vector<std::string>> sorted;
    };
    const Case cases[] = {
        {{"b.mark", "a.mark", "b.mark"}, std::nullopt},
        {{"b.mark", "B.mark"}, std::nullopt},
        {{"\xF0\x90\x80\x80.mark", "c.mark", "\xEF\xBF\xBD.mark", "B.mark"},
         std::vector<std::string>{"B.mark", "c.mark", "\xEF\xBF\xBD.mark", "\xF0\x90\x80\x80.mark"}},
    };
    for (const Case& c : cases) {
        source.listing = c.listing;
        EXPECT_EQ(TryGetSortedMarkedNames(source, names), c.sorted.has_value());
        EXPECT_EQ(names, c.sorted);
    }
    source.listing = std::vector<std::string>{"a.mark", "unmarked"};
    EXPECT_THROW(TryGetSortedMarkedNames(source, names), ArgumentError);

    EXPECT_EQ(CountSlashes("a/b//c"), 3);
    EXPECT_EQ(CountSlashes(""), 0);
    EXPECT_FALSE(IsOneOrTwo(0));
    EXPECT_TRUE(IsOneOrTwo(2));
    EXPECT_FALSE(IsOneOrTwo(3));
}

} // namespace ManifestTests
