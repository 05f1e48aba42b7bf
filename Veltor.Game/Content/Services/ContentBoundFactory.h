#pragma once

#include "Veltor.Game/Support/Disposable.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>

namespace Veltor {

class ContentContext;

// A host's service that makes one object for each content context it is
// registered with; the context keeps the object and disposes it when its
// background work stops.
class ContentBoundFactory {
public:
    virtual ~ContentBoundFactory() = default;

    // Must not return null.
    virtual std::unique_ptr<Disposable> Create(ContentContext& context) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ContentBoundFactory>("ContentBoundFactory");
        return info;
    }
};

} // namespace Veltor
