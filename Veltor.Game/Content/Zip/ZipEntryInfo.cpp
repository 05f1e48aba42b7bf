/*
 * Builds changed copies of a zip entry record, copies its fields out, hashes it and prints it.
 * Nothing here alters the object it is called on: each With method works on a full copy, so a
 * reference held elsewhere keeps its values. Hash covers the same five fields that the defaulted
 * equality compares, so equal records hash alike.
 */
#include "Veltor.Game/Content/Zip/ZipEntryInfo.h"

#include "Veltor.Game/Support/Values/RecordHash.h"

#include <fmt/format.h>

namespace Veltor {

// The name is taken by value and moved into the copy, so a caller that passes a temporary pays for
// no second string copy.
ZipEntryInfo ZipEntryInfo::WithName(std::string name) const {
    ZipEntryInfo copy = *this;
    copy.name_ = std::move(name);
    return copy;
}

ZipEntryInfo ZipEntryInfo::WithDataOffset(int64_t dataOffset) const {
    ZipEntryInfo copy = *this;
    copy.dataOffset_ = dataOffset;
    return copy;
}

ZipEntryInfo ZipEntryInfo::WithCompressedSize(int64_t compressedSize) const {
    ZipEntryInfo copy = *this;
    copy.compressedSize_ = compressedSize;
    return copy;
}

ZipEntryInfo ZipEntryInfo::WithUncompressedSize(int64_t uncompressedSize) const {
    ZipEntryInfo copy = *this;
    copy.uncompressedSize_ = uncompressedSize;
    return copy;
}

ZipEntryInfo ZipEntryInfo::WithCompressionMethod(uint16_t compressionMethod) const {
    ZipEntryInfo copy = *this;
    copy.compressionMethod_ = compressionMethod;
    return copy;
}

void ZipEntryInfo::Deconstruct(std::string& name, int64_t& dataOffset, int64_t& compressedSize,
                               int64_t& uncompressedSize, uint16_t& compressionMethod) const {
    name = name_;
    dataOffset = dataOffset_;
    compressedSize = compressedSize_;
    uncompressedSize = uncompressedSize_;
    compressionMethod = compressionMethod_;
}

int32_t ZipEntryInfo::Hash() const noexcept {
    // The type's own hash is the seed, and each step feeds the result so far into the next. A
    // field added to the class belongs here as well as in ToString and Deconstruct.
    int32_t h = RecordTypeHash<ZipEntryInfo>();
    h = RecordHashStep(h, RecordFieldHash(name_));
    h = RecordHashStep(h, RecordFieldHash(dataOffset_));
    h = RecordHashStep(h, RecordFieldHash(compressedSize_));
    h = RecordHashStep(h, RecordFieldHash(uncompressedSize_));
    // The unsigned 16-bit method widens without loss: 65535 stays 65535 as an int32_t.
    return RecordHashStep(h, static_cast<int32_t>(compressionMethod_));
}

std::string ZipEntryInfo::ToString() const {
    return fmt::format("ZipEntryInfo {{ Name = {}, DataOffset = {}, CompressedSize = {}, UncompressedSize = {}, "
                       "CompressionMethod = {} }}",
                       name_, dataOffset_, compressedSize_, uncompressedSize_, compressionMethod_);
}

} // namespace Veltor
