/*
 * Builds small sound banks in memory or in a temporary folder and checks that their clips come out
 * as wave files, from parsing the text index to opening the bank through the content file system.
 * A bank here is one stream of bytes plus a list of entries, each giving a name, an offset, a
 * length and a coding, and the package puts a header in front of the bytes an entry points at.
 * Expected headers are written out as numbers, so the tests do not share the arithmetic they
 * check. Two small package helpers are tested at the end.
 */
#include "Veltor.Mods.Yarv2/Packages/AudioBankIndex.h"
#include "Veltor.Mods.Yarv2/Packages/CallThenFinish.h"
#include "Veltor.Mods.Yarv2/Packages/IndexedPackageProbe.h"
#include "Veltor.Mods.Yarv2/Packages/RejectingPackageProbe.h"
#include "Veltor.Mods.Yarv2/Packages/WavAudioPackage.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/Audio/WaveReader.h"

#include "TestSupport/Audio/SoundFileReadBack.h"
#include "TestSupport/ErrorMessage.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace WavAudioPackageTests {

using ::Veltor::Testing::ReadBack;
using ::Veltor::Testing::SoundInfo;

// The top byte is widened to uint32_t before its shift, because a value of 0x80 or more shifted by
// 24 would not fit a signed int. Nothing checks the bounds, so a caller must first have checked
// that the file is long enough.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint32_t Le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }

// Reads until the stream returns 0. The 300-byte buffer is smaller than the files with headers, so
// a 1044-byte file takes at least four reads and the package has to carry its position from one
// read to the next.
std::vector<uint8_t> Drain(Stream& stream) {
    std::vector<uint8_t> all;
    std::vector<uint8_t> buffer(300);
    while (const int32_t n = stream.Read(buffer)) all.insert(all.end(), buffer.begin(), buffer.begin() + n);
    return all;
}

// The pattern starts 3, 10, 17 and repeats only after 256 bytes, since 7 is odd. A clip served
// from a start that is wrong by fewer than 256 bytes therefore differs from the expected bytes.
std::vector<uint8_t> BankBytes(size_t size) {
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
    return data;
}

// The defaults fit PCM clips, which need no block size; an IMA ADPCM clip has to pass its own
// block.
AudioClipEntry Clip(std::string name, uint32_t offset, uint32_t length, uint8_t flags, uint32_t block = 0,
                    uint32_t rate = 22050) {
    AudioClipEntry e;
    e.Name = std::move(name);
    e.Offset = offset;
    e.Length = length;
    e.SampleRate = rate;
    e.Flags = flags;
    e.BlockSize = block;
    return e;
}

// A bank that claims more bytes than memory could hold and reads as zeros.
class HugeBank final : public Stream {
public:
    bool CanRead() const override { return true; }
    bool CanSeek() const override { return true; }
    bool CanWrite() const override { return false; }
    // 2^33 bytes is more than any 32-bit offset plus a small length can reach. Clips of 2 GiB and
    // more thus lie inside this bank, and a refusal has to come from their length and not from the
    // end of the bank.
    int64_t Length() const override { return int64_t{1} << 33; }
    int64_t Position() const override { return position_; }
    void SetPosition(int64_t position) override { position_ = position; }
    int64_t Seek(int64_t offset, SeekOrigin origin) override {
        position_ = origin == SeekOrigin::Begin     ? offset
                    : origin == SeekOrigin::Current ? position_ + offset
                                                    : Length() + offset;
        return position_;
    }
    using Stream::Read;
    // Fills the whole buffer whatever the position, so it never reports an end for a buffer that
    // is not empty. Draining this stream would not finish.
    int32_t Read(std::span<uint8_t> buffer) override {
        std::memset(buffer.data(), 0, buffer.size());
        position_ += static_cast<int64_t>(buffer.size());
        return static_cast<int32_t>(buffer.size());
    }

private:
    int64_t position_ = 0;
};

// The coding bits combine with Stereo by OR. In index text, Pcm is the flag value 2 and Ima with
// Stereo is 9, as the parsing test below shows. A clip with neither coding bit is served without a
// header.
constexpr uint8_t Pcm = AudioClipEntry::Pcm16;
constexpr uint8_t Ima = AudioClipEntry::ImaAdpcm;
constexpr uint8_t Stereo = AudioClipEntry::Stereo;

