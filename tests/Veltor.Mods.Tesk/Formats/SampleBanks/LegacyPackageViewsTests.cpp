/*
 * Tests read-only views that present parts of one shared stream as content packages: a sample bank
 * that serves its entries as complete wave files, and an indexed archive. Access hangs on a token
 * and on the identity of the owner or file system, and disposal cuts off reading while name
 * queries still answer. The stream that joins two others is also tested alone. Wave headers are
 * checked byte by byte and then once more through an independent sound file reader.
 */
#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveEntryHandle.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/ConcatenatedReadStream.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/DelegateBoundHolder.h"
#include "Veltor.Mods.Tesk/Formats/Archives/IndexedStreamView.h"
#include "Veltor.Mods.Tesk/Formats/Archives/OpenArchive.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBank.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBankReader.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/SharedStreamSegment.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include "TestSupport/Audio/SoundFileReadBack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace LegacyPackageViewsTests {

using Common::AccessToken;
using ::Veltor::Testing::ReadBack;
using ::Veltor::Testing::SoundInfo;

PackageReadContext ViewContext() {
    // A default stop token has no stop source behind it, so work under this context is never
    // cancelled.
    return PackageReadContext(std::stop_token{}, PackageReadGuard::AllowAll(), 8, 1000, 1 << 30);
}

