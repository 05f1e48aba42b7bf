#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/SourceDigest.h"

#include "Veltor.Mods.Yarv2/StorageValues/Limits/ManualStorageClock.h"

#include "FakeManifestSource.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

using namespace Veltor;
using namespace Veltor::Yarv2;
using namespace Veltor::Yarv2::Testing;
using namespace std::chrono_literals;

namespace SourceDigestTests {

const std::string Digest(64, 'e');

struct Building : ::testing::Test {
    Building() {
        uint8_t id = 1;
        for (const std::string& name : Manifest::RequiredNames()) source->Add(name, id++);
        // Listed out of order: the builder sorts.
        std::reverse(source->listing->begin(), source->listing->end());
    }
    ManifestAnswer Build() {
        return SourceDigest::Create(source, Digest)->BuildManifest(deadline, clock.get(), &cancel);
    }
    VerifiedEntry Verify(const std::string& name, int64_t length) {
        FakeManifestSource::Entry entry(*source, name);
        return SourceDigest::Create(source, Digest)->VerifyEntry(entry, length, deadline, clock.get(), &cancel);
    }
    void ExpectUnsupported() {
        ManifestAnswer answer = Build();
        ASSERT_FALSE(answer.Succeeded());
        EXPECT_EQ(answer.Error(), StorageResult::Kind27Code14()) << answer.Error().ToString();
    }
    const std::string& Name(std::size_t i) const { return Manifest::RequiredNames()[i]; }
    // Every opened entry disposed, the last opened first, after what came before.
    void ExpectDisposedInReverse() {
        std::vector<std::string> opened;
        std::vector<std::string> disposed;
        for (const std::string& line : source->log) {
            if (line.starts_with("dispose "))
                disposed.push_back(line.substr(8));
            else if (line.starts_with("open "))
                opened.push_back(line.substr(5));
        }
        std::reverse(disposed.begin(), disposed.end());
        EXPECT_EQ(disposed, opened);
    }

    std::shared_ptr<FakeManifestSource> source = std::make_shared<FakeManifestSource>();
    std::shared_ptr<ManualStorageClock> clock = std::make_shared<ManualStorageClock>(0);
    Deadline deadline{clock, 0, 100ns};
    CancellationSource cancel;
};

TEST_F(Building, VerifiedEntriesMakeTheManifest) {
    ManifestAnswer answer = Build();
    ASSERT_TRUE(answer.Succeeded()) << answer.Error().ToString();
    const Manifest& manifest = *answer.Value();
    EXPECT_EQ(manifest.Digest(), Digest);
    ASSERT_EQ(manifest.EntryList().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const ManifestEntry& entry = *manifest.EntryList()[i];
        EXPECT_EQ(entry.Name(), Name(i));
        EXPECT_EQ(entry.Id(), IdOf(static_cast<uint8_t>(i + 1)));
        EXPECT_EQ(entry.Digest(), HashHexOfBytes(source->entries.at(Name(i)).content));
    }
    // Released in opening order once all verified, disposed in reverse.
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < 6; ++i) {
        expected.push_back("open " + Name(i));
        expected.push_back("read " + Name(i));
    }
    for (std::size_t i = 0; i < 6; ++i) expected.push_back("release " + Name(i));
    for (std::size_t i = 6; i-- > 0;) expected.push_back("dispose " + Name(i));
    EXPECT_EQ(source->log, expected);
}

TEST_F(Building, ListingThatChangesMidBuildIsRefused) {
    source->onListing = [this](int listings) {
        if (listings == 2) source->listing->pop_back();
    };
    ExpectUnsupported();
    ExpectDisposedInReverse();
    EXPECT_EQ(std::count_if(source->log.begin(), source->log.end(),
                            [](const std::string& line) { return line.starts_with("release"); }),
              0);
}

