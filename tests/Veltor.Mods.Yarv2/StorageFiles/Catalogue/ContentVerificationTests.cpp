/*
 * Writes the catalogue's files into a temporary folder, lets a CatalogueHolder verify them, and
 * compares the outcome after the files, the stop signals or the arguments have been altered. A
 * refusal comes back as a StorageResult inside a failed outcome, while a file that changes during
 * a run surfaces as a thrown IoError. Setup notes the number of open descriptors once the root is
 * open, and tests compare against it after their runs, so a handle left open shows up. The
 * manifest tests reuse the same folder and add a record and a header on top. The last test needs
 * no folder and pins down which results a CheckResult may carry.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueHolder.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CheckResult.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ContentFolderCheck.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ContentRunSteps.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestFormat.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/SingleContentLease.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryRoot.h"

#include "Veltor.Game/Support/Errors.h"

#include "tests/TestSupport/Files/FileText.h"
#include "tests/TestSupport/Files/TempDirectory.h"
#include "tests/Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueContentSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Veltor;
using namespace Veltor::Yarv2;
using namespace Veltor::Yarv2::CatalogueTesting;
using Veltor::Testing::OpenDescriptorCount;

namespace ContentVerificationTests {

namespace fs = std::filesystem;

// Kind and code must be compared together: Mismatch and BadArgument share a code, and BadArgument
// and Closed share a kind, so neither half alone tells these results apart.
const StorageResult Mismatch = StorageResult::Kind27Code14();
const StorageResult Cancelled = StorageResult::Create(ResultKind::Cancelled, {}, {}, ResultCode::None);
const StorageResult TimedOut = StorageResult::Create(ResultKind::DeadlineExpired, {}, {}, ResultCode::Expired);
const StorageResult Closed = StorageResult::Kind25Code15();
const StorageResult BadArgument = StorageResult::Create(ResultKind::Kind25, {}, {}, ResultCode::Code14);

// The catalogued set written below a resolved temporary folder, opened as a
// directory root, with a holder whose source is the built-in catalogue.
class ContentSet : public ::testing::Test {
protected:
    void SetUp() override {
        // Links in the temporary path are resolved first, so the tests that expect a link to be
        // refused meet just the links they plant themselves.
        folder_ = fs::canonical(temp_.Path());
        WriteContentSet(folder_, *catalogue_);
        auto opened = DirectoryRoot::Open(folder_.string());
        // A failed assertion leaves SetUp here with root_ still null; GoogleTest then skips the
        // test body but still runs TearDown, which is why that one tests the pointer.
        ASSERT_TRUE(opened.Succeeded());
        root_ = opened.Value();
        // Counted after the root is open, so whatever descriptors the root itself holds belong to
        // the baseline and do not look like a leak.
        descriptorsBefore_ = OpenDescriptorCount();
    }
    void TearDown() override {
        if (root_) root_->Dispose();
    }

    // Opens through the root, and before the open of the named source does
    // what the test asks.
    CatalogueFileOpener OpenerWithStep(std::string_view atSource, std::function<void()> step) {
        CatalogueFileOpener below = OpenerBelow(root_);
        // The lambda owns a copy of the name and of the step, because the string_view it was given
        // may not live as long as the opener.
        return [below, at = std::string(atSource), step](std::string_view source) {
            // Runs before the open, so the files that come earlier in the run have already been
            // opened when the step makes its change.
            if (source == at) step();
            return below(source);
        };
    }

    StorageOutcome Verify(int32_t kind, const CatalogueFileOpener& opener) {
        // The kind goes in twice, once inside the request and once as an argument. Both come from
        // the same value here, as a request of the other kind would select nothing and give a
        // mismatch.
        const ManifestRequest request = RequestFor(kind, *catalogue_);
        return holder_.VerifyKind(&request, opener, kind, leases_.lease.get(), &leases_.holder, token_.get());
    }
    StorageOutcome Verify(int32_t kind) { return Verify(kind, OpenerBelow(root_)); }

    const CatalogueEntry& Entry(std::size_t index) const { return catalogue_->Entries()[index]; }
    // An entry may be asked for under either kind; kind 1 wins when it applies, and anything else
    // is taken to be kind 2 without a test.
    int32_t KindOf(std::size_t index) const { return Entry(index).HasKind(1) ? 1 : 2; }
    fs::path PathOf(std::size_t index) const { return folder_ / Entry(index).Source(); }
    // The index of the last entry of the kind: what a run opens last.
    std::size_t LastOf(int32_t kind) const {
        // The comparison happens before the decrement, so the body sees size - 1 down to 0 and the
        // unsigned index never wraps inside it. With three entries it visits 2, 1, 0.
        for (std::size_t i = catalogue_->Entries().size(); i-- > 0;)
            if (Entry(i).HasKind(kind)) return i;
        // Also reached when no entry has the kind, which looks the same as finding entry 0, so
        // callers should ask for a kind that is present.
        return 0;
    }

    // Declared first and therefore destroyed last, so the folder outlasts the root and the other
    // members that work with it.
    Veltor::Testing::TempDirectory temp_;
    fs::path folder_;
    // The order of these members matters: source_ is built from catalogue_ and holder_ from
    // source_, and members are initialised in the order of their declaration.
    std::shared_ptr<const Catalogue> catalogue_ = BuiltInCatalogue();
    std::shared_ptr<const ManifestCatalogueSource> source_ = std::make_shared<const ManifestCatalogueSource>(
        catalogue_, std::make_shared<const ComponentList>(std::vector<ComponentRecord>{}, std::string(64, 'c')));
    CatalogueHolder holder_{source_};
    std::shared_ptr<DirectoryRoot> root_;
    LeaseFixture leases_;
    std::shared_ptr<CancellationSource> token_ = std::make_shared<CancellationSource>();
    std::size_t descriptorsBefore_ = 0;
};

// Establishes that an untouched folder passes for both kinds, so that a failure in the other tests
// can be put down to the change made there.
TEST_F(ContentSet, TheWrittenSetIsExactlyTheCatalogueOfEachKind) {
    EXPECT_TRUE(Verify(1).Succeeded());
    EXPECT_TRUE(Verify(2).Succeeded());
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore_);
}

TEST_F(ContentSet, EachWayAFileDiffersFailsTheRun) {
    // Entry 0 is the empty file, which matches with the digest of no bytes.
    ASSERT_EQ(Entry(0).Size(), 0);
    // The chosen entry must have at least one byte, since dropping the last byte and flipping the
    // middle one both need a byte to work on.
    const std::size_t index = 2;
    const auto original = ContentBytes(index, Entry(index).Size());
    std::vector<uint8_t> longer = original;
    longer.push_back(0);
    std::vector<uint8_t> shorter(original.begin(), original.end() - 1);
    std::vector<uint8_t> changed = original;
    // Flips a single bit and keeps the length, so the size cannot give the change away and the
    // digest has to.
    changed[changed.size() / 2] ^= 1;
    std::vector<uint8_t> grownEmpty{0};
    const struct {
        const char* what;
        std::size_t index;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"one byte longer", index, longer},
        {"one byte shorter", index, shorter},
        {"one byte changed", index, changed},
        {"the empty file grown", 0, grownEmpty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(PathOf(c.index), c.bytes);
        const int32_t kind = KindOf(c.index);
        EXPECT_EQ(Verify(kind).Error(), Mismatch);
        // Puts the right bytes back before the next case. The successful run that follows shows
        // that the failure came from the change and that nothing of it lingers.
        WriteBytes(PathOf(c.index), ContentBytes(c.index, Entry(c.index).Size()));
        EXPECT_TRUE(Verify(kind).Succeeded());
    }
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore_);
}

TEST_F(ContentSet, ALongerFileFailsAtTheReadThatCrossesItsSize) {
    // A file far longer than its entry: the check stops after the first
    // buffer that passes the size, and the rest is never read.
    const std::size_t index = 2;
    std::vector<uint8_t> huge = ContentBytes(index, Entry(index).Size());
    // The leading bytes stay correct and the surplus is three whole buffers, so reading to the end
    // would take several more reads. The count of two expected below needs an entry smaller than
    // one buffer: the first read then already crosses the size.
    huge.resize(huge.size() + 3 * ContentReadBufferSize, 7);
    WriteBytes(PathOf(index), huge);
    auto opened = root_->OpenFile(Entry(index).Source());
    ASSERT_TRUE(opened.Succeeded());
    // Accepts any lease and never reports a stop, so the surplus bytes are the one thing that can
    // fail this check. It serves only to count how often validity is asked for.
    struct CountingHolder final : ContentLeaseHolder {
        mutable int validityTests = 0;
        bool Owns(const EntryHandle*) const override { return true; }
        void RequireValid(const EntryHandle*) const override { ++validityTests; }
        std::optional<StorageResult> Check(const EntryHandle*, int32_t) const override { return std::nullopt; }
    } counting;
    // Calls the check of one file directly instead of a whole run, so the counter sees the reads
    // of this file and no other.
    EXPECT_EQ(VerifyFileDigest(*opened.Value(), Entry(index), &counting, nullptr, nullptr), Mismatch);
    // Before and after the one read that crossed the size.
    EXPECT_EQ(counting.validityTests, 2);
    opened.Value()->Dispose();
}

TEST_F(ContentSet, LinksAndOtherFilesInPlaceOfAnEntryAreRefused) {
    const std::size_t index = 3;
    const fs::path path = PathOf(index);
    const fs::path elsewhere = folder_ / "elsewhere.bin";
    fs::rename(path, elsewhere);
    // The link leads to the right bytes, so a check that followed it would pass; the mismatch
    // shows that the link itself is refused.
    fs::create_symlink(elsewhere, path);
    const int32_t kind = KindOf(index);
    EXPECT_EQ(Verify(kind).Error(), Mismatch);
    fs::remove(path);
    // A linked folder on the way is refused as well.
    const fs::path folderOnTheWay = path.parent_path();
    // Needs an entry that lies in a subfolder. The real folder moves aside, a link takes its name,
    // and the file then goes back into the moved folder, so the content is right again and just
    // the linked folder is wrong.
    fs::rename(folderOnTheWay, folder_ / "moved");
    fs::create_directory_symlink(folder_ / "moved", folderOnTheWay);
    fs::rename(elsewhere, folder_ / "moved" / path.filename());
    EXPECT_EQ(Verify(kind).Error(), Mismatch);
    // Removing a directory link deletes the link and not the folder behind it, which frees the
    // name for the real folder to return.
    fs::remove(folderOnTheWay);
    fs::rename(folder_ / "moved", folderOnTheWay);
    EXPECT_TRUE(Verify(kind).Succeeded());
    fs::remove(path);
    // A missing file is reported as a mismatch too, not as a thrown error.
    EXPECT_EQ(Verify(kind).Error(), Mismatch);
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore_);
}

// The four changes leave the file's bytes as they were, so no digest could notice them. They
// happen just before the last file of the kind is opened, when entry 2 is already behind the run,
// and must be found by looking at the files again.
TEST_F(ContentSet, AFileChangedAfterItsCheckFailsTheRunAfterEveryFileIsClosed) {
    const std::size_t early = 2;
    ASSERT_TRUE(Entry(early).HasKind(1));
    const fs::path earlyPath = PathOf(early);
    const auto original = ContentBytes(early, Entry(early).Size());
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"replaced by an equal file",
         [&] {
             // Written under another name and then renamed over the original, so the path leads to
             // a different file with equal bytes rather than to the same file rewritten.
             WriteBytes(folder_ / "replacement", original);
             fs::rename(folder_ / "replacement", earlyPath);
         }},
        {"rewritten in place", [&] { WriteBytes(earlyPath, original); }},
        {"given a hard link", [&] { fs::create_hard_link(earlyPath, folder_ / "second-name"); }},
        {"its folder swapped for a copy",
         [&] {
             // The copy is finished before the two renames, so the swap leaves a complete folder
             // under the original name and the next plain run can pass.
             fs::copy(earlyPath.parent_path(), folder_ / "copy", fs::copy_options::recursive);
             fs::rename(earlyPath.parent_path(), folder_ / "old");
             fs::rename(folder_ / "copy", earlyPath.parent_path());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file's status must move on, even on a coarse clock.
        ::usleep(20000);
        // A change during the run throws instead of returning Mismatch, which keeps it apart from
        // content that was wrong from the start.
        EXPECT_THROW(Verify(1, OpenerWithStep(Entry(LastOf(1)).Source(), c.change)), IoError);
        EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore_);
        // The cases build on one another: the second name and the old folder stay behind. A new
        // run still passes, so neither extra names nor a second hard link matter, as long as
        // nothing changes while it runs.
        EXPECT_TRUE(Verify(1).Succeeded());
    }
}

TEST_F(ContentSet, AFileSwappedBetweenItsOpenAndItsReadIsNeverRead) {
    const std::size_t index = 5;
    const int32_t kind = KindOf(index);
    const fs::path path = PathOf(index);
    CatalogueFileOpener below = OpenerBelow(root_);
    const CatalogueFileOpener swapping = [&](std::string_view source) {
        // The open must come before the swap: the handle then refers to the old file while the
        // path already leads to the new one.
        auto opened = below(source);
        if (source == Entry(index).Source()) {
            WriteBytes(folder_ / "swapped", ContentBytes(index, Entry(index).Size()));
            fs::rename(folder_ / "swapped", path);
        }
        return opened;
    };
    // The new file has the same bytes, so the digest would match; the error comes from handle and
    // path no longer meaning the same file.
    EXPECT_THROW(Verify(kind, swapping), IoError);
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore_);
    EXPECT_TRUE(Verify(kind).Succeeded());
}

TEST_F(ContentSet, CancellingOrALeaseEndingStopsTheRunWithItsResult) {
    // Starts well into the list so that files have been opened before the stop arrives. The search
    // has no upper bound and relies on an entry of kind 1 at 150 or later.
    std::size_t middle = 150;
    while (!Entry(middle).HasKind(1)) ++middle;
    const struct {
        const char* what;
        std::function<void()> stop;
        StorageResult result;
    } cases[] = {
        {"cancelled", [&] { token_->Cancel(); }, Cancelled},
        {"timed out", [&] { leases_.holder.validity = FakeLeaseHolder::Validity::TimedOut; }, TimedOut},
        {"closed", [&] { leases_.holder.validity = FakeLeaseHolder::Validity::Closed; }, Closed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::new (token_.get()) CancellationSource();
        // Undoes the stop of the case before; a lease left timed out would end the next run with
        // the wrong result.
        leases_.holder.validity = FakeLeaseHolder::Validity::Holds;
        EXPECT_EQ(Verify(1, OpenerWithStep(Entry(middle).Source(), c.stop)).Error(), c.result);
        EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore_);
        // Ties the run to CheckResult: what a stopped run returns must be a failure that a
        // CheckResult can hold.
        EXPECT_TRUE(CheckResult::IsAcceptedFailure(c.result));
    }
    leases_.holder.validity = FakeLeaseHolder::Validity::OtherError;
    // A lease failure of some other sort is not turned into a result but thrown, and the
    // descriptors must be closed on that path as well.
    EXPECT_THROW(Verify(1), InvalidOperationError);
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore_);
}

// Spoils one argument at a time of a call that is otherwise good. Trouble with the lease or its
// holder reads as Closed, while a missing request, an empty opener or an unknown kind is a bad
// argument.
TEST_F(ContentSet, TheKindArgumentEntryChecksItsArguments) {
    const ManifestRequest request = RequestFor(1, *catalogue_);
    const CatalogueFileOpener opener = OpenerBelow(root_);
    EXPECT_EQ(holder_.VerifyKind(&request, opener, 1, leases_.otherLease.get(), &leases_.holder, token_.get()).Error(),
              Closed);
    EXPECT_EQ(holder_.VerifyKind(&request, opener, 1, leases_.lease.get(), nullptr, token_.get()).Error(), Closed);
    EXPECT_EQ(holder_.VerifyKind(nullptr, opener, 1, leases_.lease.get(), &leases_.holder, token_.get()).Error(),
              BadArgument);
    EXPECT_EQ(holder_.VerifyKind(&request, {}, 1, leases_.lease.get(), &leases_.holder, token_.get()).Error(),
              BadArgument);
    EXPECT_EQ(holder_.VerifyKind(&request, opener, 3, leases_.lease.get(), &leases_.holder, token_.get()).Error(),
              BadArgument);
    // The request of the other kind selects nothing.
    EXPECT_EQ(holder_.VerifyKind(&request, opener, 2, leases_.lease.get(), &leases_.holder, token_.get()).Error(),
              Mismatch);
}

TEST_F(ContentSet, AFolderIsCheckedByItsAbsolutePathAgainstTheBuiltInCatalogue) {
    EXPECT_TRUE(CheckContentFolder(folder_.string(), 2, nullptr).Succeeded());
    // The relative path leads to the same folder, so the refusal is about the form of the path. It
    // counts as a mismatch, unlike the unknown kind below, which is a bad argument.
    EXPECT_EQ(CheckContentFolder(fs::relative(folder_).string(), 1, nullptr).Error(), Mismatch);
    EXPECT_EQ(CheckContentFolder(folder_.string(), 3, nullptr).Error(), BadArgument);
    // token_ stays cancelled from here on, which is why the later calls in this test pass no
    // token.
    token_->Cancel();
    EXPECT_EQ(CheckContentFolder(folder_.string(), 1, token_.get()).Error(), Cancelled);
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore_);

    // A tool's own lease holds until it is revoked.
    SingleContentLease lease;
    const ManifestRequest request = holder_.RequestForKind(1);
    EXPECT_EQ(request.MarkedNames, RequestFor(1, *catalogue_).MarkedNames);
    // A SingleContentLease needs no lease handle, so null is passed for it; what decides is
    // whether the holder has been revoked.
    EXPECT_TRUE(holder_.VerifyKind(&request, OpenerBelow(root_), 1, nullptr, &lease, nullptr).Succeeded());
    lease.Revoke();
    EXPECT_EQ(holder_.VerifyKind(&request, OpenerBelow(root_), 1, nullptr, &lease, nullptr).Error(), Closed);
    EXPECT_EQ(lease.Check(nullptr, 0), Closed);
}

// Adds a manifest of kind 1 to the written folder: a record built by holder_ and a header made
// from the same request, so a plain Run succeeds and each test can spoil one part.
class ManifestRun : public ContentSet {
protected:
    void SetUp() override {
        // Overriding SetUp replaces the one of the base, so it has to be called by hand; without
        // it the files are not written and root_ stays null.
        ContentSet::SetUp();
        request_ = RequestFor(1, *catalogue_);
        const FormatPair pair = ManifestFormat::PairFor(1);
        auto built =
            ManifestFormat::BuildManifest(&holder_, 1, pair.First, pair.Second, &request_, std::string(64, 'd'), 1, 1,
                                          1, leases_.lease.get(), &leases_.holder, 0);
        ASSERT_TRUE(built.Succeeded());
        record_ = built.Value();
        header_ = HeaderWith(request_.MarkedNames, {"alpha", std::string(ManifestFormat::FormatName)});
    }

    std::shared_ptr<const ManifestHeader> HeaderWith(const std::vector<std::string>& marked,
                                                     const std::vector<std::string>& identifiers) {
        auto content = ContentDigestRecord::Create(1, std::string(64, 'd'), std::string(64, 'e'), 1);
        // Just the marked names and the identifiers vary; the other parts come from request_,
        // which must therefore be filled in before the first call.
        auto descriptor =
            std::make_shared<const ManifestDescriptor>(content, std::make_shared<int>(0), ManifestFormat::PairFor(1),
                                                       request_.FixedParts, request_.TailParts, marked);
        return std::make_shared<const ManifestHeader>(descriptor, identifiers);
    }

    ValueOutcome<std::shared_ptr<const VerifiedContentRecord>> Run(const ManifestHeader& header) {
        return holder_.Run(record_, &header, &request_, OpenerBelow(root_), leases_.lease.get(), &leases_.holder,
                           token_.get());
    }

    ManifestRequest request_;
    std::shared_ptr<const ManifestRecord> record_;
    std::shared_ptr<const ManifestHeader> header_;
};

TEST_F(ManifestRun, ProvesTheContentOfTheManifestsKindAndKeepsItsIdentifiers) {
    const auto run = Run(*header_);
    ASSERT_TRUE(run.Succeeded());
    // Compares pointers, so the result must carry the very record that was passed in and not an
    // equal copy.
    EXPECT_EQ(run.Value()->Record, record_);
    EXPECT_EQ(run.Value()->Identifiers, header_->Identifiers());
}

TEST_F(ManifestRun, AManifestThatIsNotTheHoldersOrNotItsHeadersIsRefused) {
    std::vector<std::string> otherMarks = request_.MarkedNames;
    // One missing name is enough to separate the header from the record; the rest of the header is
    // the same as in the setup.
    otherMarks.pop_back();
    EXPECT_EQ(Run(*HeaderWith(otherMarks, {std::string(ManifestFormat::FormatName)})).Error(), Mismatch);

    // Shares the catalogue and has an equal component list, yet the record was built by holder_.
    // Equal contents do not make another holder accept it.
    const CatalogueHolder otherHolder(std::make_shared<const ManifestCatalogueSource>(
        catalogue_, std::make_shared<const ComponentList>(std::vector<ComponentRecord>{}, std::string(64, 'c'))));
    EXPECT_EQ(otherHolder
                  .Run(record_, header_.get(), &request_, OpenerBelow(root_), leases_.lease.get(), &leases_.holder,
                       token_.get())
                  .Error(),
              Mismatch);
    const CatalogueHolder withoutSource(catalogue_);
    EXPECT_EQ(withoutSource
                  .Run(record_, header_.get(), &request_, OpenerBelow(root_), leases_.lease.get(), &leases_.holder,
                       token_.get())
                  .Error(),
              Mismatch);
    // A missing record is a mismatch here, whereas VerifyKind calls a missing request a bad
    // argument.
    EXPECT_EQ(holder_
                  .Run(nullptr, header_.get(), &request_, OpenerBelow(root_), leases_.lease.get(), &leases_.holder,
                       token_.get())
                  .Error(),
              Mismatch);
    EXPECT_EQ(holder_
                  .Run(record_, header_.get(), &request_, OpenerBelow(root_), leases_.otherLease.get(), &leases_.holder,
                       token_.get())
                  .Error(),
              Closed);
    // Comes last because the cancelled token would stop any run after it.
    token_->Cancel();
    EXPECT_EQ(Run(*header_).Error(), Cancelled);
}

TEST_F(ManifestRun, RefusesContentThatIsNotTheCatalogues) {
    // Entry 2 belongs to kind 1, so the run reads it. Record and header are still right, which
    // shows that they do not stand in for checking the files.
    WriteBytes(PathOf(2), {1, 2, 3});
    EXPECT_EQ(Run(*header_).Error(), Mismatch);
}

// Kind and code are accepted as a pair, not one by one: Cancelled goes with None and is refused
// with Expired, although Expired is fine beside DeadlineExpired.
TEST(CheckResultTest, AcceptsExactlyTheListedFailures) {
    const struct {
        ResultKind kind;
        ResultCode code;
        bool accepted;
    } cases[] = {
        {ResultKind::Cancelled, ResultCode::None, true},     {ResultKind::DeadlineExpired, ResultCode::Expired, true},
        {ResultKind::Kind25, ResultCode::Code14, true},      {ResultKind::Kind25, ResultCode::Code15, true},
        {ResultKind::Kind27, ResultCode::Code12, true},      {ResultKind::Kind27, ResultCode::Code14, true},
        {ResultKind::Kind27, ResultCode::Code15, false},     {ResultKind::Kind25, ResultCode::Code12, false},
        {ResultKind::Cancelled, ResultCode::Expired, false}, {ResultKind::Kind39, ResultCode::None, false},
    };
    for (const auto& c : cases) {
        const StorageResult result = StorageResult::Create(c.kind, {}, {}, c.code);
        SCOPED_TRACE(result.ToString());
        EXPECT_EQ(CheckResult::IsAcceptedFailure(result), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(CheckResult::Failure(result).Result(), result);
        } else {
            EXPECT_THROW(CheckResult::Failure(result), ArgumentError);
        }
    }
    // An accepted pair of kind and code is refused once the result also names a file or, as below,
    // an item kind.
    EXPECT_FALSE(CheckResult::IsAcceptedFailure(
        StorageResult::Create(ResultKind::Kind27, {}, std::string("file"), ResultCode::Code14)));
    EXPECT_FALSE(CheckResult::IsAcceptedFailure(
        StorageResult::Create(ResultKind::Kind27, ItemKind::Item4, {}, ResultCode::Code14)));
    EXPECT_TRUE(CheckResult::Success().Ok());
    // Success and a result exclude each other, and a failure must have one, so both half-filled
    // forms are refused on construction.
    EXPECT_THROW(CheckResult(true, StorageResult::Kind27Code14()), ArgumentError);
    EXPECT_THROW(CheckResult(false, std::nullopt), ArgumentError);
    EXPECT_THROW(CheckResult::Failure(std::nullopt), ArgumentNullError);
}

} // namespace ContentVerificationTests
