/*
 * Pairs fixed texts from the configuration with a shared object and a flag that change while the
 * latch lives.
 */
#pragma once

// See ObjectLatchConfig.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/WorldServices/ObjectLatchConfig.h"

#include <memory>

namespace Veltor::Common {

class ObjectLatch final : public Object {
public:
    explicit ObjectLatch(const ObjectLatchConfig* config);

    const std::string& Name() const noexcept { return config_->Name; }
    const std::string& Value() const noexcept { return config_->Value; }
    const std::shared_ptr<Object>& Held() const noexcept { return held_; }
    bool IsSet() const noexcept { return isSet_; }
    // Changes the flag alone: false leaves the held object in place, and true does not supply one,
    // so Held() may be null while IsSet() is true.
    void SetIsSet(bool value) noexcept { isSet_ = value; }
    // Holds the object (none is allowed) and marks the latch set.
    void Set(std::shared_ptr<Object> object);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ObjectLatchConfig* config_;
    // Shared ownership: the object lives at least as long as the latch holds it.
    std::shared_ptr<Object> held_;
    bool isSet_ = false;
};

} // namespace Veltor::Common