TEST(WavAudioPackage, ServesEachClipAsAWaveFileByteForByte) {
    struct Case {
        const char* name;
        AudioClipEntry clip;
        size_t header;
        uint16_t channels;
        uint32_t byteRate;
        uint16_t align;
        uint16_t samplesPerBlock;
        int sndfileFormat;
    };
    // PCM byte rates are rate times alignment: 22050 * 4 = 88200 for stereo. An IMA block opens
    // with 4 bytes per channel that yield one sample, then holds two samples per byte: mono (512 -
    // 4) * 2 + 1 = 1017, and stereo (1024 - 8) * 2 / 2 + 1 = 1017 per channel. The byte rate is
    // 22050 * 512 / 1017, cut down to 11100. The short clip ends inside its first block, so its
    // alignment is its length, 300, while the other values still come from 512. A format of 0
    // skips the outside readers.
    const std::vector<Case> cases{
        {"mono pcm", Clip("a.wav", 0, 1000, Pcm), 44, 1, 44100, 2, 0, SF_FORMAT_PCM_16},
        {"stereo pcm", Clip("b.wav", 0, 1000, Pcm | Stereo), 44, 2, 88200, 4, 0, SF_FORMAT_PCM_16},
        {"mono ima", Clip("c.wav", 16, 4096, Ima, 512), 60, 1, 11100, 512, 1017, SF_FORMAT_IMA_ADPCM},
        {"short ima", Clip("d.wav", 0, 300, Ima, 512), 60, 1, 11100, 300, 1017, 0},
        {"stereo ima", Clip("e.wav", 0, 4096, Ima | Stereo, 1024), 60, 2, 22201, 1024, 1017, SF_FORMAT_IMA_ADPCM},
        {"raw", Clip("f.wav", 5, 64, 0), 0, 0, 0, 0, 0, 0},
    };
    const std::vector<uint8_t> bankBytes = BankBytes(8192);
    for (const Case& c : cases) {
        WavAudioPackage package(std::make_unique<MemoryStream>(bankBytes, false), {c.clip}, "sounds.wavbank");
        std::unique_ptr<Stream> stream = package.AudioToWav(c.clip.Name);
        ASSERT_NE(stream, nullptr) << c.name;
        // The length has to be known before anything is read, header included: 44 + 1000 = 1044
        // for the first case.
        EXPECT_EQ(stream->Length(), static_cast<int64_t>(c.header + c.clip.Length)) << c.name;
        const std::vector<uint8_t> file = Drain(*stream);
        // This has to be an ASSERT, because the comparisons below index into the file without
        // checking its size.
        ASSERT_EQ(file.size(), c.header + c.clip.Length) << c.name;
        // The clip's bytes follow the header untouched.
        EXPECT_TRUE(std::equal(file.begin() + static_cast<std::ptrdiff_t>(c.header), file.end(),
                               bankBytes.begin() + c.clip.Offset))
            << c.name;
        // A raw clip is only its own bytes, so there are no header fields to look at.
        if (c.header == 0) continue;
        EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF") << c.name;
        // The RIFF size leaves out the 8 bytes of its own tag and size field: 1000 + 44 - 8 = 1036
        // for the first case.
        EXPECT_EQ(Le32(file, 4), c.clip.Length + c.header - 8) << c.name;
        EXPECT_EQ(Le16(file, 22), c.channels) << c.name;
        EXPECT_EQ(Le32(file, 24), 22050u) << c.name;
        EXPECT_EQ(Le32(file, 28), c.byteRate) << c.name;
        EXPECT_EQ(Le16(file, 32), c.align) << c.name;
        // The IMA header is 16 bytes longer than the PCM one: 4 more in the format chunk, for the
        // extension size and the samples per block, and 12 for the fact chunk. That moves the data
        // size from byte 40 to byte 56.
        if (c.header == 60) {
            EXPECT_EQ(Le16(file, 20), 0x11u) << c.name;
            EXPECT_EQ(Le16(file, 38), c.samplesPerBlock) << c.name;
            EXPECT_EQ(std::string(file.begin() + 40, file.begin() + 44), "fact") << c.name;
            EXPECT_EQ(Le32(file, 48), c.clip.Length * 4) << c.name;
            EXPECT_EQ(Le32(file, 56), c.clip.Length) << c.name;
        } else {
            EXPECT_EQ(Le16(file, 20), 1u) << c.name;
            EXPECT_EQ(Le32(file, 40), c.clip.Length) << c.name;
        }
        // Other readers take the header as it is.
        if (c.sndfileFormat != 0) {
            const SoundInfo info = ReadBack(file);
            EXPECT_EQ(info.channels, c.channels) << c.name;
            EXPECT_EQ(info.rate, 22050) << c.name;
            EXPECT_EQ(info.format, c.sndfileFormat) << c.name;
            EXPECT_GT(info.frames, 0) << c.name;
            // A second reader gets its own stream over the same bytes, starting at the beginning.
            MemoryStream again(file, false);
            int16_t channels = 0;
            int32_t bits = 0, rate = 0;
            float seconds = 0;
            Common::WaveReader::StreamFactory samples;
            EXPECT_TRUE(Common::WaveReader::TryLoad(again, channels, bits, rate, seconds, samples)) << c.name;
            EXPECT_EQ(channels, c.channels) << c.name;
            EXPECT_EQ(rate, 22050) << c.name;
        }
    }
}

