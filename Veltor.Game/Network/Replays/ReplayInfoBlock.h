#pragma once

// The information block at the end of a replay file: the description of the
// match (map, participants, start and end time) as data-tree text, framed so
// that it can be found from the end of the file without reading the frames:
//
//     int32 -1, int32 1 (version), int32 L, L bytes of UTF-8 text,
//     int32 L + 4, int32 -2
//
// All integers little-endian; the block is 20 + L bytes and ends the file.
// The information is held both as the text and as its data-tree entries (the
// match information object is loaded from those); a block read from a file
// must hold well-formed data-tree text.

#include "Veltor.Game/DataTree/TextEntry.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class Stream;

class ReplayInfoBlock {
public:
    static constexpr int32_t StartMarker = -1;
    static constexpr int32_t Version = 1;
    static constexpr int32_t EndMarker = -2;
    // The largest text a reader accepts, in bytes.
    static constexpr int32_t MaxInfoBytes = 102400;
    // What every replay file name ends in.
    static constexpr std::string_view FileExtension = ".vreplay";
    // The log channel of read failures.
    static constexpr std::string_view LogChannel = "replay";

    // The information as data-tree text: ContentError when it is none.
    explicit ReplayInfoBlock(std::string infoText, std::optional<std::filesystem::path> filePath = std::nullopt);
    // The information as data-tree entries, written as data-tree text:
    // ArgumentError for entries that text cannot carry.
    explicit ReplayInfoBlock(std::vector<TextEntry> info);

    // Reads a block that starts at the stream's position: InvalidOperationError
    // for a wrong start marker, an unknown version (named in the message) or
    // a text size below 0 or above MaxInfoBytes; EndOfStreamError when the stream ends early;
    // ContentError when the text is no data-tree text.
    static ReplayInfoBlock FromStream(Stream& stream, std::optional<std::filesystem::path> filePath);

    // The block at the end of the file, or nullopt when the file has none
    // (too short, no end marker) or it cannot be read; read failures are
    // logged on LogChannel.
    static std::optional<ReplayInfoBlock> TryReadFromFile(const std::filesystem::path& path);
    // The same, with the block's offset in the file (where the records end).
    static std::optional<ReplayInfoBlock> TryReadFromFile(const std::filesystem::path& path, int64_t& blockStart);

    const std::string& InfoText() const noexcept { return infoText_; }
    // The entries of the text, read with comments discarded.
    const std::vector<TextEntry>& Info() const noexcept { return info_; }
    const std::optional<std::filesystem::path>& FilePath() const noexcept { return filePath_; }
    void SetFilePath(std::optional<std::filesystem::path> path) { filePath_ = std::move(path); }

    // Appends the block at the writer's position.
    void Write(Stream& writer) const;

    // Moves the replay file to "<newName><FileExtension>" in its folder and
    // keeps the new path. The new name must be one valid file name (no
    // separators, not "." or ".."; ArgumentError otherwise) and an existing
    // file is never replaced (CodedIoError). On any error the path stays as
    // it was. InvalidOperationError when the block has no file.
    void RenameFile(std::string_view newName);

private:
    std::string infoText_;
    std::vector<TextEntry> info_;
    std::optional<std::filesystem::path> filePath_;
};

} // namespace Veltor
