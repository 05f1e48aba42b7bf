#pragma once

// A user-interface label whose text and colour functions give what it
// draws each time it is drawn. Rules find one by its widget id and set the
// functions.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>
#include <string>

namespace Veltor::Common {

class TextSourceLabel {
public:
    using TextSource = std::function<std::string()>;

    virtual ~TextSourceLabel() = default;
    using ColourSource = std::function<ArgbColor()>;

    virtual void SetTextSource(TextSource source) = 0;
    virtual void SetColourSource(ColourSource source) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TextSourceLabel>("TextSourceLabel");
        return info;
    }
};

} // namespace Veltor::Common
