/*
 * Builds the pass-through filter on the first call, thread-safely, and returns that same object
 * afterwards.
 */
#include "Veltor.Game/Content/HostOptions/ContentLoaderFilter.h"

namespace Veltor {

const ContentLoaderFilter& IdentityLoaderFilter() {
    static const ContentLoaderFilter identity = [](std::shared_ptr<Object> loader) { return loader; };
    return identity;
}

} // namespace Veltor
