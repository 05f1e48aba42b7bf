#pragma once

#include "Veltor.Game/Content/Services/TypedService.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <memory>
#include <vector>

namespace Veltor {

using TypedServiceList = std::shared_ptr<const std::vector<TypedService>>;

// The services loaded content looks up by type: a ContentServiceSet of its
// own, or a ContentServiceLease on a set that several contexts share.
class ContentServiceView {
public:
    virtual ~ContentServiceView() = default;

    // Every entry in registration order; an empty list once disposed.
    virtual TypedServiceList Items() const = 0;

    // The instance of the first entry registered under `type`; false (and a
    // null instance) when there is none or the view is disposed.
    virtual bool TryGet(const TypeInfo& type, std::shared_ptr<Object>& instance) const = 0;

    // The same under T's type description, as a T. InvalidCastError when
    // the registered instance is not a T.
    template <class T>
    bool TryGet(std::shared_ptr<T>& instance) const {
        instance.reset();
        std::shared_ptr<Object> found;
        if (!TryGet(T::StaticType(), found)) return false;
        T* cast = TypeCast<T>(found.get());
        if (cast == nullptr)
            throw InvalidCastError(
                fmt::format("The service {} is not a {}.", found->Type().Name(), T::StaticType().Name()));
        instance = std::shared_ptr<T>(std::move(found), cast);
        return true;
    }

    virtual void Dispose() = 0;

    // The shared empty list.
    static const TypedServiceList& EmptyItems();

protected:
    ContentServiceView() = default;
    ContentServiceView(const ContentServiceView&) = default;
    ContentServiceView& operator=(const ContentServiceView&) = default;
};

} // namespace Veltor