// Covers lookup and lifetime. Names match by exact case, an unknown name gives null instead of an
// error, and a clip is not itself a package that could be opened.
TEST(WavAudioPackage, ListsServesAndLetsGoOfItsClips) {
    WavAudioPackage package(std::make_unique<MemoryStream>(BankBytes(2000), false),
                            {Clip("boom.wav", 0, 1000, Pcm), Clip("zap.wav", 1000, 1000, Ima, 512)}, "sounds.wavbank");
    EXPECT_EQ(package.Name(), "sounds.wavbank");
    EXPECT_EQ(package.Contents(), (std::vector<std::string>{"boom.wav", "zap.wav"}));
    EXPECT_TRUE(package.Contains("zap.wav"));
    EXPECT_FALSE(package.Contains("ZAP.wav"));
    EXPECT_EQ(package.GetStream("missing.wav"), nullptr);
    EXPECT_EQ(package.OpenPackage("boom.wav", nullptr), nullptr);
    // Two clips served at once read independently.
    std::unique_ptr<Stream> boom = package.GetStream("boom.wav");
    // Both streams are open before either is read, and the later one is drained first. If they
    // shared the bank's position, one would return the other's bytes or stop short. The sizes are
    // 60 + 1000 for the IMA clip and 44 + 1000 for the PCM clip.
    std::unique_ptr<Stream> zap = package.GetStream("zap.wav");
    EXPECT_EQ(Drain(*zap).size(), 1060u);
    EXPECT_EQ(Drain(*boom).size(), 1044u);
    // Seeking into the clip's bytes lands on the bank's.
    boom->SetPosition(44 + 10);
    // Position 54 is ten bytes past the 44-byte header, so it must give bank byte 10, which is 10
    // * 7 + 3 = 73.
    EXPECT_EQ(boom->ReadByte(), static_cast<uint8_t>(10 * 7 + 3));
    package.Dispose();
    // After Dispose even a name that the package listed throws, unlike the null for a missing name
    // above.
    EXPECT_THROW(package.GetStream("boom.wav"), ObjectDisposedError);
}

