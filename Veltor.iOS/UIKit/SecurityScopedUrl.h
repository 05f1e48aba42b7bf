#pragma once

// A file URL handed out by the document picker, with the platform's
// security-scoped access: whether access is granted is set by whoever
// made the URL (the picker's configuration or a test); starts and stops
// are counted. A stop may be made to fail, to show what a release error
// does.

#include <memory>
#include <string>

namespace Veltor::iOS {

class SecurityScopedUrl {
public:
    SecurityScopedUrl(std::string path, bool accessGranted) : path_(std::move(path)), granted_(accessGranted) {}

    const std::string& Path() const noexcept { return path_; }
    // YES when access was granted.
    bool StartAccessingSecurityScopedResource() {
        ++starts_;
        return granted_;
    }
    // IoError when set to fail.
    void StopAccessingSecurityScopedResource();

    int StartCount() const noexcept { return starts_; }
    int StopCount() const noexcept { return stops_; }
    bool FailOnStop = false;

private:
    std::string path_;
    bool granted_;
    int starts_ = 0;
    int stops_ = 0;
};

} // namespace Veltor::iOS
