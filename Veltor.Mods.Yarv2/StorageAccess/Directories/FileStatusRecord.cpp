#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusRecord.h"

namespace Veltor::Yarv2 {

namespace {

// The file type bits of a mode and the two types the file layer tells
// apart, as every supported platform numbers them.
constexpr uint32_t FileTypeMask = 0xF000;
constexpr uint32_t RegularFileType = 0x8000;
constexpr uint32_t DirectoryType = 0x4000;

} // namespace

bool FileStatusRecord::IsRegularFile() const noexcept { return (mode_ & FileTypeMask) == RegularFileType; }

bool FileStatusRecord::IsDirectory() const noexcept { return (mode_ & FileTypeMask) == DirectoryType; }

bool FileStatusRecord::SameFile(const FileStatusRecord& other) const noexcept {
    return device_ == other.device_ && inode_ == other.inode_ && (mode_ & FileTypeMask) == (other.mode_ & FileTypeMask);
}

bool FileStatusRecord::Equals(const FileStatusRecord& other) const noexcept {
    return SameFile(other) && size_ == other.size_ && modifiedSeconds_ == other.modifiedSeconds_ &&
           modifiedNanoseconds_ == other.modifiedNanoseconds_ && changedSeconds_ == other.changedSeconds_ &&
           changedNanoseconds_ == other.changedNanoseconds_;
}

} // namespace Veltor::Yarv2