TEST(WavAudioPackage, RefusesClipsItCannotServeNamingThem) {
    struct Case {
        const char* name;
        std::vector<AudioClipEntry> clips;
        bool huge;
        std::string message;
    };
    // Most cases sit just past a limit. 1500 + 501 = 2001 is one byte beyond the 2000-byte bank,
    // and 0x80000000 is one more than a signed 32-bit length can hold. 0xFFFFFFC4 is 60 below
    // 2^32, so adding 60 in 32 bits would give 0. Blocks must hold 4 bytes per channel and fit 16
    // bits. Stereo PCM at 0x40000000 Hz needs 4 * 2^30 = 2^32 bytes per second, one too many,
    // while mono at 0x7FFFFFFF Hz, served at the end, needs 4294967294 and fits.
    const std::vector<Case> cases{
        {"past the end", {Clip("late.wav", 1500, 501, Pcm)}, false, "'late.wav' ends at byte 2001"},
        {"too long", {Clip("long.wav", 0, 0x80000000u, Pcm)}, true, "'long.wav' is 2147483648 bytes long"},
        {"near the 32-bit end", {Clip("edge.wav", 0, 0xFFFFFFC4u, Pcm)}, true, "'edge.wav' is"},
        {"both codings", {Clip("both.wav", 0, 10, Pcm | Ima, 512)}, false, "'both.wav' is marked both"},
        {"small mono block", {Clip("tiny.wav", 0, 10, Ima, 3)}, false, "'tiny.wav' has an IMA ADPCM block of 3"},
        {"small stereo block", {Clip("pair.wav", 0, 10, Ima | Stereo, 7)}, false, "'pair.wav' has an IMA ADPCM"},
        {"large block", {Clip("big.wav", 0, 10, Ima, 65536)}, false, "'big.wav' has an IMA ADPCM block of 65536"},
        // The header's byte rate has 32 bits: a rate from the index may not overflow it.
        {"fast small block", {Clip("fast.wav", 0, 10, Ima, 4, 0xFFFFFFFFu)}, false, "'fast.wav' at 4294967295 Hz"},
        {"fast PCM", {Clip("loud.wav", 0, 10, Pcm | Stereo, 0, 0x40000000u)}, false, "'loud.wav' at 1073741824 Hz"},
        {"one name twice",
         {Clip("twice.wav", 0, 10, Pcm), Clip("twice.wav", 20, 30, Pcm)},
         false,
         "twice.wav: [at 0, 10 bytes] [at 20, 30 bytes]"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Stream> bank;
        if (c.huge)
            bank = std::make_unique<HugeBank>();
        else
            bank = std::make_unique<MemoryStream>(BankBytes(2000), false);
        // The constructor itself must throw, before any clip is asked for. The message has to name
        // the bank as well as the clip, so that a content author can find the entry.
        try {
            WavAudioPackage package(std::move(bank), c.clips, "sounds.wavbank");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("sounds.wavbank"), std::string::npos) << c.name;
        }
    }
    // The smallest blocks and the largest are served.
    for (const AudioClipEntry& clip : {Clip("m.wav", 0, 10, Ima, 4), Clip("s.wav", 0, 10, Ima | Stereo, 8),
                                       Clip("l.wav", 0, 10, Ima, 65535), Clip("r.wav", 0, 10, Pcm, 0, 0x7FFFFFFFu)})
        EXPECT_NO_THROW(WavAudioPackage(std::make_unique<MemoryStream>(BankBytes(20), false), {clip}, "ok"));
}

// Comment lines and empty lines are skipped, a line may end in CR LF, and runs of spaces or tabs
// separate the fields. The sixth field, the block size, may be left out and is then 0.
TEST(AudioBankIndex, ReadsClipsAndRefusesBrokenLines) {
    const std::vector<AudioClipEntry> clips = AudioBankIndex::Parse(
        "# the bank's clips\n\nboom.wav 0 1000 22050 2\r\nzap.wav\t1000  1024 11025 9 512\n", "sounds.wavindex");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0], Clip("boom.wav", 0, 1000, Pcm));
    EXPECT_EQ(clips[1], Clip("zap.wav", 1000, 1024, Ima | Stereo, 512, 11025));
    struct Case {
        const char* text;
        const char* message;
    };
    // The first two lines have four and seven fields, where five or six are allowed. 4294967296 is
    // 2^32, one past a 32-bit length, and 256 is one past 8-bit flags. In "2x" the number is
    // followed by a stray letter, so reading only the leading digits would wrongly accept it. Line
    // numbers count from 1 and include lines that parsed well.
    for (const Case& c : std::vector<Case>{
             {"a.wav 0 10 22050\n", "line 1: a clip is a name"},
             {"ok.wav 0 1 1 2\na.wav 0 10 22050 2 512 9\n", "line 2: a clip is a name"},
             {"a.wav -1 10 22050 2\n", "line 1: offset, length"},
             {"a.wav 0 4294967296 22050 2\n", "line 1: offset, length"},
             {"a.wav 0 10 22050 256\n", "line 1: the flags"},
             {"a.wav 0 10 22050 2x\n", "line 1: the flags"},
         }) {
        try {
            AudioBankIndex::Parse(c.text, "sounds.wavindex");
            ADD_FAILURE() << c.text << " accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("sounds.wavindex"), std::string::npos) << e.what();
        }
    }
}

