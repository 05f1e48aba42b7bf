/*
 * Writes received packets as replay records, first into memory and, from the packet that starts
 * the match, into a new file. Receive redacts the packet, opens the file when the start arrives
 * and passes the bytes to WriteRecord, which writes to whatever writer_ points at. That pointer
 * does not own its stream: it refers to the memory buffer, then to the file, and is null when
 * there is nothing to write to. Dispose stamps the match information, appends it as the closing
 * block and closes the file; later packets are ignored.
 */
#include "Veltor.Game/Network/Replays/ReplayRecorder.h"

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Support/Streams/BufferedWriteStream.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Veltor {

namespace {

void ReplayRecorderAppendInt32(std::vector<uint8_t>& bytes, int32_t value) {
    // Unsigned, so that negative values shift cleanly; the low byte goes first, and 300 becomes 2C
    // 01 00 00.
    auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

// In the date-time form of the match record's own time fields, so that a
// record read back from the file keeps its end time.
std::string FormatUtc(std::chrono::system_clock::time_point time) {
    // Fractions of a second are cut off, not rounded: 12:00:05.9 is written as 12:00:05.
    return InvariantText::FormatDateTime(std::chrono::floor<std::chrono::seconds>(time));
}

} // namespace

ReplayRecorder::ReplayRecorder(NameProvider nameProvider, std::filesystem::path directory, ReplayPacketRules rules,
                               UtcClock utcNow)
    : nameProvider_(std::move(nameProvider)), directory_(std::move(directory)), rules_(std::move(rules)),
      utcNow_(std::move(utcNow)), preStartBuffer_(std::make_unique<MemoryStream>()) {
    // The members are tested, since the parameters have been moved from. Redact may be empty,
    // which Receive allows for; the other three functions are called without a further test.
    if (!nameProvider_) throw ArgumentNullError("nameProvider");
    if (!rules_.IsGameStartPacket) throw ArgumentNullError("rules.IsGameStartPacket");
    if (!utcNow_) throw ArgumentNullError("utcNow");
    writer_ = preStartBuffer_.get();
}

ReplayRecorder::~ReplayRecorder() {
    // An exception must not leave a destructor, so a failure here is only logged. A caller who
    // needs to know of it calls Dispose first.
    try {
        Dispose();
    } catch (const std::exception& e) {
        WriteLogLine(ReplayInfoBlock::LogChannel, fmt::format("Could not finish the replay file: {}", e.what()));
    }
}

std::filesystem::path ReplayRecorder::DefaultDirectory(std::string_view contentId, std::string_view contentVersion,
                                                       const StorageKey& contentKey) {
    return StorageKey::CombinePathB(PlatformPaths::DefaultSupportDirectory(), contentId, contentVersion, contentKey);
}

std::string ReplayRecorder::CandidateName(std::string_view baseName, int32_t number) {
    // A negative number stands for the plain name: with the base \"Map\", -1 gives the name
    // without separator or number, and 0 gives the first numbered one.
    if (number < 0) return fmt::format("{}{}", baseName, ReplayInfoBlock::FileExtension);
    return fmt::format("{}{}{}{}", baseName, NumberSeparator, number, ReplayInfoBlock::FileExtension);
}

void ReplayRecorder::Receive(int32_t client, std::span<const uint8_t> packet) {
    if (disposed_) return;
    // The join password must never reach a file, not even the buffer that
    // becomes the file's beginning.
    std::optional<std::vector<uint8_t>> redacted;
    // The result must outlive the span below, which points into it when the packet was replaced.
    if (rules_.Redact) redacted = rules_.Redact(packet);
    std::span<const uint8_t> recorded = redacted ? std::span<const uint8_t>(*redacted) : packet;
    if (preStartBuffer_ && rules_.IsGameStartPacket(recorded)) {
        // Copied out before the buffer is freed, so that OpenFile can put these earlier records at
        // the start of the file.
        std::vector<uint8_t> buffered = preStartBuffer_->ToVector();
        preStartBuffer_.reset();
        // It pointed into the buffer just freed. If OpenFile throws, it stays null and WriteRecord
        // drops every later packet.
        writer_ = nullptr;
        OpenFile(buffered);
    }
    // The start packet comes through here too and lands in the file right after the buffered
    // records.
    WriteRecord(client, recorded);
}

void ReplayRecorder::ReceiveFromClient(int32_t client, int32_t frame, std::span<const uint8_t> payload) {
    std::vector<uint8_t> packet;
    packet.reserve(payload.size() + 4);
    // Puts the frame in front of the payload, so the packet has the same form as one passed to
    // Receive directly.
    ReplayRecorderAppendInt32(packet, frame);
    packet.insert(packet.end(), payload.begin(), payload.end());
    Receive(client, packet);
}

void ReplayRecorder::WriteRecord(int32_t client, std::span<const uint8_t> packet) {
    // A recording whose file could not be created is lost.
    if (!writer_) return;
    // Keeps the length within the int32 field, and the record with its 8-byte header within
    // INT32_MAX.
    if (packet.size() > static_cast<std::size_t>(INT32_MAX - 8))
        throw ArgumentOutOfRangeError("packet", fmt::format("A packet of {} bytes cannot be recorded.", packet.size()));
    if (packet.size() >= 4) {
        const int32_t frame = static_cast<int32_t>(static_cast<uint32_t>(packet[0]) | uint32_t{packet[1]} << 8 |
                                                   uint32_t{packet[2]} << 16 | uint32_t{packet[3]} << 24);
        // The frames before it have ended: their records go to the file.
        if (frame > lastFrame_) {
            lastFrame_ = frame;
            // Happens before the new record is written. With records of frames 5, 5 and 6, the
            // arrival of 6 flushes both records of frame 5.
            if (file_) file_->Flush();
        }
    }
    std::array<uint8_t, 8> header{};
    const auto putInt32 = [&header](std::size_t at, int32_t value) {
        const auto bits = static_cast<uint32_t>(value);
        for (std::size_t i = 0; i < 4; ++i) header[at + i] = static_cast<uint8_t>(bits >> (8 * i));
    };
    putInt32(0, client);
    putInt32(4, static_cast<int32_t>(packet.size()));
    // The header goes first, as the reader needs client and length to know how much data follows.
    writer_->Write(header);
    writer_->Write(packet);
}

void ReplayRecorder::Flush() {
    // Does nothing before the file is open or after Dispose, which has taken the file away.
    if (file_) file_->Flush();
}

void ReplayRecorder::OpenFile(std::span<const uint8_t> buffered) {
    std::string baseName = nameProvider_();
    std::filesystem::create_directories(directory_);
    // Tries the plain name at -1, then 0, 1 and so on up to MaxNumber, hence MaxNumber + 2 names
    // in all. A name that fails validation ends the search at once, because that check stands
    // outside the try.
    for (int32_t number = -1;; ++number) {
        // The base name comes from the match (a map title may hold anything):
        // it must name a file in the directory, never a path out of it.
        std::filesystem::path path = directory_ / StorageKey::ValidateFileName(CandidateName(baseName, number));
        try {
            // Exclusive: an older replay under that name is never replaced.
            file_ = std::make_unique<BufferedWriteStream>(std::make_unique<FileStream>(path, FileOpenMode::CreateNew));
        } catch (const IoError&) {
            // Any IoError moves on to the next name, not only a file that already exists.
            if (number < MaxNumber) continue;
            // Keeps the last failure nested inside the new error, so its cause is not lost.
            std::throw_with_nested(
                IoError(fmt::format("Could not create a replay file for '{}' in '{}': all {} names failed.", baseName,
                                    directory_.string(), MaxNumber + 2)));
        }
        filePath_ = path;
        break;
    }
    // The buffered bytes go in before Receive writes the start packet, which keeps the records in
    // the order they arrived.
    writer_ = file_.get();
    if (!buffered.empty()) writer_->Write(buffered);
}

ReplayInfoBlock ReplayRecorder::Stamped(const ReplayInfoBlock& block) const {
    // Works on a copy, so the block passed in stays unchanged.
    std::vector<TextEntry> info = block.Info();
    // The match description is a root entry with its fields, then one entry
    // per player: the end time is a field of the root entry.
    auto root = std::find_if(info.begin(), info.end(), [](const TextEntry& e) { return static_cast<bool>(e.Key()); });
    // Without an entry that has a key there is no place for the end time, and the block is
    // returned as it is, without outcomes or path.
    if (root == info.end()) return block;
    TextEntry stamp(SharedText(std::string(EndTimeKey)), SharedText(FormatUtc(utcNow_())), SharedText());
    std::vector<TextEntry> fields(root->Node().Children().begin(), root->Node().Children().end());
    auto existing = std::find_if(fields.begin(), fields.end(),
                                 [](const TextEntry& e) { return e.Key() && e.Key().View() == EndTimeKey; });
    // An end time already present is overwritten where it stands, so the root does not end up with
    // a second one.
    if (existing != fields.end())
        *existing = stamp;
    else
        fields.push_back(stamp);
    *root = root->WithNode(root->Node().WithChildren(std::span<const TextEntry>(fields)));
    // Old outcomes go first, so a block stamped before does not carry two entries; with no
    // outcomes the entry disappears.
    std::erase_if(info, [](const TextEntry& e) { return e.Key() && e.Key().View() == OutcomesKey; });
    if (!outcomes_.empty()) {
        std::string codes;
        // Outcomes 3 and 1 become \"3,1\"; the comma is left out only while the text is still
        // empty.
        for (const int32_t code : outcomes_) codes += fmt::format("{}{}", codes.empty() ? "" : ",", code);
        info.emplace_back(SharedText(std::string(OutcomesKey)), SharedText(std::move(codes)), SharedText());
    }
    // Built from the entries, so the text that Write puts out is generated anew with the stamp in
    // it.
    ReplayInfoBlock stamped(std::move(info));
    stamped.SetFilePath(filePath_);
    return stamped;
}

void ReplayRecorder::Dispose() {
    if (disposed_) return;
    // Set before anything can throw, so a second call, such as the destructor's after a failed
    // Dispose, does nothing.
    disposed_ = true;
    // The locals take over ownership, which keeps the stream behind writer alive to the end of the
    // function and releases it even if a write throws.
    std::unique_ptr<Stream> file = std::move(file_);
    std::unique_ptr<MemoryStream> buffer = std::move(preStartBuffer_);
    Stream* writer = writer_;
    writer_ = nullptr;
    // If the match never started, the writer is the memory buffer, and the block vanishes with it
    // when the function ends.
    if (metadata_ && writer) {
        metadata_ = Stamped(*metadata_);
        metadata_->Write(*writer);
    }
    if (file) {
        // The block must be written by now, since nothing can be added once the file is closed.
        file->Flush();
        file->Close();
    }
}

} // namespace Veltor
