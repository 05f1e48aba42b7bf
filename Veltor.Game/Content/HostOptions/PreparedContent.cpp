/*
 * Takes over the launch data handed in and disposes the context options once, either when
 * ReleaseOptions is called or when the destructor finds them still held.
 */
#include "Veltor.Game/Content/HostOptions/PreparedContent.h"

#include "Veltor.Game/Content/HostOptions/ContentContextOptions.h"
#include "Veltor.Game/Support/DestructorGuard.h"

#include <utility>

namespace Veltor {

PreparedContent::PreparedContent(std::shared_ptr<ContentContextOptions> options,
                                 std::shared_ptr<const LaunchOptions> launchOptions, std::string packageId,
                                 std::string manifestName, StorageKey storageKey)
    : options_(std::move(options)), launchOptions_(std::move(launchOptions)), packageId_(std::move(packageId)),
      manifestName_(std::move(manifestName)), storageKey_(std::move(storageKey)) {}

PreparedContent::~PreparedContent() {
    if (options_.load() != nullptr) RunInDestructor("prepared content options", [this] { ReleaseOptions(*this); });
}

void PreparedContent::ReleaseOptions(PreparedContent& prepared) {
    // The exchange gives the pointer to one caller only: of two competing releases the second gets
    // null, so Dispose runs once. The local copy keeps the options alive during that call.
    std::shared_ptr<ContentContextOptions> options = prepared.options_.exchange(nullptr);
    if (options != nullptr) options->Dispose();
}

} // namespace Veltor
