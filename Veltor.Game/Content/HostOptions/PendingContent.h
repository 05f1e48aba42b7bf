#pragma once

#include "Veltor.Game/Content/StorageKey.h"

#include <memory>
#include <mutex>
#include <string>

namespace Veltor {

class ContentContextOptions;
class LaunchOptions;
class PreparedContent;

// The parts a host prepared for content to be opened later, handed over
// once: Take moves them into a PreparedContent, Dispose (or destruction)
// disposes the options instead. Fields change under the object's own lock;
// the options are disposed after it is released.
class PendingContent {
public:
    // ArgumentNullError for null launch options or options; ArgumentError
    // for an empty id or manifest name or a key that is not specified.
    PendingContent(std::shared_ptr<const LaunchOptions> launchOptions, std::string packageId, std::string manifestName,
                   StorageKey storageKey, std::shared_ptr<ContentContextOptions> options);
    ~PendingContent();
    PendingContent(const PendingContent&) = delete;
    PendingContent& operator=(const PendingContent&) = delete;

    // InvalidOperationError once taken or disposed.
    std::unique_ptr<PreparedContent> Take();
    // Disposes the options unless they were taken; later calls do nothing.
    void Dispose();

private:
    std::mutex lock_;
    std::shared_ptr<const LaunchOptions> launchOptions_;
    std::string packageId_;
    std::string manifestName_;
    StorageKey storageKey_;
    std::shared_ptr<ContentContextOptions> options_;
    bool finished_ = false;
};

} // namespace Veltor
