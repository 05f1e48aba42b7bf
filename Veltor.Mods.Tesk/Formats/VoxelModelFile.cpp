/*
 * Reads and writes the voxel model and its transforms file. Both readers check the magic, then
 * pass each count through CheckedCount before sizing buffers by it, and the writers emit the same
 * fields in the same order. A transforms file keeps its own section count, which is not compared
 * with a model's here.
 */
#include "Veltor.Mods.Tesk/Formats/VoxelModelFile.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

#include <string>

namespace Veltor::Tesk {

namespace VoxelModelFileDetail {

void ExpectMagic(Stream& stream, const char* magic, const char* what) {
    std::array<uint8_t, 4> bytes{};
    FillExactly(stream, bytes);
    for (std::size_t i = 0; i < 4; ++i)
        if (bytes[i] != static_cast<uint8_t>(magic[i])) throw InvalidDataError(fmt::format("Not a {}.", what));
}

void WriteMagic(Stream& stream, const char* magic) {
    for (int i = 0; i < 4; ++i) stream.WriteByte(static_cast<uint8_t>(magic[i]));
}

// Zero is refused as well as too much, so the products formed from these values are at least 1.
int32_t CheckedCount(int32_t value, int32_t max, const char* what) {
    if (value < 1 || value > max)
        throw InvalidDataError(fmt::format("The voxel file's {} {} is outside 1 .. {}.", what, value, max));
    return value;
}

} // namespace VoxelModelFileDetail

VoxelModelFile VoxelModelFile::Read(Stream& stream) {
    using namespace VoxelModelFileDetail;
    ExpectMagic(stream, "VXM1", "voxel model");
    const int32_t count = CheckedCount(ReadUInt8(stream), MaxSections, "section count");
    VoxelModelFile file;
    file.Sections.reserve(static_cast<std::size_t>(count));
    for (int32_t s = 0; s < count; ++s) {
        VoxelSection section;
        for (int32_t& edge : section.Size) edge = CheckedCount(ReadUInt8(stream), MaxEdge, "section edge");
        // Edges of at most 64 keep this product within 262144, well inside int32_t.
        const auto voxels = static_cast<std::size_t>(section.Size[0] * section.Size[1] * section.Size[2]);
        // Colour and normal bytes alternate in the file, so they are read in one go and then
        // split: voxel 3 has its colour at byte 6 and its normal at byte 7.
        std::vector<uint8_t> pairs(voxels * 2);
        FillExactly(stream, pairs);
        section.Colours.resize(voxels);
        section.Normals.resize(voxels);
        for (std::size_t i = 0; i < voxels; ++i) {
            section.Colours[i] = pairs[2 * i];
            section.Normals[i] = pairs[2 * i + 1];
        }
        file.Sections.push_back(std::move(section));
    }
    return file;
}

void VoxelModelFile::Write(Stream& stream) const {
    VoxelModelFileDetail::WriteMagic(stream, "VXM1");
    stream.WriteByte(static_cast<uint8_t>(Sections.size()));
    for (const VoxelSection& section : Sections) {
        for (int32_t edge : section.Size) stream.WriteByte(static_cast<uint8_t>(edge));
        // Normals is indexed by the length of Colours, so the two must be equally long.
        for (std::size_t i = 0; i < section.Colours.size(); ++i) {
            stream.WriteByte(section.Colours[i]);
            stream.WriteByte(section.Normals[i]);
        }
    }
}

VoxelTransformsFile VoxelTransformsFile::Read(Stream& stream) {
    using namespace VoxelModelFileDetail;
    ExpectMagic(stream, "VXT1", "voxel transforms file");
    VoxelTransformsFile file;
    file.SectionCount = CheckedCount(ReadUInt8(stream), VoxelModelFile::MaxSections, "section count");
    file.FrameCount = CheckedCount(ReadUInt16(stream), VoxelModelFile::MaxFrames, "frame count");
    // At most 64 * 1024 = 65536 matrices of 64 bytes each, or 4 MiB.
    const auto total = static_cast<std::size_t>(file.SectionCount * file.FrameCount);
    // The matrices must be there before room is made for them.
    if (stream.CanSeek() && stream.Length() - stream.Position() < static_cast<int64_t>(total * 64))
        throw EndOfStreamError();
    // A stream that cannot seek skips the length test, and running short then shows only in the
    // reads below.
    file.Matrices.resize(total);
    for (std::array<float, 16>& matrix : file.Matrices)
        for (float& value : matrix) value = ReadFloat32(stream);
    return file;
}

void VoxelTransformsFile::Write(Stream& stream) const {
    VoxelModelFileDetail::WriteMagic(stream, "VXT1");
    stream.WriteByte(static_cast<uint8_t>(SectionCount));
    // The low byte goes first: 1024 is written as 0x00, 0x04.
    stream.WriteByte(static_cast<uint8_t>(FrameCount & 0xFF));
    stream.WriteByte(static_cast<uint8_t>((FrameCount >> 8) & 0xFF));
    for (const std::array<float, 16>& matrix : Matrices)
        for (float value : matrix) WriteFloat32(stream, value);
}

} // namespace Veltor::Tesk
