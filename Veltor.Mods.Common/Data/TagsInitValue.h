#pragma once

// The script tags a new entity starts with (see EntityTagsComponent).

#include "Veltor.Game/Entities/ValueInit.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class TagsInitValue final : public ValueInit<std::vector<std::string>> {
public:
    using ValueInit<std::vector<std::string>>::ValueInit;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    TagsInitValue() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
