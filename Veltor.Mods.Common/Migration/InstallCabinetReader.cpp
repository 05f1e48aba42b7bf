/*
 * Turns an install cabinet's header into an index of file descriptors and copies or inflates
 * single files out of the volume streams. The constructor reads the directory names, walks the
 * group lists and then reads each group's descriptors, in that order because a key joins all three
 * names. ExtractFile follows links to the descriptor that owns the data and drives a VolumeReader,
 * which counts the bytes left in the open volume and in the whole file separately. The streams are
 * borrowed and repositioned, so they must outlive their use here and extractions must not overlap.
 */
#include "Veltor.Mods.Common/Migration/InstallCabinetReader.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Migration/RawInflater.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>

namespace Veltor::Common {

namespace {

constexpr int32_t GroupListCount = 71;
constexpr int64_t NewDescriptorBytes = 87;
constexpr int64_t OldDescriptorBytes = 42;
constexpr std::size_t InflatePieceBytes = 165535;
constexpr int64_t CopyPieceBytes = 65536;

int32_t InstallPercent(int64_t done, int64_t total) {
    return total <= 0 ? 100 : static_cast<int32_t>(100 * done / total);
}

// Moves to an offset where `bytes` bytes must lie inside the stream.
void SeekInside(Stream& stream, int64_t offset, std::string_view what, int64_t bytes = 1) {
    if (offset < 0 || offset + bytes > stream.Length())
        throw InvalidDataError(fmt::format("The install cabinet's {} lies outside its file ({}).", what, offset));
    stream.SetPosition(offset);
}

// Puts the position back afterwards, so a caller can follow a name offset in the middle of a table
// and go on with the next field.
std::string ReadNameAt(Stream& stream, int64_t offset, std::string_view what) {
    const int64_t back = stream.Position();
    SeekInside(stream, offset, what);
    std::string name = ReadZeroTerminatedString(stream);
    stream.SetPosition(back);
    return name;
}

struct Group {
    std::string Name;
    uint32_t First = 0, Last = 0;
};

} // namespace

// The top byte selects the encoding: 0x01006000 is type 1 and gives 6 from bits 12 to 15, while
// 0x020004B0 is type 2 and gives 1200 / 100 = 12. Any other type gives 0, which the constructor
// treats as the old layout.
int32_t InstallCabinetReader::MajorVersion(uint32_t versionWord) {
    const uint32_t type = versionWord >> 24;
    if (type == 1) return static_cast<int32_t>((versionWord >> 12) & 0xF);
    if (type == 2 || type == 4) return static_cast<int32_t>((versionWord & 0xFFFF) / 100);
    return 0;
}

InstallCabinetReader::InstallCabinetReader(Stream& header, Volumes volumes)
    : header_(header), volumes_(std::move(volumes)) {
    Stream& s = header_;
    s.SetPosition(0);
    if (ReadUInt32(s) != Signature) throw InvalidDataError("The data is not an install cabinet header.");
    majorVersion_ = MajorVersion(ReadUInt32(s));
    const bool newLayout = majorVersion_ >= 6;
    s.Seek(4, SeekOrigin::Current);
    const int64_t c = ReadUInt32(s);

    // Covers every read down to the last list head in one check: 50 bytes of fields from c + 12 to
    // c + 62, then 71 heads of four bytes.
    SeekInside(s, c + 12, "cabinet descriptor", 62 - 12 + 4 * GroupListCount);
    // t is the base for the directory table, for directory and file names and, with g added, for
    // the file tables; group offsets count from c instead.
    const int64_t t = c + ReadUInt32(s);
    s.Seek(4, SeekOrigin::Current);
    ReadUInt32(s); // file table size
    ReadUInt32(s); // second file table size
    const uint32_t directoryCount = ReadUInt32(s);
    s.Seek(8, SeekOrigin::Current);
    ReadUInt32(s); // file count
    const int64_t g = ReadUInt32(s);
    s.Seek(14, SeekOrigin::Current);
    std::array<uint32_t, GroupListCount> heads{};
    for (uint32_t& head : heads) head = ReadUInt32(s);

    // Checked before reserve, so the header's real length limits the memory asked for.
    if (t + 4 * static_cast<int64_t>(directoryCount) > s.Length())
        throw InvalidDataError("The install cabinet's directory table lies outside its file.");
    std::vector<std::string> directories;
    directories.reserve(directoryCount);
    if (directoryCount > 0) SeekInside(s, t, "directory table");
    for (uint32_t d = 0; d < directoryCount; ++d)
        directories.push_back(ReadNameAt(s, t + ReadUInt32(s), "directory name"));

    std::vector<Group> groups;
    // Shared by all the lists, so a node reached a second time stops the parse even when it came
    // from another list.
    std::set<int64_t> visited;
    for (const uint32_t head : heads)
        for (int64_t node = head; node != 0;) {
            if (!visited.insert(c + node).second)
                throw InvalidDataError("The install cabinet's file group lists run in a circle.");
            SeekInside(s, c + node, "file group list", 12);
            ReadUInt32(s); // name offset
            const int64_t record = c + ReadUInt32(s);
            node = ReadUInt32(s);
            SeekInside(s, record, "file group", newLayout ? 30 : 84);
            Group group;
            group.Name = ReadNameAt(s, c + ReadUInt32(s), "file group name");
            // The old record has 54 more bytes here, hence the sizes checked above: 4 + 18 + 8 =
            // 30 and 4 + 72 + 8 = 84.
            s.Seek(18 + (newLayout ? 0 : 54), SeekOrigin::Current);
            group.First = ReadUInt32(s);
            group.Last = ReadUInt32(s);
            groups.push_back(std::move(group));
        }

    for (const Group& group : groups)
        for (int64_t i = group.First; i <= group.Last; ++i) {
            CabinetFileDescriptor file;
            file.FileIndex = static_cast<uint32_t>(i);
            if (newLayout) {
                SeekInside(s, t + g + NewDescriptorBytes * i, "file descriptor", NewDescriptorBytes);
                file.Flags = ReadUInt16(s);
                file.ExpandedSize = ReadUInt32(s);
                s.Seek(4, SeekOrigin::Current);
                file.CompressedSize = ReadUInt32(s);
                s.Seek(4, SeekOrigin::Current);
                file.DataOffset = ReadUInt32(s);
                s.Seek(4, SeekOrigin::Current);
                FillExactly(s, file.Digest);
                s.Seek(16, SeekOrigin::Current);
                file.NameOffset = ReadUInt32(s);
                file.DirectoryIndex = ReadUInt16(s);
                s.Seek(12, SeekOrigin::Current);
                file.LinkPrevious = ReadUInt32(s);
                file.LinkNext = ReadUInt32(s);
                file.LinkFlags = ReadUInt8(s);
                file.Volume = ReadUInt16(s);
                file.Name = ReadNameAt(s, t + file.NameOffset, "file name");
            } else {
                // The old layout reaches descriptors through a table of four-byte offsets. It sets
                // no volume, digest or links, so those keep the descriptor type's defaults.
                SeekInside(s, t + g + 4 * i, "file offset table", 4);
                SeekInside(s, t + ReadUInt32(s), "file descriptor", OldDescriptorBytes);
                file.NameOffset = ReadUInt32(s);
                file.DirectoryIndex = ReadUInt32(s);
                file.Flags = ReadUInt16(s);
                file.ExpandedSize = ReadUInt32(s);
                file.CompressedSize = ReadUInt32(s);
                s.Seek(20, SeekOrigin::Current);
                file.DataOffset = ReadUInt32(s);
                if (!file.Has(CabinetFileDescriptor::Invalid))
                    file.Name = ReadNameAt(s, t + file.NameOffset, "file name");
            }
            if (file.DirectoryIndex >= directories.size())
                throw IndexOutOfRangeError(fmt::format("The install cabinet's file {} names directory {} of {}.",
                                                       file.Name, file.DirectoryIndex, directories.size()));
            std::string key = group.Name + Separator + directories[file.DirectoryIndex] + Separator + file.Name;
            if (index_.Contains(key)) {
                WriteLogLine("content", fmt::format("The install cabinet lists {} twice; the first is kept.", key));
                continue;
            }
            index_.Add(std::move(key), std::move(file));
        }
}

// The state of one extraction: which volume is open and how much of the
// file is still in it and in all.
class InstallCabinetReader::VolumeReader {
public:
    VolumeReader(const CabinetFileDescriptor& file, const Volumes& volumes)
        : file_(file), volumes_(volumes),
          left_(file.Has(CabinetFileDescriptor::Compressed) ? file.CompressedSize : file.ExpandedSize) {
        Open(file.Volume);
    }

