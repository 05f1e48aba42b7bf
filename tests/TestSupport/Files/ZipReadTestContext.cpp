/*
 * Assembles the objects the zip reader needs, so that a test states just the limits or budget it
 * cares about. ZipReadContext moves the given zip limits into a policy whose other limit groups
 * keep their defaults, and the returned context takes over that policy.
 */
#include "TestSupport/Files/ZipReadTestContext.h"

#include "Veltor.Game/Content/Limits/ResourcePolicy.h"

namespace Veltor::Testing {

std::shared_ptr<const ZipReadLimits> RoomyZipLimits() {
    return std::make_shared<const ZipReadLimits>(255, 8, 100, 16 << 20, 16 << 20, 64 << 20, 100);
}

PackageReadContext ZipReadContext(std::shared_ptr<const ZipReadLimits> limits, int32_t maxDepth, int32_t entries,
                                  int64_t bytes, std::stop_token cancellation) {
    auto policy =
        std::make_shared<const ResourcePolicy>(std::move(limits), ImageDecodeLimits::Default(), LimitGroup3::Default(),
                                               LimitGroup4::Default(), LimitGroup5::Default());
    return PackageReadContext(std::move(cancellation), PackageReadGuard::AllowAll(), maxDepth, entries, bytes,
                              std::move(policy));
}

} // namespace Veltor::Testing
