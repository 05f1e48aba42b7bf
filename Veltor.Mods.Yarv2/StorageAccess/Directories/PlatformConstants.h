#pragma once

// The open flags and the native `struct stat` layout of one platform: the
// flags the file layer opens directories and files with, and where each
// status field it compares lies and how wide it is. Every descriptor-based
// operation is handed one of these and never spells a flag or an offset
// itself. The all-zero value stands for no constants.

#include <cstdint>

namespace Veltor::Yarv2 {

class PlatformConstants {
public:
    constexpr PlatformConstants() noexcept = default;
    constexpr PlatformConstants(int32_t directoryOpenFlags, int32_t fileOpenFlags, int32_t deviceOffset,
                                int32_t deviceWidth, int32_t inodeOffset, int32_t inodeWidth, int32_t modeOffset,
                                int32_t modeWidth, int32_t linkCountOffset, int32_t linkCountWidth, int32_t sizeOffset,
                                int32_t modifiedSecondsOffset, int32_t modifiedNanosecondsOffset,
                                int32_t changedSecondsOffset, int32_t changedNanosecondsOffset) noexcept
        : directoryOpenFlags_(directoryOpenFlags), fileOpenFlags_(fileOpenFlags), deviceOffset_(deviceOffset),
          deviceWidth_(deviceWidth), inodeOffset_(inodeOffset), inodeWidth_(inodeWidth), modeOffset_(modeOffset),
          modeWidth_(modeWidth), linkCountOffset_(linkCountOffset), linkCountWidth_(linkCountWidth),
          sizeOffset_(sizeOffset), modifiedSecondsOffset_(modifiedSecondsOffset),
          modifiedNanosecondsOffset_(modifiedNanosecondsOffset), changedSecondsOffset_(changedSecondsOffset),
          changedNanosecondsOffset_(changedNanosecondsOffset) {}

    // Read-only, directories only, never through a final link, not inherited.
    constexpr int32_t DirectoryOpenFlags() const noexcept { return directoryOpenFlags_; }
    // Read-only, never through a final link, not inherited, and non-blocking
    // so that a FIFO or a device under a file's name cannot stall the open.
    constexpr int32_t FileOpenFlags() const noexcept { return fileOpenFlags_; }
    constexpr int32_t DeviceOffset() const noexcept { return deviceOffset_; }
    constexpr int32_t DeviceWidth() const noexcept { return deviceWidth_; }
    constexpr int32_t InodeOffset() const noexcept { return inodeOffset_; }
    constexpr int32_t InodeWidth() const noexcept { return inodeWidth_; }
    constexpr int32_t ModeOffset() const noexcept { return modeOffset_; }
    constexpr int32_t ModeWidth() const noexcept { return modeWidth_; }
    constexpr int32_t LinkCountOffset() const noexcept { return linkCountOffset_; }
    constexpr int32_t LinkCountWidth() const noexcept { return linkCountWidth_; }
    // The size and the four time fields are 8 bytes wide everywhere.
    constexpr int32_t SizeOffset() const noexcept { return sizeOffset_; }
    constexpr int32_t ModifiedSecondsOffset() const noexcept { return modifiedSecondsOffset_; }
    constexpr int32_t ModifiedNanosecondsOffset() const noexcept { return modifiedNanosecondsOffset_; }
    constexpr int32_t ChangedSecondsOffset() const noexcept { return changedSecondsOffset_; }
    constexpr int32_t ChangedNanosecondsOffset() const noexcept { return changedNanosecondsOffset_; }

    constexpr bool operator==(const PlatformConstants&) const noexcept = default;

private:
    int32_t directoryOpenFlags_ = 0;
    int32_t fileOpenFlags_ = 0;
    int32_t deviceOffset_ = 0;
    int32_t deviceWidth_ = 0;
    int32_t inodeOffset_ = 0;
    int32_t inodeWidth_ = 0;
    int32_t modeOffset_ = 0;
    int32_t modeWidth_ = 0;
    int32_t linkCountOffset_ = 0;
    int32_t linkCountWidth_ = 0;
    int32_t sizeOffset_ = 0;
    int32_t modifiedSecondsOffset_ = 0;
    int32_t modifiedNanosecondsOffset_ = 0;
    int32_t changedSecondsOffset_ = 0;
    int32_t changedNanosecondsOffset_ = 0;
};

} // namespace Veltor::Yarv2
