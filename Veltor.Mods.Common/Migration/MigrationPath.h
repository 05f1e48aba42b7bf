#pragma once

// A named group of migration rules, in the order they apply. A path may
// chain to the next one by that one's name, so that asking for an older
// name with chaining gives every rule from there up to the current form.
// A name may be absent.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

class MigrationRule;

struct MigrationPath {
    std::optional<std::string> SourceTag;
    std::optional<std::string> ChainedTag;
    std::vector<std::shared_ptr<MigrationRule>> Rules;
};

} // namespace Veltor::Common
