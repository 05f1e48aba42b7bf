#pragma once

// One drive of the platform's drive list, as the content installer's source
// search reads it. Each answer is asked of the platform when it is wanted:
// asking a drive without media for its file system can fail, so the search
// asks only what it needs.

#include <cstdint>
#include <string>

namespace Veltor::Common {

class SourceDrive {
public:
    // The platform's drive-kind numbers.
    static constexpr int32_t FixedKind = 3;
    static constexpr int32_t OpticalKind = 5;

    virtual ~SourceDrive() = default;

    virtual int32_t Kind() const = 0;
    // Whether the drive holds readable media.
    virtual bool IsReady() const = 0;
    virtual std::string FileSystemName() const = 0;
    // The full path of the drive's root directory.
    virtual std::string RootPath() const = 0;
};

} // namespace Veltor::Common
