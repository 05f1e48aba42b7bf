#pragma once

// What the file layer keeps of one `fstat` answer: the file's identity
// (device, inode, type), its link count and permission bits, and what
// changes when its content or status changes (size, modification and
// status-change times). The zero value stands for no status.

#include <cstdint>

namespace Veltor::Yarv2 {

class FileStatusRecord {
public:
    constexpr FileStatusRecord() noexcept = default;
    constexpr FileStatusRecord(uint64_t device, uint64_t inode, uint32_t mode, uint64_t linkCount, int64_t size,
                               int64_t modifiedSeconds, int64_t modifiedNanoseconds, int64_t changedSeconds,
                               int64_t changedNanoseconds) noexcept
        : device_(device), inode_(inode), mode_(mode), linkCount_(linkCount), size_(size),
          modifiedSeconds_(modifiedSeconds), modifiedNanoseconds_(modifiedNanoseconds), changedSeconds_(changedSeconds),
          changedNanoseconds_(changedNanoseconds) {}

    constexpr uint64_t Device() const noexcept { return device_; }
    constexpr uint64_t Inode() const noexcept { return inode_; }
    // The whole st_mode: the file type in bits 15..12, permissions below.
    constexpr uint32_t Mode() const noexcept { return mode_; }
    constexpr uint64_t LinkCount() const noexcept { return linkCount_; }
    constexpr int64_t Size() const noexcept { return size_; }
    constexpr int64_t ModifiedSeconds() const noexcept { return modifiedSeconds_; }
    constexpr int64_t ModifiedNanoseconds() const noexcept { return modifiedNanoseconds_; }
    constexpr int64_t ChangedSeconds() const noexcept { return changedSeconds_; }
    constexpr int64_t ChangedNanoseconds() const noexcept { return changedNanoseconds_; }

    bool IsRegularFile() const noexcept;
    bool IsDirectory() const noexcept;
    // The same file: device, inode and file type; what the directory walks
    // compare to see that a step still leads where it led.
    bool SameFile(const FileStatusRecord& other) const noexcept;
    // The same file, unchanged: SameFile, and the same size and times. The
    // link count and the permission bits may differ.
    bool Equals(const FileStatusRecord& other) const noexcept;

    // Every field alike.
    constexpr bool operator==(const FileStatusRecord&) const noexcept = default;

private:
    uint64_t device_ = 0;
    uint64_t inode_ = 0;
    uint32_t mode_ = 0;
    uint64_t linkCount_ = 0;
    int64_t size_ = 0;
    int64_t modifiedSeconds_ = 0;
    int64_t modifiedNanoseconds_ = 0;
    int64_t changedSeconds_ = 0;
    int64_t changedNanoseconds_ = 0;
};

} // namespace Veltor::Yarv2