    int64_t Left() const noexcept { return left_; }
    int64_t InVolume() const noexcept { return inVolume_; }
    Stream& Current() const noexcept { return *stream_; }

    // Charges the whole file only; Read and ConsumeInVolume keep the volume's counter, so a caller
    // has to update both.
    void Consume(int64_t count) {
        if (count > left_) throw InvalidDataError(fmt::format("The data of {} runs past its own size.", file_.Name));
        left_ -= count;
    }
    void ConsumeInVolume(int64_t count) { inVolume_ -= count; }

    // count bytes, continued in the next volume when this one ends first.
    std::vector<uint8_t> Read(int32_t count) {
        // Only a strictly larger remainder takes the short way. With 60 bytes here and a chunk of
        // 100, the code below takes 60, opens the next volume and takes 40. When a chunk ends
        // exactly with the volume and more of the file follows, it still opens the next one, so
        // the next chunk's length is read from there.
        if (inVolume_ > count) {
            inVolume_ -= count;
            return ReadExactBytes(*stream_, count);
        }
        std::vector<uint8_t> bytes(static_cast<std::size_t>(count));
        const int32_t here = static_cast<int32_t>(std::max<int64_t>(inVolume_, 0));
        FillExactly(*stream_, std::span(bytes).first(static_cast<std::size_t>(here)));
        inVolume_ -= here;
        // left_ must still include these bytes, so callers run Consume after Read. Charged first,
        // a last chunk that crosses volumes would look complete here and its remainder would stay
        // zero.
        if (left_ > here) {
            Open(static_cast<uint16_t>(current_ + 1));
            const int32_t rest = count - here;
            FillExactly(*stream_, std::span(bytes).subspan(static_cast<std::size_t>(here)));
            inVolume_ -= rest;
        }
        return bytes;
    }

