#pragma once

// The compact sibling of the platform constants: the open flags of a
// directory and of a regular file, and where st_mode lies in the native
// `struct stat`. Unlike the constants, the file flags here carry no
// non-blocking flag. The all-zero value stands for no layout.

#include <cstdint>

namespace Veltor::Yarv2 {

class NativeLayout {
public:
    constexpr NativeLayout() noexcept = default;
    constexpr NativeLayout(int32_t directoryOpenFlags, int32_t fileOpenFlags, int32_t modeOffset,
                           int32_t modeWidth) noexcept
        : directoryOpenFlags_(directoryOpenFlags), fileOpenFlags_(fileOpenFlags), modeOffset_(modeOffset),
          modeWidth_(modeWidth) {}

    constexpr int32_t DirectoryOpenFlags() const noexcept { return directoryOpenFlags_; }
    constexpr int32_t FileOpenFlags() const noexcept { return fileOpenFlags_; }
    constexpr int32_t ModeOffset() const noexcept { return modeOffset_; }
    // 2 or 4.
    constexpr int32_t ModeWidth() const noexcept { return modeWidth_; }

    constexpr bool operator==(const NativeLayout&) const noexcept = default;

private:
    int32_t directoryOpenFlags_ = 0;
    int32_t fileOpenFlags_ = 0;
    int32_t modeOffset_ = 0;
    int32_t modeWidth_ = 0;
};

} // namespace Veltor::Yarv2
