/*
 * Reads and writes sprite file C, whose frames may be stored as changes to other frames.
 * ReadRecordFrames works in passes: it checks the header against the image limits, reads all
 * records, links each to its reference and only then decodes the pixels in file order. Read trims
 * the decoded frames for the caller, while Write produces stand-alone frames only. Data offsets
 * count from the header's first byte.
 */
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileCReader.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/LegacyFormats/CommandLz.h"
#include "Veltor.Mods.Tesk/Formats/Frames/LegacySpriteFile.h"
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileCFrame.h"
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileCLambdas.h"

#include <fmt/format.h>

#include <map>

namespace Veltor::Tesk {

namespace {

void DecodeSpriteFileCFrame(Stream& stream, int64_t start, SpriteFileCFrame& frame, std::size_t pixelCount,
                            std::size_t index) {
    const SpriteFileCFrame* reference = frame.ReferenceFrame;
    // Frames are decoded in file order, so a reference must come earlier; a frame that names
    // itself or a later one is caught here.
    if (reference && !reference->Pixels)
        throw InvalidDataError(fmt::format(
            "Frame {} of the sprite file changes the frame at data offset {}, which is not decoded before it.", index,
            reference->DataOffset));
    stream.SetPosition(start + frame.DataOffset);
    const uint32_t length = ReadUInt32(stream);
    // Tested before the cast and the read, so a length beyond the stream's end allocates nothing.
    if (length > stream.Length() - stream.Position()) throw EndOfStreamError();
    const std::vector<uint8_t> coded = ReadExactBytes(stream, static_cast<int32_t>(length));
    std::vector<uint8_t> pixels(pixelCount, 0);
    try {
        Common::DecodeCommandLz(coded, pixels, 0, false);
    } catch (const InvalidDataError&) {
        std::throw_with_nested(InvalidDataError(fmt::format("Frame {} of the sprite file is broken.", index)));
    }
    // The unpacked bytes are XOR differences here: 0 keeps the reference's pixel, and 3 over a 5
    // gives 6. Both buffers have pixelCount entries, as all frames share the header's size.
    if (reference)
        for (std::size_t i = 0; i < pixelCount; ++i) pixels[i] ^= (*reference->Pixels)[i];
    frame.SetData(std::move(pixels));
}

} // namespace

std::vector<std::shared_ptr<SpriteFileCFrame>> SpriteFileCReader::ReadRecordFrames(Stream& stream) {
    const int64_t start = stream.Position();
    auto header = std::make_shared<SpriteFileCHeader>();
    header->FrameCount = ReadUInt16(stream);
    header->Width = ReadUInt16(stream);
    header->Height = ReadUInt16(stream);
    const ImageDecodeLimits& limits = *ImageDecodeLimits::SheetImages();
    const int64_t pixelCount = static_cast<int64_t>(header->Width) * header->Height;
    // Runs before any frame is allocated; the total is computed in 64 bits, since the product of
    // three 16-bit factors can overflow 32.
    if (header->Width > limits.MaxDimension() || header->Height > limits.MaxDimension() ||
        pixelCount * header->FrameCount > limits.MaxDecodedBytes())
        throw InvalidDataError(fmt::format("The sprite file's {} frames of {}x{} lie beyond the image limits.",
                                           header->FrameCount, header->Width, header->Height));

    std::vector<std::shared_ptr<SpriteFileCFrame>> frames;
    frames.reserve(static_cast<std::size_t>(header->FrameCount));
    for (int32_t i = 0; i < header->FrameCount; ++i) {
        auto frame = std::make_shared<SpriteFileCFrame>();
        frame->Read(stream, header);
        frames.push_back(std::move(frame));
    }
    // Built once all records are read, because a reference may name any of them. A duplicate
    // offset would make such a reference ambiguous, so it is refused.
    std::map<int32_t, const SpriteFileCFrame*> byDataOffset;
    for (const auto& frame : frames)
        if (!byDataOffset.emplace(SpriteFileCLambdas::DataOffsetOf(*frame), &SpriteFileCLambdas::Self(*frame)).second)
            throw InvalidDataError(
                fmt::format("Two frames of the sprite file have the data offset {}.", frame->DataOffset));

    for (std::size_t i = 0; i < frames.size(); ++i) {
        SpriteFileCFrame& frame = *frames[i];
        if (frame.Format == SpriteFileCFrame::ChangesFrameAtOffset) {
            // ReferenceOffset has 16 bits, so only frames with data offsets up to 65535 can be
            // found here.
            const auto found = byDataOffset.find(frame.ReferenceOffset);
            if (found == byDataOffset.end())
                throw InvalidDataError(fmt::format(
                    "Frame {} of the sprite file at data offset {} refers to data offset {}, which no frame has.", i,
                    frame.DataOffset, frame.ReferenceOffset));
            frame.ReferenceFrame = found->second;
        } else if (frame.Format == SpriteFileCFrame::ChangesPreviousFrame) {
            if (i == 0)
                throw InvalidDataError("The first frame of the sprite file changes a previous frame, which it lacks.");
            // A plain pointer that does not keep the previous frame alive; the shared pointers in
            // the returned list do that.
            frame.ReferenceFrame = frames[i - 1].get();
        } else if (frame.Format != SpriteFileCFrame::StandAlone) {
            throw InvalidDataError(
                fmt::format("Frame {} of the sprite file has the unknown format 0x{:02X}.", i, frame.Format));
        }
    }
    for (std::size_t i = 0; i < frames.size(); ++i)
        DecodeSpriteFileCFrame(stream, start, *frames[i], static_cast<std::size_t>(pixelCount), i);
    stream.SetPosition(start);
    return frames;
}

FrameLoader::Frames SpriteFileCReader::Read(Stream& stream) {
    const auto records = ReadRecordFrames(stream);
    FrameLoader::Frames frames;
    frames.reserve(records.size());
    for (const auto& record : records)
        frames.push_back(std::make_shared<TrimmedSpriteFrame>(SpriteFileCLambdas::Trim(*record)));
    return frames;
}

void SpriteFileCReader::Write(Stream& stream, Int2Pair frameSize, std::span<const std::vector<uint8_t>> frames) {
    const std::vector<uint8_t> header = LegacySpriteFile::EqualFramesHeader(frameSize, frames, 0xFFFF);
    std::vector<uint8_t> data;
    MemoryStream records;
    // Data starts after the header and all records; for 3 frames that is HeaderBytes + 24.
    const int64_t offset = HeaderBytes + static_cast<int64_t>(SpriteFileCFrame::RecordBytes) * frames.size();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::vector<uint8_t> coded = SpriteFileCLambdas::Encode(frames[i]);
        // Only a frame's start must fit in 24 bits; the last frame's data may run past that.
        if (offset + data.size() > 0xFFFFFF)
            throw ArgumentError(fmt::format("Frame {} would start beyond the 24-bit data offsets.", i), "frames");
        SpriteFileCFrame record;
        record.DataOffset = static_cast<int32_t>(offset + data.size());
        record.Format = SpriteFileCFrame::StandAlone;
        record.Write(records);
        // The length prefix takes four bytes even for empty data, so no two frames share an
        // offset, which the reader would reject.
        for (int shift = 0; shift < 32; shift += 8) data.push_back(static_cast<uint8_t>(coded.size() >> shift));
        data.insert(data.end(), coded.begin(), coded.end());
    }
    // Nothing is written until every frame is coded, so an error above leaves the stream
    // untouched. The order must match the offsets computed before.
    stream.Write(header);
    stream.Write(records.Bytes());
    stream.Write(data);
}

} // namespace Veltor::Tesk
