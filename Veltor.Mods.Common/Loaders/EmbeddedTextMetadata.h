#pragma once

// The text entries a PNG sprite sheet carries, as its loader found them.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor::Common {

class EmbeddedTextMetadata final : public Object {
public:
    explicit EmbeddedTextMetadata(OrderedMap<std::string, std::string> text) : Text(std::move(text)) {}
    const OrderedMap<std::string, std::string> Text;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<EmbeddedTextMetadata>("EmbeddedTextMetadata");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