    void Open(uint16_t number) {
        current_ = number;
        const auto found = volumes_.find(number);
        if (found == volumes_.end() || found->second == nullptr)
            throw FileNotFoundError(fmt::format("The install cabinet's volume {} is missing.", number),
                                    fmt::format("volume {}", number));
        stream_ = found->second;
        stream_->SetPosition(0);
        if (ReadUInt32(*stream_) != Signature)
            throw InvalidDataError(fmt::format("The install cabinet's volume {} is not a volume.", number));
        const bool compressed = file_.Has(CabinetFileDescriptor::Compressed);
        int64_t position = 0;
        // The descriptor has only one offset, so a split file's part is found through the volume's
        // own header. The words from byte 20 describe two files: w[2] with w[4], w[6] and w[8],
        // and w[3] with w[10], w[12] and w[14], each time an offset, an expanded and a compressed
        // size. If both name the same file, w[3] wins.
        if (file_.Has(CabinetFileDescriptor::Split)) {
            stream_->SetPosition(20);
            std::array<uint32_t, 16> w{};
            for (uint32_t& word : w) word = ReadUInt32(*stream_);
            if (file_.FileIndex == w[3]) {
                inVolume_ = compressed ? w[14] : w[12];
                position = w[10];
            } else if (file_.FileIndex == w[2]) {
                inVolume_ = compressed ? w[8] : w[6];
                position = w[4];
            } else {
                throw InvalidDataError(
                    fmt::format("The install cabinet's volume {} does not hold a part of {}.", number, file_.Name));
            }
        } else {
            // An unsplit file has all its data here, so both counters start equal and no further
            // volume is opened.
            inVolume_ = compressed ? file_.CompressedSize : file_.ExpandedSize;
            position = file_.DataOffset;
        }
        if (position > stream_->Length())
            throw InvalidDataError(fmt::format("The data of {} lies outside volume {}.", file_.Name, number));
        stream_->SetPosition(position);
    }

