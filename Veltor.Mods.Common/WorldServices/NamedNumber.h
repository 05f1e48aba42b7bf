/*
 * A read-only view of a configuration: it holds no name or number of its own, only a pointer to
 * where they are.
 */
#pragma once

// See NamedNumberConfig.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/WorldServices/NamedNumberConfig.h"

namespace Veltor::Common {

class NamedNumber final : public Object {
public:
    explicit NamedNumber(const NamedNumberConfig* config);

    const std::string& Name() const noexcept { return config_->Name; }
    int32_t Number() const noexcept { return config_->Number; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Not owned, and never null once the constructor has returned.
    const NamedNumberConfig* config_;
};

} // namespace Veltor::Common