TEST_F(Building, EntriesThatDoNotDescribeThemselvesAreRefused) {
    struct Case {
        const char* name;
        std::function<void(FakeEntryData&)> spoil;
    };
    const Case cases[] = {
        {"other name", [](FakeEntryData& e) { e.name = "other.mark"; }},
        {"negative length", [](FakeEntryData& e) { e.length = -1; }},
        {"zero id", [](FakeEntryData& e) { e.id = StorageId(); }},
        {"second id differs", [](FakeEntryData& e) { e.secondId = IdOf(99); }},
        {"content carries another id", [](FakeEntryData& e) { e.id = IdOf(99); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source->log.clear();
        FakeEntryData saved = source->entries.at(Name(2));
        c.spoil(source->entries.at(Name(2)));
        ExpectUnsupported();
        ExpectDisposedInReverse();
        source->entries.at(Name(2)) = saved;
    }
    // A zero id is refused before the content is opened.
    source->log.clear();
    source->entries.at(Name(0)).id = StorageId();
    ExpectUnsupported();
    EXPECT_EQ(source->log, (std::vector<std::string>{"open " + Name(0), "dispose " + Name(0)}));
}

TEST_F(Building, SourcesThatMakeNoManifestAreRefused) {
    source->entries.erase(Name(4));
    ExpectUnsupported();
    ExpectDisposedInReverse();

    // Seven entries, a required name missing: the manifest refuses it.
    source = std::make_shared<FakeManifestSource>();
    uint8_t id = 1;
    for (const char* name : {"a.mark", "b.mark", "c.mark", "d.mark", "e.mark", "f.mark", "g.mark"})
        source->Add(name, id++);
    ExpectUnsupported();
    ExpectDisposedInReverse();

    source->listing = std::vector<std::string>{"a.mark", "unmarked"};
    ExpectUnsupported();
    source->listing.emplace();
    ExpectUnsupported();
}

TEST_F(Building, OpeningErrorsAreAnsweredAndEntriesStillDisposed) {
    source->onOpen = [this](const std::string& name) {
        if (name == Name(3)) throw IoError("The folder went away.");
    };
    ExpectUnsupported();
    ExpectDisposedInReverse();
    EXPECT_EQ(std::count_if(source->log.begin(), source->log.end(),
                            [](const std::string& line) { return line.starts_with("dispose"); }),
              3);
}

TEST_F(Building, CancellationMidScanStopsWithItsResult) {
    source->onOpen = [this](const std::string& name) {
        if (name == Name(2)) cancel.Cancel();
    };
    ManifestAnswer answer = Build();
    ASSERT_FALSE(answer.Succeeded());
    EXPECT_EQ(answer.Error(), StorageResult::Create(ResultKind::Cancelled, {}, {}, ResultCode::None));
    EXPECT_EQ(source->log, (std::vector<std::string>{"open " + Name(0), "read " + Name(0), "open " + Name(1),
                                                     "read " + Name(1), "open " + Name(2), "dispose " + Name(2),
                                                     "dispose " + Name(1), "dispose " + Name(0)}));
}

TEST_F(Building, DeadlinesOfAnotherClockOrPassedOnes) {
    auto other = std::make_shared<ManualStorageClock>(0);
    EXPECT_EQ(
        SourceDigest::Create(source, Digest)->BuildManifest(Deadline(other, 0, 1ns), clock.get(), nullptr).Error(),
        StorageResult::Kind27Code14());
    EXPECT_EQ(SourceDigest::Create(source, Digest)->BuildManifest(deadline, nullptr, nullptr).Error(),
              StorageResult::Kind27Code14());
    clock->Set(100);
    EXPECT_EQ(Build().Error(), StorageResult::Create(ResultKind::DeadlineExpired, {}, {}, ResultCode::Expired));
    EXPECT_TRUE(source->log.empty());
}

TEST_F(Building, VerifyChecksLengthWhileReading) {
    // Longer than its length: refused at the first read past it.
    source->entries.at(Name(0)).content.resize(200000, 1);
    VerifiedEntry longer = Verify(Name(0), 10);
    EXPECT_EQ(longer.Error, StorageResult::Kind27Code12());
    EXPECT_FALSE(longer.Digest);
    EXPECT_TRUE(longer.Id.IsZero());
    EXPECT_EQ(source->reads.at(Name(0)), 1);
    // Shorter: refused once the content ends.
    VerifiedEntry shorter = Verify(Name(1), 20);
    EXPECT_EQ(shorter.Error, StorageResult::Kind27Code12());
    EXPECT_EQ(source->reads.at(Name(1)), 2);
    // Exact, over several buffers.
    source->entries.at(Name(2)).content.resize(2 * SourceDigest::ReadBufferSize + 5, 7);
    VerifiedEntry exact = Verify(Name(2), 2 * SourceDigest::ReadBufferSize + 5);
    EXPECT_FALSE(exact.Error);
    EXPECT_EQ(exact.Digest, HashHexOfBytes(source->entries.at(Name(2)).content));
    EXPECT_EQ(exact.Id, IdOf(3));
    // Four reads for the content, one for the identifier.
    EXPECT_EQ(source->reads.at(Name(2)), 5);
}

TEST_F(Building, VerifyAnswersReadAndStructureFailures) {
    struct Case {
        const char* name;
        std::function<void(ProbeStream&)> tweak;
        bool structured;
    };
    const Case cases[] = {
        {"not seekable", [](ProbeStream& s) { s.seekable = false; }, true},
        {"read fails", [](ProbeStream& s) { s.failRead = true; }, true},
        {"count above the buffer", [](ProbeStream& s) { s.overstate = true; }, true},
        {"unexpected structure", {}, false},
    };
    for (const Case& c : cases) {
        source->entries.at(Name(0)).tweak = c.tweak;
        source->structured = c.structured;
        const int64_t length = static_cast<int64_t>(source->entries.at(Name(0)).content.size());
        EXPECT_EQ(Verify(Name(0), length).Error, StorageResult::Kind27Code12()) << c.name;
    }
    source->structured = true;
    source->entries.at(Name(0)).tweak = {};
    std::fill(source->entries.at(Name(0)).content.begin(), source->entries.at(Name(0)).content.end(), 0);
    EXPECT_EQ(Verify(Name(0), 19).Error, StorageResult::Kind27Code12());

    clock->Set(100);
    EXPECT_EQ(Verify(Name(1), 19).Error,
              StorageResult::Create(ResultKind::DeadlineExpired, {}, {}, ResultCode::Expired));
}

} // namespace SourceDigestTests
