#include "Veltor.Game/DataTree/StringPool.h"

namespace Veltor {

SharedText StringPool::Intern(std::string_view text) {
    auto it = texts_.find(text);
    if (it != texts_.end()) return *it;
    return *texts_.emplace(text).first;
}

} // namespace Veltor
