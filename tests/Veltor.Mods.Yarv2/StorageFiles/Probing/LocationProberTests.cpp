/*
 * Runs the prober over in-memory archives that are bound as the files of a location. Files are
 * matched against their recorded size and digest, opened as archives and checked for the entries
 * they need, and contents named in an index are handed on in a bundle. A missing half of a pair is
 * noted inside the bundle, whereas bad content is thrown and a foreign lease is returned as a
 * failed outcome. Counting streams show that the inputs are closed on each of these ways out.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/KnownEntryNames.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/LocationProber.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ProbeContext.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ProbeEntryPair.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ProberHelpers.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/SingleLeaseOwner.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/BoundEntry.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/ExpectedContent.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/StoredEntry.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

#include "TestSupport/Files/CloseCountingStream.h"
#include "TestSupport/Files/LegacyArchiveWriter.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/SpanReadStream.h"

#include <gtest/gtest.h>

using namespace Veltor;
using namespace Veltor::Yarv2;
using Veltor::Testing::LegacyArchiveFile;
using Veltor::Testing::LegacyBytes;

namespace LocationProberTests {

using Bytes = std::vector<uint8_t>;
using Files = std::map<std::string, Bytes>;

constexpr auto& W = StorageVocabulary::StoreFileNames;
const std::string W1(W[0]), W2(W[1]), W3(W[2]), W4(W[3]), W5(W[4]), W6(W[5]);
// The one lease that the owners in these tests recognise; any other values stand for a foreign
// holder.
const StorageLease Lease{1, 2, 3};

Bytes Archive(std::vector<LegacyArchiveFile> files) {
    return Veltor::Testing::WriteLegacyArchive(Veltor::Testing::LegacyArchiveLayout::Old, std::move(files));
}

// Uses the production hash function, so the digests recorded in entries are formed just as the
// prober expects.
std::string Sha(const Bytes& bytes) {
    SpanReadStream stream(bytes);
    return HashStream(stream, static_cast<int64_t>(bytes.size()), nullptr);
}

// A location's files, bound to streams that count their closes.
struct Location {
    // Sizes and digests come from the real bytes unless a digest is given for a name, which lets a
    // case record a wrong one for otherwise good content. A name outside the category table throws
    // here.
    explicit Location(const Files& files, const std::map<std::string, std::string>& digests = {}) {
        BoundEntrySet::EntryList entries;
        for (const auto& [name, bytes] : files) {
            const auto found = digests.find(name);
            const StoredEntry entry(name, StoredEntry::CategoryByName().at(name), static_cast<int64_t>(bytes.size()),
                                    found == digests.end() ? Sha(bytes) : found->second);
            auto stream = std::make_unique<Veltor::Testing::CloseCountingStream>(bytes);
            // The counter is shared and taken before the stream is moved away, so it can still be
            // read after the stream is destroyed.
            closes.push_back(stream->Counter);
            entries.push_back(BoundEntry::Create(entry, std::move(stream)));
        }
        set = BoundEntrySet::Create(entries);
    }
    // Asks for at least one close per stream, not exactly one, and is true for a location without
    // files.
    bool AllClosed() const {
        return std::all_of(closes.begin(), closes.end(), [](const auto& count) { return *count > 0; });
    }

    std::shared_ptr<BoundEntrySet> set;
    std::vector<std::shared_ptr<std::atomic<int>>> closes;
};

// Keeps the owner beside the prober so that a test can revoke the lease in between. The owner must
// stay declared first: members are initialised in order of declaration, and the prober is built
// from it.
struct Prober {
    explicit Prober(const StoragePolicy* policy = &LocationProber::DefaultPolicy())
        : owner(std::make_shared<SingleLeaseOwner>(Lease)), prober(policy, owner, &KnownEntryNames::Default()) {}
    ValueOutcome<std::shared_ptr<ContentBundle>> Probe(Location& location,
                                                       const CancellationSource* cancellation = nullptr) const {
        return prober.ProbeLocation(location.set, Lease, cancellation);
    }

    std::shared_ptr<SingleLeaseOwner> owner;
    LocationProber prober;
};

StatusTriple Status(EntryState state, ResultCode code = ResultCode::None) { return NewStatus(state, code); }

// Twins of equal bytes inside a nested archive of that name.
LegacyArchiveFile Twins(std::string name, std::string_view first = "same", std::string_view second = "same") {
    // The archive name decides whether the twins are looked for, and the two texts whether they
    // agree. By default they are equal, as the check demands.
    return {std::move(name), Archive({{std::string(LocationProber::TwinEntryA), LegacyBytes(first)},
                                      {std::string(LocationProber::TwinEntryB), LegacyBytes(second)}})};
}

LegacyArchiveFile Index(std::string_view lines) {
    return {std::string(LocationProber::NameIndexEntry), LegacyBytes(lines)};
}

// A first pair whose archives pass every check.
Files GoodPair() { return {{W1, Archive({{"rules.dat", LegacyBytes("r")}})}, {W2, Archive({Twins("primary.fnt")})}}; }

TEST(LocationProberTest, ALocationWithoutArchivesIsAllAbsent) {
    Location location({});
    const auto outcome = Prober().Probe(location);
    ASSERT_TRUE(outcome.Succeeded());
    const ContentBundle& bundle = *outcome.Value();
    // All five categories have an entry even when nothing was found, so readers may use at()
    // without looking first.
    for (int category = 0; category <= 4; ++category)
        EXPECT_EQ(bundle.Statuses().at(static_cast<ItemKind>(category)), Status(EntryState::State0)) << category;
    EXPECT_TRUE(bundle.Failures().empty());
    EXPECT_TRUE(bundle.Items().empty());
}

TEST(LocationProberTest, AHalfPresentPairIsAFailureInsideTheBundle) {
    // Both pairs are tried with either half missing. The half that is there holds no twins, yet
    // the result speaks only of the absent file, so that is decided before the contents matter.
    const std::pair<std::string, std::string> cases[] = {{W1, W2}, {W2, W1}, {W4, W5}, {W5, W4}};
    for (const auto& [present, missing] : cases) {
        Location location({{present, Archive({{"rules.dat", LegacyBytes("r")}})}});
        const auto outcome = Prober().Probe(location);
        ASSERT_TRUE(outcome.Succeeded()) << present;
        const ItemKind category = StoredEntry::CategoryByName().at(present);
        // The kind tells the pairs apart: Entry17 for the first, Entry18 for the second. Category
        // and missing name go into the result as well.
        const ResultKind kind = category == ItemKind::Item0 ? ResultKind::Entry17 : ResultKind::Entry18;
        EXPECT_EQ(outcome.Value()->Statuses().at(category), Status(EntryState::Failed, ResultCode::NotPresent));
        EXPECT_EQ(outcome.Value()->Failures().at(category),
                  StorageResult::Create(kind, category, missing, ResultCode::NotPresent));
        EXPECT_EQ(outcome.Value()->Failures().size(), 1u);
        EXPECT_TRUE(location.AllClosed()) << present;
    }
}

TEST(LocationProberTest, ProbesEveryArchiveAndHandsOnTheIndexedContents) {
    // The nested archive brings its own index, which shows that indexed names are collected at
    // both levels.
    const Bytes inner =
        Archive({{"art.dat", LegacyBytes("a")}, Index("inner.pal\n"), {"inner.pal", LegacyBytes("pp")}});
    Files files = GoodPair();
    files[W1] = Archive({{"rules.dat", LegacyBytes("r")},
                         Index("hidden map.map\n"),
                         {"hidden map.map", LegacyBytes("HM")},
                         {"base.fnt", inner}});
    files[W3] = Archive({{"text.dat", LegacyBytes("t")}});
    files[W6] = Archive({{"text.dat", LegacyBytes("six")}});
    Location location(files);
    const auto outcome = Prober().Probe(location);
    ASSERT_TRUE(outcome.Succeeded());
    const ContentBundle& bundle = *outcome.Value();
    // The complete pair gives State3, while categories found without a pair give State2. The
    // second pair is wholly absent, which is State0 and no failure, unlike a half-present one.
    EXPECT_EQ(bundle.Statuses(), (ContentBundle::StatusMap{{ItemKind::Item0, Status(EntryState::State3)},
                                                           {ItemKind::Item1, Status(EntryState::State2)},
                                                           {ItemKind::Item2, Status(EntryState::State0)},
                                                           {ItemKind::Item3, Status(EntryState::State2)},
                                                           {ItemKind::Item4, Status(EntryState::State2)}}));
    EXPECT_TRUE(bundle.Failures().empty());
    EXPECT_TRUE(location.AllClosed());

    // The contents outlive the probe and read back as hashed.
    const auto items = bundle.Items();
    // The source streams are closed by now, so what is read below comes from contents the bundle
    // itself holds.
    ASSERT_EQ(items.size(), 2u);
    const std::pair<std::string, std::string> expected[] = {{"hidden map.map", "HM"}, {"inner.pal", "pp"}};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->Name(), expected[i].first);
        EXPECT_EQ(items[i]->Digest(), Sha(LegacyBytes(expected[i].second)));
        const auto stream = items[i]->OpenRead();
        // The buffer is larger than either content, so a single read takes it all, and cutting it
        // to the returned count makes surplus bytes show up in the comparison.
        Bytes read(8);
        read.resize(static_cast<size_t>(stream->Read(read)));
        EXPECT_EQ(read, LegacyBytes(expected[i].second));
    }
    outcome.Value()->Dispose();
    // The pointer to the item is still valid, but its content belongs to the bundle and cannot be
    // opened after disposal.
    EXPECT_THROW(items[0]->OpenRead(), ObjectDisposedError);
}

TEST(LocationProberTest, RefusedArchivesRaiseTheirResultAfterReleasingEverything) {
    struct Case {
        const char* what;
        Files files;
        std::map<std::string, std::string> digests;
        StorageResult expected;
    };
    using K = ResultKind;
    using C = ResultCode;
    // Starts from the good pair and replaces the named archives, so the replaced one is the sole
    // reason for a refusal.
    const auto pairWith = [](Files changes) {
        Files files = GoodPair();
        for (auto& [name, bytes] : changes) files[name] = std::move(bytes);
        return files;
    };
    // Kinds separate the causes. Without "primary.fnt" the result is Entry15; with it, twins that
    // differ or lack a partner give Entry16. Entries that may not stand where they are give
    // Entry14 with RejectedEntry, and a file that is no archive gives Entry14 with Malformed. The
    // subject is the outer file, even when the fault lies in a nested archive.
    const Case cases[] = {
        {"another digest",
         {{W3, Archive({{"text.dat", LegacyBytes("t")}})}},
         {{W3, std::string(64, '0')}},
         StorageResult::Create(K::SequenceOrder, ItemKind::Item1, W3, C::DigestMismatch)},
        {"no archive",
         {{W3, LegacyBytes("xyz")}},
         {},
         StorageResult::Create(K::Entry14, ItemKind::Item1, W3, C::Malformed)},
        {"no first twin archive",
         pairWith({{W2, Archive({Twins("secondary.fnt")})}}),
         {},
         StorageResult::Create(K::Entry15, ItemKind::Item0, W2, C::NotPresent)},
        {"twins differ",
         pairWith({{W2, Archive({Twins("primary.fnt", "one", "two")})}}),
         {},
         StorageResult::Create(K::Entry16, ItemKind::Item0, W2, C::NotPresent)},
        {"a twin missing",
         pairWith({{W2, Archive({{"primary.fnt",
                                  Archive({{std::string(LocationProber::TwinEntryA), LegacyBytes("x")}})}})}}),
         {},
         StorageResult::Create(K::Entry16, ItemKind::Item0, W2, C::NotPresent)},
        {"twins outside a twin archive",
         pairWith({{W1, Archive({{std::string(LocationProber::TwinEntryA), LegacyBytes("x")}})}}),
         {},
         StorageResult::Create(K::Entry14, ItemKind::Item0, W1, C::RejectedEntry)},
        {"a nested archive not allowed here",
         pairWith({{W1, Archive({{"content.fnt", Archive({})}})}}),
         {},
         StorageResult::Create(K::Entry14, ItemKind::Item0, W1, C::RejectedEntry)},
        {"a nested archive that is none",
         pairWith({{W1, Archive({{"base.fnt", LegacyBytes("zz")}})}}),
         {},
         StorageResult::Create(K::Entry14, ItemKind::Item0, W1, C::RejectedEntry)},
        {"twins of the second pair differ",
         {{W4, Archive({{"rules.dat", LegacyBytes("r")}})}, {W5, Archive({Twins("secondary.fnt", "a", "b")})}},
         {},
         StorageResult::Create(K::Entry16, ItemKind::Item2, W5, C::NotPresent)},
    };
    for (const Case& c : cases) {
        Location location(c.files, c.digests);
        // The result inside the exception has to be compared as well, which EXPECT_THROW alone
        // cannot do.
        try {
            Prober().Probe(location);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const StorageException& error) {
            EXPECT_EQ(error.Result(), c.expected) << c.what;
        }
        // Checked after the exception has left the prober, when the streams must already be
        // released.
        EXPECT_TRUE(location.AllClosed()) << c.what;
    }
}

TEST(LocationProberTest, RefusesBadNameIndexesUnderItsPolicy) {
    const StoragePolicy& defaults = LocationProber::DefaultPolicy();
    const PolicyPart4& d4 = defaults.Part4;
    // Copies the default policy and lowers two limits of the index: at most 12 bytes and at most 1
    // line.
    const StoragePolicy small{defaults.Part1, defaults.Part2, defaults.Part3,
                              PolicyPart4(d4.Value1, d4.Value2, d4.Value3, d4.Value4, 12, 1, d4.Value7, d4.Value8),
                              defaults.Part5};
    // The archive always holds the same entries, so the index text alone decides the outcome.
    const auto withIndex = [](std::string_view lines) {
        return Files{{W3, Archive({Index(lines),
                                   {"a.dat", LegacyBytes("1")},
                                   {"b.dat", LegacyBytes("2")},
                                   {"rules.dat", LegacyBytes("r")}})}};
    };
    struct Case {
        const char* what;
        Files files;
        const StoragePolicy* policy;
    };
    // An index may name only entries that exist and that the catalogue does not know, each once.
    // The limits are tried apart: "a.dat" and "b.dat" with their line breaks make exactly 12 bytes
    // but two lines, while the case with six spaces comes to 13 bytes. The last case is one byte
    // over 8 MiB under the default policy.
    const Case cases[] = {
        {"a name the catalogue knows", withIndex("rules.dat\n"), &defaults},
        {"a name of no entry", withIndex("c.dat\n"), &defaults},
        {"a name twice", withIndex("a.dat\na.dat\n"), &defaults},
        {"more lines than the policy's", withIndex("a.dat\nb.dat\n"), &small},
        {"more bytes than the policy's", withIndex("a.dat\n      \n"), &small},
        {"an index over 8 MiB",
         {{W3, Archive({{std::string(LocationProber::NameIndexEntry), Bytes(8 * 1024 * 1024 + 1, 'a')}})}},
         &defaults},
    };
    for (const Case& c : cases) {
        Location location(c.files);
        EXPECT_THROW(Prober(c.policy).Probe(location), InvalidDataError) << c.what;
        EXPECT_TRUE(location.AllClosed()) << c.what;
    }
    Location one(withIndex("a.dat\n"));
    // One line of 6 bytes passes the same small policy, so the refusals above are due to the
    // limits and not to the policy as such.
    EXPECT_EQ(Prober(&small).Probe(one).Value()->Items().size(), 1u);
}

TEST(LocationProberTest, ALeaseOfAnotherOwnerOrNoLongerHeldEndsTheProbe) {
    Location foreign(GoodPair());
    const Prober prober;
    // A lease the owner does not know is an expected answer and comes back as an error value; the
    // files handed in are closed all the same.
    const auto outcome = prober.prober.ProbeLocation(foreign.set, StorageLease{9, 9, 9}, nullptr);
    ASSERT_FALSE(outcome.Succeeded());
    EXPECT_EQ(outcome.Error(), StorageResult::Kind25Code15());
    EXPECT_TRUE(foreign.AllClosed());

    Location revoked(GoodPair());
    // Here the lease is the right one but no longer held, and this is thrown instead of returned.
    prober.owner->Revoke();
    EXPECT_THROW(prober.Probe(revoked), InvalidOperationError);
    EXPECT_TRUE(revoked.AllClosed());

    CancellationSource cancelled;
    cancelled.Cancel();
    Location location(GoodPair());
    EXPECT_THROW(Prober().Probe(location, &cancelled), OperationCanceledError);
    EXPECT_TRUE(location.AllClosed());
}

// Serves its last byte changed once its content was read through once.
class ChangingStream : public MemoryStream {
public:
    explicit ChangingStream(std::vector<uint8_t> bytes) : MemoryStream(std::move(bytes), false) {}
    using MemoryStream::Read;
    // Suppose 100 bytes are read as 60 and 40. In the first pass served_ is 60 at the last block,
    // so the bytes go out unchanged. In the second pass served_ is at least 100, and the block
    // that reaches the end gets its last byte inverted.
    int32_t Read(std::span<uint8_t> buffer) override {
        // The position must be taken before the read moves it, since the test below needs the
        // start of this block.
        const int64_t at = Position();
        const int32_t got = MemoryStream::Read(buffer);
        // The check for got > 0 matters at the end of the stream, where a read of nothing also
        // satisfies the position test and the index would become -1.
        if (served_ >= Length() && at + got == Length() && got > 0) buffer[static_cast<size_t>(got - 1)] ^= 0xFF;
        // Counted after the test above, or the last block of the first pass would already be
        // changed.
        served_ += got;
        return got;
    }

private:
    int64_t served_ = 0;
};

TEST(LocationProberTest, AFileAboveThePrivateCopyIsHashedAgainAfterItsChecks) {
    const StoragePolicy& d = LocationProber::DefaultPolicy();
    const PolicyPart1& p1 = d.Part1;
    // Sets the limit for the copy to 1, which the archive exceeds, so the prober has to work on
    // the given stream itself.
    const StoragePolicy noCopy{PolicyPart1(p1.Value1, p1.Value2, p1.Value3, 1, p1.Value5, p1.Value6, p1.Value7),
                               d.Part2, d.Part3, d.Part4, d.Part5};
    const Bytes bytes = Archive({{"text.dat", LegacyBytes("t")}});
    // The digest is that of the unchanged bytes, so a first reading of the changing stream matches
    // it.
    const StoredEntry entry(W3, ItemKind::Item1, static_cast<int64_t>(bytes.size()), Sha(bytes));

    const auto probe = [&](std::unique_ptr<Stream> stream) {
        Location location({});
        // Replaces the empty set with one holding the given stream, because the Location
        // constructor would wrap the bytes in a stream of its own.
        location.set = BoundEntrySet::Create(BoundEntrySet::EntryList{BoundEntry::Create(entry, std::move(stream))});
        return Prober(&noCopy).Probe(location);
    };
    // An honest stream passes under the same policy, so hashing again does not refuse good files.
    EXPECT_EQ(probe(std::make_unique<MemoryStream>(bytes, false)).Value()->Statuses().at(ItemKind::Item1),
              Status(EntryState::State2));
    try {
        // The first pass matches, and the change appears only on a later one. The result equals
        // that of a wrong digest from the start.
        probe(std::make_unique<ChangingStream>(bytes));
        ADD_FAILURE() << "a changed file was used";
    } catch (const StorageException& error) {
        EXPECT_EQ(error.Result(),
                  StorageResult::Create(ResultKind::SequenceOrder, ItemKind::Item1, W3, ResultCode::DigestMismatch));
    }
}

TEST(LocationProberTest, RefusesAbsentParts) {
    const auto owner = std::make_shared<SingleLeaseOwner>(Lease);
    const auto* policy = &LocationProber::DefaultPolicy();
    const auto* resolver = &KnownEntryNames::Default();
    EXPECT_THROW(LocationProber(nullptr, owner, resolver), ArgumentNullError);
    EXPECT_THROW(LocationProber(policy, nullptr, resolver), ArgumentNullError);
    EXPECT_THROW(LocationProber(policy, owner, nullptr), ArgumentNullError);
    // The parts may be complete and the set still absent; this is refused before any probing.
    EXPECT_THROW(LocationProber(policy, owner, resolver).ProbeLocation(nullptr, Lease, nullptr), ArgumentNullError);
    EXPECT_EQ(&LocationProber::DefaultPolicy(), &LocationProber::DefaultPolicy());
}

} // namespace LocationProberTests

namespace LocationProberTests {

TEST(ProbeContextTest, KeysAreMadeOnSelectAndTheCurrentOneChecksTheLease) {
    const auto owner = std::make_shared<SingleLeaseOwner>(Lease);
    ProbeContext context(owner, Lease);
    EXPECT_THROW(context.Current(), InvalidOperationError);
    // Asking for a name that was not selected is an error and does not create its key on the way.
    EXPECT_THROW(context.Require("head"), InvalidOperationError);
    context.Select("head");
    EXPECT_EQ(context.Current(), owner->ValueFor("head"));
    context.Select("manifest.dat");
    // Selecting another name keeps the earlier key, so "head" can still be required.
    EXPECT_EQ(context.Require("head"), owner->ValueFor("head"));
    owner->Revoke();
    // The key was made before the lease was revoked, yet it is no longer given out, so the lease
    // is checked on each use.
    EXPECT_THROW(context.Current(), InvalidOperationError);
    EXPECT_THROW(ProbeContext(nullptr, Lease), ArgumentNullError);
}

TEST(ProbeEntryPairTest, HandsItsStreamOutOnceAndClosesItOtherwise) {
    const StoredEntry entry(W3, ItemKind::Item1, 1, std::string(64, 'a'));
    auto kept = std::make_unique<Veltor::Testing::CloseCountingStream>("x");
    const auto keptCloses = kept->Counter;
    {
        ProbeEntryPair pair(std::move(kept), entry);
        pair.Dispose();
        EXPECT_THROW(pair.TakeStream(), InvalidOperationError);
    }
    // Dispose and the destructor have both run by now, and the stream was still closed just once.
    EXPECT_EQ(*keptCloses, 1);

    auto taken = std::make_unique<Veltor::Testing::CloseCountingStream>("x");
    const auto takenCloses = taken->Counter;
    ProbeEntryPair pair(std::move(taken), entry);
    const auto stream = pair.TakeStream();
    EXPECT_THROW(pair.TakeStream(), InvalidOperationError);
    pair.Dispose();
    // Once taken, the stream belongs to the caller: Dispose leaves it open, and the local variable
    // still holds it here.
    EXPECT_EQ(*takenCloses, 0);
    EXPECT_THROW(ProbeEntryPair(nullptr, entry), ArgumentNullError);
}

} // namespace LocationProberTests