// Content that lists the probe among its loaders opens a bank beside its
// index like any package and serves its clips by name.
TEST(IndexedPackageProbe, OpensABankThroughTheContentFileSystem) {
    ::Veltor::Testing::TempDirectory folder;
    // The bank's extension is in capitals and its index's is not, so the pair is found only if the
    // extension's case is ignored and the index name is built from the stem.
    const std::vector<uint8_t> bank = BankBytes(2000);
    ::Veltor::Testing::WriteFileText(folder.Path() / "sounds.WAVBANK", std::string(bank.begin(), bank.end()));
    ::Veltor::Testing::WriteFileText(folder.Path() / "sounds.wavindex", "boom.wav 0 1000 22050 2\n");
    ::Veltor::Testing::WriteFileText(folder.Path() / "alone.wavbank", "x");
    ::Veltor::Testing::WriteFileText(folder.Path() / "broken.wavbank", "x");
    ::Veltor::Testing::WriteFileText(folder.Path() / "broken.wavindex", "boom.wav 0\n");
    ::Veltor::Testing::WriteFileText(folder.Path() / "sounds.txt", "x");
    std::vector<std::unique_ptr<PackageLoader>> loaders;
    loaders.push_back(std::make_unique<IndexedPackageProbe>());
    ContentFileSystem fs("yarv2", nullptr, std::move(loaders));
    // The folder has to be mounted before OpenPackage can find the bank, and the bank has to be
    // mounted in turn before its clips open by their bare names.
    fs.Mount(std::make_shared<FolderPackage>(folder.Path().string()));

    std::shared_ptr<ContentPackage> sounds = fs.OpenPackage("sounds.WAVBANK");
    ASSERT_NE(sounds, nullptr);
    fs.Mount(sounds);
    const std::vector<uint8_t> boom = Drain(*fs.Open("boom.wav"));
    EXPECT_EQ(boom.size(), 1044u);
    EXPECT_EQ(ReadBack(boom).format, SF_FORMAT_PCM_16);

    // Another name is no bank; a bank without its index, or with a broken
    // one, says which file is wrong.
    std::unique_ptr<Stream> text = fs.Open("sounds.txt");
    std::shared_ptr<ContentPackage> none;
    IndexedPackageProbe probe;
    EXPECT_FALSE(probe.TryParsePackage(text, "sounds.txt", &fs, none));
    // The stream is passed by reference, so a loader could take it. One that declines must leave
    // it with the caller, or the next loader would have nothing to read.
    EXPECT_NE(text, nullptr);
    EXPECT_EQ(none, nullptr);
    // The two failures differ in type: a missing index is a file not found, while an index line
    // with only two fields is bad content.
    EXPECT_THROW(fs.OpenPackage("alone.wavbank"), FileNotFoundError);
    EXPECT_THROW(fs.OpenPackage("broken.wavbank"), ContentError);
}

// The counter shows that Finish runs exactly once, both after a result and after an exception, and
// that the exception still reaches the caller. A null object is reported by an exception of its
// own.
TEST(CallThenFinish, FinishesAlsoAfterAFailedOperation) {
    struct Index {
        int closed = 0;
        bool fail = false;
        int Run(int a, int b) {
            if (fail) throw ContentError("broken index");
            return a + b;
        }
        void Finish() { ++closed; }
    };
    Index good;
    EXPECT_EQ(CallThenFinish(&good, 2, 3), 5);
    EXPECT_EQ(good.closed, 1);
    Index bad{0, true};
    EXPECT_THROW(CallThenFinish(&bad, 2, 3), ContentError);
    EXPECT_EQ(bad.closed, 1);
    Index* missing = nullptr;
    EXPECT_THROW(CallThenFinish(missing, 2, 3), ArgumentNullError);
}

// A file the probe does not object to gets false, with the stream left in place for the next
// loader. A legacy extension, here in capitals, throws instead, so loading stops with the file's
// name in the message.
TEST(RejectingPackageProbe, RefusesLegacyFilesAndPassesOthersOn) {
    RejectingPackageProbe probe;
    std::unique_ptr<Stream> stream = std::make_unique<MemoryStream>(std::vector<uint8_t>{1, 2}, false);
    std::shared_ptr<ContentPackage> package;
    EXPECT_FALSE(probe.TryParsePackage(stream, "maps.zip", nullptr, package));
    EXPECT_NE(stream, nullptr);
    EXPECT_EQ(package, nullptr);
    try {
        probe.TryParsePackage(stream, "audio.LEGACY", nullptr, package);
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("'audio.LEGACY'"), std::string::npos) << e.what();
    }
}

} // namespace WavAudioPackageTests
} // namespace Veltor::Yarv2
