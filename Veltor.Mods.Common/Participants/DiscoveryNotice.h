#pragma once

// A component of an entity that other participants are told about when
// they first see it. Its two names form the notice's key, so that one
// scan allows one notice per kind of discovery.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string_view>

namespace Veltor::Common {

class DiscoveryNotice {
public:
    virtual ~DiscoveryNotice() = default;
    virtual std::string_view NoticeName() const = 0;
    virtual std::string_view NoticeKind() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DiscoveryNotice>("DiscoveryNotice");
        return info;
    }

protected:
    DiscoveryNotice() = default;
    DiscoveryNotice(const DiscoveryNotice&) = default;
    DiscoveryNotice& operator=(const DiscoveryNotice&) = default;
};

} // namespace Veltor::Common
