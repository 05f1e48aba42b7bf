#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class ContentPackage;

// The installed content sets as the content file system sees them when a
// mount names one by id ("$id"): the package each set was read from.
class InstalledPackageCatalog {
public:
    virtual ~InstalledPackageCatalog() = default;

    // The package of the installed set with this id, or null when none is.
    virtual std::shared_ptr<ContentPackage> FindPackage(std::string_view id) const = 0;
    // Every installed id, in catalogue order.
    virtual std::vector<std::string> InstalledIds() const = 0;
};

} // namespace Veltor
