/*
 * Tests objects that are tied to one kind of slot content, a source item held in memory, and the
 * import of an offered file to disk. Creating a bound object consumes what it is given when it
 * refuses, and on success it holds something that must be given back exactly once, so the helpers
 * count releases and disposals. For the import, an offered file can report a size that differs
 * from its bytes, and a counting context shows whether a refusal came before any copying.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ImportSourceFile.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/InMemorySourceItem.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/KindBoundItem.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/KindBoundPair.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestFormat.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "tests/TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace KindBoundTests {

namespace fs = std::filesystem;

// The format name and version come from PairFor, so the content matches the kind it was made for;
// ContentOf(2) is refused where kind 1 is asked.
std::shared_ptr<const SlotContent> ContentOf(int32_t kind) {
    const FormatPair pair = ManifestFormat::PairFor(kind);
    return std::make_shared<const SlotContent>(pair.First, pair.Second);
}

struct Counted final : Disposable {
    // A counter instead of a flag, so that a second disposal is noticed and not just a missing
    // one.
    std::atomic<int> disposals{0};
    void Dispose() override { ++disposals; }
};

TEST(KindBoundItemTest, IsHandedOutOnlyForTheKindOfItsSlot) {
    auto value = std::make_shared<int>(5);
    const struct {
        const char* what;
        std::shared_ptr<const SlotContent> content;
        int32_t kind;
        bool withValue;
    } refused[] = {
        {"kind 3", ContentOf(1), 3, true},
        {"the other kind's version", ContentOf(2), 1, true},
        {"another format name", std::make_shared<const SlotContent>("other", "classic"), 1, true},
        {"an emptied slot", nullptr, 1, true},
        {"no value", ContentOf(1), 1, false},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // Each case needs a slot of its own, because a refusal empties the slot it was offered.
        auto slot = std::make_shared<AtomicSlotHolder>(c.content);
        const auto item = KindBoundItem::Create(slot, c.kind, c.withValue ? value : nullptr);
        ASSERT_FALSE(item.Succeeded());
        EXPECT_EQ(item.Error(), StorageResult::Create(ResultKind::Kind25, {}, {}, ResultCode::Code14));
        EXPECT_EQ(slot->Current(), nullptr) << "the offered slot is disposed";
    }
    // A missing slot gives a failed outcome and does not throw.
    EXPECT_FALSE(KindBoundItem::Create(nullptr, 1, value).Succeeded());

    auto slot = std::make_shared<AtomicSlotHolder>(ContentOf(2));
    const auto item = KindBoundItem::Create(slot, 2, value);
    ASSERT_TRUE(item.Succeeded());
    EXPECT_EQ(item.Value()->Kind(), 2);
    EXPECT_EQ(item.Value()->Value(), value);
    EXPECT_EQ(item.Value()->Current()->FormatVersion(), ManifestFormat::VersionTwo);
    // Success leaves the offered slot filled, in contrast to the refusals above.
    EXPECT_NE(slot->Current(), nullptr);
}

TEST(KindBoundItemTest, ClosingReleasesTheHandedOutObjectOnceAcrossThreads) {
    // Hands out a separate object, so the test can tell whether closing releases that object or,
    // wrongly, the slot it came from.
    struct CountingSlot final : SlotHolder {
        std::shared_ptr<const SlotContent> content = ContentOf(1);
        std::atomic<int> releases{0};
        std::shared_ptr<const SlotContent> Current() const override { return content; }
        std::shared_ptr<SlotHolder> HandOut() override { return handedOut; }
        void Release() override { ++releases; }
        void Dispose() override {}
        std::shared_ptr<SlotHolder> handedOut;
    };
    auto slot = std::make_shared<CountingSlot>();
    auto handed = std::make_shared<CountingSlot>();
    slot->handedOut = handed;
    auto item = KindBoundItem::Create(slot, 1, std::make_shared<int>(1)).Value();
    {
        // The threads are joined when this block ends, so the counts below are read after the
        // eight closers have finished.
        std::vector<std::jthread> closers;
        for (int i = 0; i < 8; ++i) closers.emplace_back([&] { KindBoundItem::Close(item.get()); });
    }
    EXPECT_EQ(handed->releases, 1);
    EXPECT_EQ(slot->releases, 0);
    EXPECT_THROW(item->Value(), ObjectDisposedError);
    EXPECT_THROW(item->Current(), ObjectDisposedError);
    // Closing nothing is allowed and must not throw.
    KindBoundItem::Close(nullptr);
}

TEST(KindBoundPairTest, PairsComeFromASlotOrAPairHolderOfTheKind) {
    auto slot = std::make_shared<AtomicSlotHolder>(ContentOf(1));
    auto pair = KindBoundPair::Create(slot, 1);
    ASSERT_TRUE(pair.Succeeded());
    EXPECT_EQ(pair.Value()->Current()->FormatVersion(), ManifestFormat::VersionOne);
    pair.Value()->Dispose();
    // Disposing twice is harmless, but reading from the pair afterwards throws.
    pair.Value()->Dispose();
    EXPECT_THROW(pair.Value()->Current(), ObjectDisposedError);
    EXPECT_NE(slot->Current(), nullptr) << "disposing the pair only gives its handed-out object back";

    auto wrongSlot = std::make_shared<AtomicSlotHolder>(ContentOf(2));
    EXPECT_FALSE(KindBoundPair::Create(wrongSlot, 1).Succeeded());
    EXPECT_EQ(wrongSlot->Current(), nullptr);

    // Here the pair owns the value itself: two calls to Dispose lead to one disposal of it.
    auto value = std::make_shared<Counted>();
    auto fromPair = KindBoundPair::CreateFromPair(ContentOf(2), value, 2);
    ASSERT_TRUE(fromPair.Succeeded());
    EXPECT_EQ(fromPair.Value()->Value(), value);
    fromPair.Value()->Dispose();
    fromPair.Value()->Dispose();
    EXPECT_EQ(value->disposals, 1);

    // Kind 3 does not exist and kind 1 is not that of the content. In both cases the value is
    // disposed although no pair comes about, so a caller must not go on using it.
    for (const int32_t kind : {3, 1}) {
        auto refusedValue = std::make_shared<Counted>();
        EXPECT_EQ(KindBoundPair::CreateFromPair(ContentOf(2), refusedValue, kind).Error(),
                  StorageResult::Create(ResultKind::Kind25, {}, {}, ResultCode::Code14));
        EXPECT_EQ(refusedValue->disposals, 1);
    }
    EXPECT_FALSE(KindBoundPair::CreateFromPair(ContentOf(2), nullptr, 2).Succeeded());
    EXPECT_TRUE(MatchesKind(ContentOf(1).get(), 1));
    EXPECT_FALSE(MatchesKind(ContentOf(1).get(), 0));
    EXPECT_FALSE(MatchesKind(nullptr, 1));
}

TEST(InMemorySourceItemTest, ReadsItsBytesUntilDisposed) {
    // The name has to be a plain file name: one with a folder in it and an empty one are both
    // refused.
    EXPECT_THROW(InMemorySourceItem("a/b.dat", {1}), ArgumentError);
    EXPECT_THROW(InMemorySourceItem("", {1}), ArgumentError);
    auto tag = std::make_shared<int>(9);
    InMemorySourceItem item("rules.dat", {1, 2, 3}, tag);
    EXPECT_EQ(item.Name(), "rules.dat");
    EXPECT_EQ(item.Tag(), tag);
    EXPECT_EQ(item.Size(), 3);
    auto stream = item.OpenRead();
    // Disposed while a stream is still open: the item drops to size 0 and opens no more streams,
    // but the earlier stream still delivers its three bytes.
    item.Dispose();
    EXPECT_EQ(item.Size(), 0);
    EXPECT_THROW(item.OpenRead(), ObjectDisposedError);
    // A stream opened before keeps what it reads.
    std::array<uint8_t, 8> buffer{};
    EXPECT_EQ(stream->Read(buffer), 3);
    EXPECT_EQ(buffer[2], 3);
    EXPECT_FALSE(stream->CanWrite());
}

// An offered file whose reported size and stream the test sets.
class OfferedFile final : public NamedSourceItem {
public:
    // The reported size is kept apart from the bytes, so a test can offer a file that states the
    // wrong length.
    OfferedFile(std::string name, int64_t reported, std::vector<uint8_t> bytes)
        : name_(std::move(name)), reported_(reported), bytes_(std::move(bytes)) {}
    const std::string& Name() const override { return name_; }
    int64_t Size() const override { return reported_; }
    std::unique_ptr<Stream> OpenRead() override {
        ++opened;
        auto stream = std::make_unique<MemoryStream>(bytes_, false);
        // With a position other than 0 the stream no longer yields the whole content, which the
        // import has to notice.
        stream->SetPosition(startAt);
        return stream;
    }
    void Dispose() override {}

    int opened = 0;
    int64_t startAt = 0;

private:
    std::string name_;
    int64_t reported_;
    std::vector<uint8_t> bytes_;
};

class CountingContext final : public ImportContext {
public:
    int32_t CopyContent(Stream& source, int64_t size, Stream& target) override {
        // Counted before the copy starts, so a copy that fails halfway would count as well.
        ++copies;
        return inner.CopyContent(source, size, target);
    }
    StreamCopyImportContext inner;
    int copies = 0;
};

std::string ReadFile(const fs::path& path) {
    // A file that cannot be opened reads as an empty string, so comparisons should expect some
    // text.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ImportSourceFileTest, TakesOneToThirtyTwoMebibytesOfAnImportableFile) {
    Veltor::Testing::TempDirectory temp;
    CountingContext context;
    // Neither folder exists yet; the import has to create them along with the file.
    const fs::path target = temp.Path() / "new" / "inner" / "copy.dat";
    // Exactly the largest size is still accepted, and the upper-case extension shows that case
    // does not matter.
    OfferedFile exact("Big.DAT", MaxImportedFileBytes, std::vector<uint8_t>(MaxImportedFileBytes, 0x5A));
    EXPECT_EQ(ImportSourceFile(&context, &exact, target.string()), 0);
    EXPECT_EQ(fs::file_size(target), static_cast<uintmax_t>(MaxImportedFileBytes));
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    // The mask leaves just the permission bits: the file is open to its owner alone, and so is the
    // folder created for it.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(target.parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // In the row with one byte too many just one byte really exists, so the reported size alone
    // decides. The shorter stream reports 5 but holds 4.
    const struct {
        const char* what;
        std::string name;
        int64_t reported;
        std::size_t actual;
        int64_t startAt;
    } refused[] = {
        {"empty", "a.dat", 0, 0, 0},
        {"one byte too many", "a.dat", MaxImportedFileBytes + 1, 1, 0},
        {"another extension", "a.exe", 4, 4, 0},
        {"no extension", "dat", 4, 4, 0},
        {"a stream shorter than reported", "a.map", 5, 4, 0},
        {"a stream not at its start", "a.snd", 4, 4, 1},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        OfferedFile offered(c.name, c.reported, std::vector<uint8_t>(c.actual, 1));
        offered.startAt = c.startAt;
        const fs::path other = temp.Path() / "refused" / "x.dat";
        EXPECT_THROW(ImportSourceFile(&context, &offered, other.string()), InvalidDataError);
        EXPECT_FALSE(fs::exists(other));
    }
    // The one copy is that of the largest file above, so the refused rows ended before CopyContent
    // was reached.
    EXPECT_EQ(context.copies, 1);
    OfferedFile small("a.dat", 2, {1, 2});
    EXPECT_THROW(ImportSourceFile(nullptr, &small, target.string()), ArgumentNullError);
    EXPECT_THROW(ImportSourceFile(&context, nullptr, target.string()), ArgumentNullError);
    EXPECT_THROW(ImportSourceFile(&context, &small, ""), ArgumentError);
}

TEST(ImportSourceFileTest, NeverWritesThroughAnExistingTargetOrALink) {
    Veltor::Testing::TempDirectory temp;
    CountingContext context;
    OfferedFile offered("a.map", 3, {1, 2, 3});
    const fs::path existing = temp.Path() / "existing.map";
    std::ofstream(existing) << "keep";
    EXPECT_THROW(ImportSourceFile(&context, &offered, existing.string()), IoError);
    // The old text must survive, so the target may not be emptied before the refusal.
    EXPECT_EQ(ReadFile(existing), "keep");

    const fs::path victim = temp.Path() / "victim.txt";
    std::ofstream(victim) << "victim";
    const fs::path planted = temp.Path() / "planted.map";
    fs::create_symlink(victim, planted);
    EXPECT_THROW(ImportSourceFile(&context, &offered, planted.string()), IoError);
    EXPECT_EQ(ReadFile(victim), "victim");
    // Nothing exists behind this link, so a plain test for existence would call the target free;
    // creating the file through it would make "nowhere" appear.
    fs::create_symlink(temp.Path() / "nowhere", temp.Path() / "dangling.map");
    EXPECT_THROW(ImportSourceFile(&context, &offered, (temp.Path() / "dangling.map").string()), IoError);
    EXPECT_FALSE(fs::exists(temp.Path() / "nowhere"));
    // The three refusals came before any content was copied.
    EXPECT_EQ(context.copies, 0);
}

} // namespace KindBoundTests