    uint16_t CurrentNumber() const noexcept { return current_; }

private:
    const CabinetFileDescriptor& file_;
    const Volumes& volumes_;
    Stream* stream_ = nullptr;
    uint16_t current_ = 0;
    int64_t inVolume_ = 0;
    int64_t left_;
};

void InstallCabinetReader::ExtractFile(std::string_view key, Stream& output, const Progress& progress) {
    const CabinetFileDescriptor* file = index_.Find(key);
    if (file == nullptr) throw KeyNotFoundError(fmt::format("The install cabinet has no file {}.", key));
    // If file 7 links to 3 and 3 links to nothing, the data of 3 is written for the key of 7. The
    // set stops chains that return to an earlier file, including a file that links to itself.
    std::set<uint32_t> followed;
    for (;;) {
        if (file->Has(CabinetFileDescriptor::Invalid))
            throw InvalidDataError(fmt::format("The install cabinet marks {} as invalid.", key));
        if ((file->LinkFlags & CabinetFileDescriptor::LinksToPrevious) == 0) break;
        if (!followed.insert(file->FileIndex).second)
            throw InvalidDataError(fmt::format("The install cabinet's links from {} run in a circle.", key));
        const uint32_t previous = file->LinkPrevious;
        const auto linked = std::find_if(index_.begin(), index_.end(),
                                         [&](const auto& entry) { return entry.second.FileIndex == previous; });
        if (linked == index_.end())
            throw KeyNotFoundError(
                fmt::format("The install cabinet's file {} links to file {}, which it does not list.", key, previous));
        file = &linked->second;
    }
    if (file->Has(CabinetFileDescriptor::Unsupported))
        throw NotSupportedError(
            fmt::format("The install cabinet's file {} is stored in a way that is not supported.", key));

    const int64_t expanded = file->ExpandedSize;
    const int64_t start = output.Position();
    auto write = [&](std::span<const uint8_t> bytes) {
        // Tested before writing, so damaged data cannot grow the output past the declared size.
        if (output.Position() - start + static_cast<int64_t>(bytes.size()) > expanded)
            throw InvalidDataError(
                fmt::format("The install cabinet's file {} is longer than its {} bytes.", key, expanded));
        output.Write(bytes);
    };
    auto report = [&] {
        if (progress) progress(InstallPercent(output.Position(), expanded));
    };

    VolumeReader volume(*file, volumes_);
    if (file->Has(CabinetFileDescriptor::Compressed)) {
        RawInflater inflater(InflatePieceBytes);
        while (volume.Left() > 0) {
            // A chunk is a two-byte length and its data, and both count towards the compressed
            // size: with 500 left, a chunk of 100 leaves 498 and then 398.
            const int32_t length = ReadUInt16(volume.Current());
            volume.ConsumeInVolume(2);
            volume.Consume(2);
            if (length < 2 || length > volume.Left())
                throw InvalidDataError(fmt::format("A deflate chunk of {} has the length {}.", key, length));
            const std::vector<uint8_t> chunk = volume.Read(length);
            volume.Consume(length);
            report();
            // Each chunk is inflated as a stream of its own, with no state carried over from the
            // one before.
            inflater.Reset();
            inflater.Inflate(chunk, write, key);
        }
    } else {
        std::vector<uint8_t> piece;
        for (;;) {
            report();
            // The part in this volume is charged at once, then copied in pieces: 150000 bytes go
            // as 65536, 65536 and 18928. The volume's counter is not lowered, because Open sets it
            // anew.
            int64_t part = std::min(volume.InVolume(), volume.Left());
            volume.Consume(part);
            while (part > 0) {
                piece.resize(static_cast<std::size_t>(std::min(part, CopyPieceBytes)));
                FillExactly(volume.Current(), piece);
                write(piece);
                part -= static_cast<int64_t>(piece.size());
            }
            if (volume.Left() == 0) break;
            volume.Open(static_cast<uint16_t>(volume.CurrentNumber() + 1));
        }
    }
    // Measures the whole output, not just this call's bytes, so the output has to be empty at the
    // start for the sizes to agree.
    if (output.Length() != expanded)
        throw InvalidDataError(fmt::format("The install cabinet's file {} should be {} bytes; the output holds {}.",
                                           key, expanded, output.Length()));
}

std::vector<std::pair<uint16_t, std::vector<std::string>>> InstallCabinetReader::VolumeContents() const {
    std::vector<std::pair<uint16_t, std::vector<std::string>>> contents;
    for (const auto& [key, file] : index_) {
        // Files are grouped by the volume their own descriptor names: a split file is not listed
        // under the volumes it continues in, and links are not followed. The init-capture is there
        // because lambdas could not capture a structured binding before C++20.
        auto found = std::find_if(contents.begin(), contents.end(),
                                  [&file = file](const auto& v) { return v.first == file.Volume; });
        if (found == contents.end()) found = contents.insert(contents.end(), {file.Volume, {}});
        found->second.push_back(key);
    }
    return contents;
}

} // namespace Veltor::Common
