#pragma once

// A widget that shows a colour a function gives, highlighted while a test
// holds.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>

namespace Veltor::Common {

class ColourSwatch {
public:
    virtual ~ColourSwatch() = default;
    virtual void SetColourSource(std::function<ArgbColor()> source) = 0;
    virtual void SetHighlightTest(std::function<bool()> test) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ColourSwatch>("ColourSwatch");
        return info;
    }
};

} // namespace Veltor::Common
