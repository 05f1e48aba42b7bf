#pragma once

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>

namespace Veltor {

class BackgroundService;

// A host's service that starts a background service for each content
// context it is registered with, once the context's services are in place.
class BackgroundServiceFactory {
public:
    virtual ~BackgroundServiceFactory() = default;

    // The started service, which the context stops and disposes. Must not
    // return null.
    virtual std::shared_ptr<BackgroundService> Start() = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<BackgroundServiceFactory>("BackgroundServiceFactory");
        return info;
    }
};

} // namespace Veltor
