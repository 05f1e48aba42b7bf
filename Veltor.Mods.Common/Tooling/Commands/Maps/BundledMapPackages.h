#pragma once

// The map packages of the content's map cache folders of one
// classification, opened in the cache's order and listed in full before the
// caller works on any (a command may change the folders). A name that opens
// no package is left out.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class ContentContext;
class ContentPackage;
} // namespace Veltor

namespace Veltor::Common {

struct BundledMapPackage {
    std::shared_ptr<ContentPackage> Package;
    // The name inside its map folder.
    std::string Name;
};

std::vector<BundledMapPackage> BundledMapPackages(ContentContext& content, int32_t classification);

} // namespace Veltor::Common