uint32_t Le32(const std::vector<uint8_t>& bytes, std::size_t at) {
    // The top byte is widened to unsigned before its shift; as a plain int, a byte of 0x80 or more
    // would reach the sign bit. The caller must make sure that four bytes exist from this position
    // on.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}
uint32_t Le16(const std::vector<uint8_t>& bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

// The whole stream, read call by call.
std::vector<uint8_t> Drain(Stream& stream) {
    std::vector<uint8_t> all;
    // Smaller than the files under test, so one file takes several calls. Reads may also come back
    // short, and only a result of 0 ends the loop.
    std::vector<uint8_t> buffer(300);
    while (const int32_t n = stream.Read(buffer)) all.insert(all.end(), buffer.begin(), buffer.begin() + n);
    return all;
}

struct BankFixture {
    BankFixture() {
        std::vector<uint8_t> data(4096);
        // The pattern makes positions visible: byte 0 is 0, byte 1 is 7, and values wrap at 256.
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
        // Channels, encoding, block samples and byte rate are derived by the validator and passed
        // on to the entries, so both agree. The two samples lie back to back, 0 to 999 and 1000 to
        // 2023, inside the 4096 bytes.
        const SampleEntryFormat pcm = SampleBankReader::ValidateEntry(0, 1000, 22050, 7, 0, 4096, {});
        const SampleEntryFormat ima = SampleBankReader::ValidateEntry(1000, 1024, 22050, 8, 512, 4096, {});
        entries.emplace_back("boom.wav", 0, 1000, 22050, 7, 0, pcm.Channels, pcm.Encoding, pcm.SamplesPerBlock,
                             pcm.ByteRate);
        entries.emplace_back("zap.wav", 1000, 1024, 22050, 8, 512, ima.Channels, ima.Encoding, ima.SamplesPerBlock,
                             ima.ByteRate);
        segment = SharedStreamSegment::Create(std::make_unique<MemoryStream>(std::move(data), false));
        bank = std::make_unique<SampleBank>(entries, segment, owner);
    }
    // Members are destroyed in reverse order, so the bank goes first, while the token and the
    // stream segment still exist.
    AccessToken owner{ViewContext()};
    std::vector<SampleBankEntry> entries;
    std::shared_ptr<SharedStreamSegment> segment;
    std::unique_ptr<SampleBank> bank;
};

TEST(DelegateBoundHolderTest, SamplesAreServedAsWaveFilesThatAnotherReaderReads) {
    BankFixture f;
    // The suffix is matched without regard to case, and the package keeps the name exactly as
    // given.
    std::shared_ptr<ContentPackage> package = f.bank->OpenSample("Bank.WAV", &f.owner);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->Name(), "Bank.WAV");
    EXPECT_EQ(package->Contents(), (std::vector<std::string>{"boom.wav", "zap.wav"}));

    std::unique_ptr<Stream> boom = package->GetStream("BOOM.wav");
    ASSERT_NE(boom, nullptr);
    // A 44-byte header comes before the 1000 data bytes. The RIFF size leaves out its own first 8
    // bytes, hence 1036.
    EXPECT_EQ(boom->Length(), 1044);
    const std::vector<uint8_t> pcm = Drain(*boom);
    ASSERT_EQ(pcm.size(), 1044u);
    EXPECT_EQ(std::string(pcm.begin(), pcm.begin() + 4), "RIFF");
    EXPECT_EQ(Le32(pcm, 4), 1036u);
    EXPECT_EQ(Le16(pcm, 22), 2u);     // channels
    // 22050 frames a second times 2 channels times 2 bytes is 88200. With 4 bytes a frame, the
    // 1000 data bytes make the 250 frames checked below.
    EXPECT_EQ(Le32(pcm, 28), 88200u); // byte rate
    EXPECT_EQ(Le16(pcm, 32), 4u);     // block align
    EXPECT_EQ(Le32(pcm, 40), 1000u);
    EXPECT_EQ(pcm[44], 0); // the data's first byte
    EXPECT_EQ(pcm[45], 7);
    const SoundInfo pcmInfo = ReadBack(pcm);
    EXPECT_EQ(pcmInfo.channels, 2);
    EXPECT_EQ(pcmInfo.rate, 22050);
    EXPECT_EQ(pcmInfo.format, SF_FORMAT_PCM_16);
    EXPECT_EQ(pcmInfo.frames, 250);

    std::unique_ptr<Stream> zap = package->GetStream("zap.wav");
    const std::vector<uint8_t> ima = Drain(*zap);
    // The compressed format needs a longer header of 60 bytes, with an extended format part and a
    // "fact" chunk.
    ASSERT_EQ(ima.size(), 60u + 1024u);
    EXPECT_EQ(Le32(ima, 4), 1024u + 52u);
    EXPECT_EQ(Le16(ima, 20), 0x11u);
    // Samples per block: 512 bytes less a 4-byte block header, two samples per byte, plus the one
    // in the header, so 508 * 2 + 1 = 1017. Two blocks of 512 make the 2034 samples in the "fact"
    // chunk.
    EXPECT_EQ(Le16(ima, 38), 1017u);
    EXPECT_EQ(std::string(ima.begin() + 40, ima.begin() + 44), "fact");
    EXPECT_EQ(Le32(ima, 48), 2034u);
    const SoundInfo imaInfo = ReadBack(ima);
    EXPECT_EQ(imaInfo.channels, 1);
    EXPECT_EQ(imaInfo.rate, 22050);
    EXPECT_EQ(imaInfo.format, SF_FORMAT_IMA_ADPCM);
    EXPECT_EQ(imaInfo.frames, 2034);

    EXPECT_EQ(package->GetStream(""), nullptr);
    EXPECT_EQ(package->GetStream("none.wav"), nullptr);
    EXPECT_FALSE(package->Contains(""));
    EXPECT_TRUE(package->Contains("ZAP.WAV"));
    // Samples are never packages themselves, so the result is null even without a file system.
    EXPECT_EQ(package->OpenPackage("zap.wav", nullptr), nullptr);

    package->Dispose();
    package->Dispose();
    // Disposing twice is allowed. Afterwards no stream is handed out, but the name list still
    // answers.
    EXPECT_THROW(package->GetStream("zap.wav"), ObjectDisposedError);
    EXPECT_TRUE(package->Contains("zap.wav"));
    // The bank's own stream is still open: the package held a view of its own.
    EXPECT_NE(f.bank->OpenSample("more.wav", &f.owner), nullptr);
}

TEST(DelegateBoundHolderTest, OpeningNeedsTheSuffixTheOwnersTokenAndAnOpenBank) {
    BankFixture f;
    // Made with the same arguments as the owner's token, yet refused: what counts is the object
    // itself, not its contents.
    AccessToken stranger(ViewContext());
    EXPECT_THROW(f.bank->OpenSample("bank.bin", &f.owner), ArgumentError);
    EXPECT_THROW(f.bank->OpenSample("bank.wav", &stranger), InvalidOperationError);
    EXPECT_THROW(f.bank->OpenSample("bank.wav", nullptr), InvalidOperationError);
    std::shared_ptr<ContentPackage> package = f.bank->OpenSample("bank.wav", &f.owner);
    // Revoking the token also reaches packages opened earlier, because they check it when a stream
    // is asked for.
    f.owner.Revoke();
    EXPECT_THROW(package->GetStream("boom.wav"), InvalidOperationError);
    f.bank->Dispose();
    // The token is already revoked here, but the error is the one for a disposed bank, so disposal
    // is checked first.
    EXPECT_THROW(f.bank->OpenSample("bank.wav", &f.owner), ObjectDisposedError);
}

TEST(ConcatenatedReadStreamTest, TheSecondStreamFollowsTheFirstAndNothingSeeks) {
    auto bytes = [](std::string text) { return std::vector<uint8_t>(text.begin(), text.end()); };
    ConcatenatedReadStream joined(std::make_unique<MemoryStream>(bytes("abc"), false),
                                  std::make_unique<MemoryStream>(bytes("defg"), false));
    EXPECT_EQ(joined.Length(), 7);
    std::vector<uint8_t> buffer(5);
    // A read doesn't go on into the second stream, so 3 of 5 bytes is no sign of the end. Callers
    // have to read on until they get 0.
    EXPECT_EQ(joined.Read(buffer), 3); // the first stream's end only
    EXPECT_EQ(joined.Read(buffer), 4);
    EXPECT_EQ(joined.Read(buffer), 0);
    EXPECT_FALSE(joined.CanSeek());
    EXPECT_FALSE(joined.CanWrite());
    EXPECT_THROW(joined.Seek(0, SeekOrigin::Begin), NotSupportedError);
    EXPECT_THROW((void)joined.Position(), NotSupportedError);
    EXPECT_THROW(joined.Write(buffer), NotSupportedError);
    joined.Close();
    EXPECT_FALSE(joined.CanRead());
    EXPECT_THROW(joined.Read(buffer), ObjectDisposedError);

    ConcatenatedReadStream emptyFirst(std::make_unique<MemoryStream>(std::vector<uint8_t>{}, false),
                                      std::make_unique<MemoryStream>(bytes("xy"), false));
    // An empty first stream is skipped within the same call. A 0 here would look like the end and
    // hide the second stream.
    EXPECT_EQ(emptyFirst.Read(buffer), 2);
}

TEST(IndexedStreamViewTest, NamedEntriesByNameUnnamedOnlyByIdAndNestedOnlyThroughItsOwnFileSystem) {
    std::vector<uint8_t> data;
    // Going through std::string leaves out the literal's closing zero, so the data is exactly ten
    // bytes.
    for (char c : std::string("0123456789")) data.push_back(static_cast<uint8_t>(c));
    AccessToken token(ViewContext());
    std::shared_ptr<SharedStreamSegment> segment =
        SharedStreamSegment::Create(std::make_unique<MemoryStream>(std::move(data), false));
    auto archive = std::make_shared<OpenArchive>(
        std::vector<ArchiveEntry>{ArchiveEntry(1, std::string("Rules.ini"), 0, 4), ArchiveEntry(2, std::nullopt, 4, 6)},
        segment, token);
    // Both file systems are built alike, so only their identity can tell them apart when a nested
    // package is opened.
    ContentFileSystem files("test", nullptr, {});
    ContentFileSystem other("test", nullptr, {});
    IndexedStreamView view("legacy.arc", archive, token, &files);
    EXPECT_EQ(view.Name(), "legacy.arc");
    // The unnamed entry is missing from the names but counted among the entries; its id is the
    // only way to reach it. It covers 6 bytes from offset 4, which gives "456789".
    EXPECT_EQ(view.Contents(), std::vector<std::string>{"Rules.ini"});
    EXPECT_EQ(view.Entries().size(), 2u);
    const std::vector<uint8_t> rules = ReadAllBytes(view.GetStream("rules.INI"));
    EXPECT_EQ(std::string(rules.begin(), rules.end()), "0123");
    EXPECT_FALSE(view.Contains(""));
    EXPECT_EQ(view.GetStream(""), nullptr);
    std::unique_ptr<ArchiveEntryHandle> unnamed = view.OpenEntryHandle(2);
    ASSERT_NE(unnamed, nullptr);
    const std::vector<uint8_t> rest = ReadAllBytes(unnamed->Open());
    EXPECT_EQ(std::string(rest.begin(), rest.end()), "456789");

    EXPECT_THROW(view.OpenPackage("Rules.ini", &other), InvalidOperationError);
    EXPECT_THROW(view.OpenPackage("Rules.ini", nullptr), InvalidOperationError);
    // With the right file system an unknown name is simply null and not an error.
    EXPECT_EQ(view.OpenPackage("missing", &files), nullptr);

    // The view disposes the archive and releases the segment although the test still holds shared
    // pointers to both. The entry handle opened before is cut off as well.
    view.Dispose();
    EXPECT_TRUE(archive->IsDisposed());
    EXPECT_TRUE(segment->IsReleased());
    EXPECT_THROW(view.GetStream("Rules.ini"), ObjectDisposedError);
    EXPECT_THROW(view.Entries(), ObjectDisposedError);
    EXPECT_THROW(view.OpenEntryHandle(2), ObjectDisposedError);
    EXPECT_THROW(unnamed->Open(), ObjectDisposedError);
    EXPECT_TRUE(view.Contains("Rules.ini"));
    view.Dispose();
}

} // namespace LegacyPackageViewsTests
} // namespace Veltor::Tesk
