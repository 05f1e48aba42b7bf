#pragma once

// A user-interface label whose text a function gives each time it is
// drawn. Rules find one by its widget id and set the function.

#include "Veltor.Game/Support/TypeInfo.h"

#include <functional>
#include <string>

namespace Veltor::Common {

class TextSourceLabel {
public:
    using TextSource = std::function<std::string()>;

    virtual ~TextSourceLabel() = default;
    virtual void SetTextSource(TextSource source) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TextSourceLabel>("TextSourceLabel");
        return info;
    }
};

} // namespace Veltor::Common
