#pragma once

// One file of a zip archive as its central directory describes it: the
// stored name, where the entry's data begins (after its local header), the
// two sizes and the compression method. An immutable record: a modified copy
// is made with the With...() members. Equality compares the fields in order
// (the name exactly, byte for byte); the hash is a record hash, valid within
// one process only.

#include "Veltor.Game/Support/Values/MemberHash.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Veltor {

class ZipEntryInfo final {
public:
    ZipEntryInfo() = default;
    ZipEntryInfo(std::string name, int64_t dataOffset, int64_t compressedSize, int64_t uncompressedSize,
                 uint16_t compressionMethod)
        : name_(std::move(name)), dataOffset_(dataOffset), compressedSize_(compressedSize),
          uncompressedSize_(uncompressedSize), compressionMethod_(compressionMethod) {}

    const std::string& Name() const noexcept { return name_; }
    int64_t DataOffset() const noexcept { return dataOffset_; }
    int64_t CompressedSize() const noexcept { return compressedSize_; }
    int64_t UncompressedSize() const noexcept { return uncompressedSize_; }
    uint16_t CompressionMethod() const noexcept { return compressionMethod_; }

    ZipEntryInfo WithName(std::string name) const;
    ZipEntryInfo WithDataOffset(int64_t dataOffset) const;
    ZipEntryInfo WithCompressedSize(int64_t compressedSize) const;
    ZipEntryInfo WithUncompressedSize(int64_t uncompressedSize) const;
    ZipEntryInfo WithCompressionMethod(uint16_t compressionMethod) const;

    void Deconstruct(std::string& name, int64_t& dataOffset, int64_t& compressedSize, int64_t& uncompressedSize,
                     uint16_t& compressionMethod) const;

    bool operator==(const ZipEntryInfo& other) const noexcept = default;
    int32_t Hash() const noexcept;
    // "ZipEntryInfo { Name = a/x, DataOffset = 30, ... }"
    std::string ToString() const;

private:
    std::string name_;
    int64_t dataOffset_ = 0;
    int64_t compressedSize_ = 0;
    int64_t uncompressedSize_ = 0;
    uint16_t compressionMethod_ = 0;
};

} // namespace Veltor

template <>
struct std::hash<Veltor::ZipEntryInfo> : Veltor::MemberHash<Veltor::ZipEntryInfo> {};
