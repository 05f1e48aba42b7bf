/*
 * Reads, writes and renames by way of the block that closes a replay file. TryReadFromFile starts
 * from the last eight bytes, works out where the block begins and leaves the parsing to
 * FromStream, which checks each framing field before it goes on. Write produces the same layout in
 * forward order. Text and entries are built together in the constructors and describe the same
 * information from then on.
 */
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/FileMove.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

namespace Veltor {

namespace {
// Marker, version, text length, size and end marker.
constexpr int64_t FramingBytes = 20;

std::vector<TextEntry> ParseInfo(const std::string& text, const std::optional<std::filesystem::path>& filePath) {
    // The path, or a fixed label when there is none, is passed along as the name of the text's
    // source.
    return ParseTextString(text, filePath ? SharedText(filePath->string()) : SharedText("replay information"), true);
}
} // namespace

// Members are initialised in the order they are declared: the text is moved in first, then parsed
// from the member, and the path is moved only after the parse has used it. Reordering the fields
// would break this.
ReplayInfoBlock::ReplayInfoBlock(std::string infoText, std::optional<std::filesystem::path> filePath)
    : infoText_(std::move(infoText)), info_(ParseInfo(infoText_, filePath)), filePath_(std::move(filePath)) {}

// The text is written from the entries before they are moved away, which again depends on the
// order of the fields.
ReplayInfoBlock::ReplayInfoBlock(std::vector<TextEntry> info)
    : infoText_(WriteTextNodesToString(info)), info_(std::move(info)) {}

ReplayInfoBlock ReplayInfoBlock::FromStream(Stream& stream, std::optional<std::filesystem::path> filePath) {
    int32_t marker = ReadInt32(stream);
    // Each field is checked as soon as it is read, so a wrong marker or version stops before the
    // size is looked at.
    if (marker != StartMarker)
        throw InvalidOperationError(fmt::format("No replay information block starts here (marker {}).", marker));
    int32_t version = ReadInt32(stream);
    if (version != Version)
        throw InvalidOperationError(fmt::format("The replay information block has the unknown version {}.", version));
    // A negative size is as malformed as one above the limit: both are
    // refused before any text is read.
    int32_t size = ReadInt32(stream);
    if (size < 0 || size > MaxInfoBytes)
        throw InvalidOperationError(fmt::format(
            "The replay information block gives a text size of {} bytes; 0 to {} are allowed.", size, MaxInfoBytes));
    std::string text = ReadUtf8String(stream, size);
    return ReplayInfoBlock(std::move(text), std::move(filePath));
}

std::optional<ReplayInfoBlock> ReplayInfoBlock::TryReadFromFile(const std::filesystem::path& path) {
    int64_t blockStart = 0;
    return TryReadFromFile(path, blockStart);
}

std::optional<ReplayInfoBlock> ReplayInfoBlock::TryReadFromFile(const std::filesystem::path& path,
                                                                int64_t& blockStart) {
    try {
        FileStream file(path, FileOpenMode::Read);
        // A block with empty text already takes 20 bytes, so a shorter file cannot hold one.
        if (!file.CanSeek() || file.Length() < FramingBytes) return std::nullopt;
        file.Seek(-8, SeekOrigin::End);
        int32_t size = ReadInt32(file);
        // A file without the end marker is an ordinary case, so nothing is logged.
        if (ReadInt32(file) != EndMarker) return std::nullopt;
        // A size that points before the beginning fails in the seek.
        file.Seek(-(static_cast<int64_t>(size) + 16), SeekOrigin::End);
        // Passed to the caller only once the block has been read whole; on every failure
        // blockStart keeps the value it came with.
        const int64_t start = file.Position();
        ReplayInfoBlock block = FromStream(file, path);
        blockStart = start;
        return block;
    } catch (const Error& e) {
        WriteLogLine(LogChannel,
                     fmt::format("Could not read the replay information of '{}': {}", path.string(), e.what()));
        return std::nullopt;
    }
}

void ReplayInfoBlock::Write(Stream& writer) const {
    WriteInt32(writer, StartMarker);
    WriteInt32(writer, Version);
    writer.Flush();
    // The count includes the four bytes of the length prefix: 100 bytes of text give 104.
    // TryReadFromFile adds 16 for the other fields and seeks back 120, the whole block.
    int32_t written = WriteLengthPrefixedString(writer, infoText_);
    WriteInt32(writer, written);
    WriteInt32(writer, EndMarker);
}

void ReplayInfoBlock::RenameFile(std::string_view newName) {
    if (!filePath_) throw InvalidOperationError("The replay information has no file to rename.");
    // The name comes from the user: it may only name a file beside the old one.
    std::string name = StorageKey::ValidateFileName(std::string(newName));
    // Checked twice because the extension can hide a bad name: \"..\" alone is refused, while with
    // the extension it would look like an ordinary file name.
    std::string fileName = StorageKey::ValidateFileName(name + std::string(FileExtension));
    std::filesystem::path target = filePath_->parent_path() / fileName;
    MoveFileNoReplace(*filePath_, target);
    // Reached only when the move succeeded, so a failed rename leaves the path pointing at the
    // file that still exists.
    filePath_ = std::move(target);
}

} // namespace Veltor
