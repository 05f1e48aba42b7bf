#pragma once

#include "Veltor.Game/Support/Types/Object.h"

#include <functional>
#include <memory>

namespace Veltor {

// Lets a host replace the file-system loader of content it opens: called
// with the loader the content built, it returns the one to use.
using ContentLoaderFilter = std::function<std::shared_ptr<Object>(std::shared_ptr<Object>)>;

// The filter that keeps the loader as it is (one shared callback).
const ContentLoaderFilter& IdentityLoaderFilter();

} // namespace Veltor
