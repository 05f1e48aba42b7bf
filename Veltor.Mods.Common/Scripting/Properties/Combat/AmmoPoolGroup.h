#pragma once

// An entity's ammunition pools by name, for scripts: the rounds left, the
// capacity, and rounds given or taken.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class AmmoPool;

class AmmoPoolGroup final : public EntityScriptProperties {
public:
    AmmoPoolGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<AmmoPoolGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Each is a ScriptError naming the pool and the entity when no pool of
    // the entity has exactly that name.
    int32_t AmmoCount(const std::string& pool) const;
    int32_t AmmoMaximum(const std::string& pool) const;
    // Gives the amount when it is 1 or more, else takes -amount; the pool's
    // answer (false when it is full, or empty).
    bool AdjustAmmo(const std::string& pool, int32_t amount);

private:
    AmmoPool& PoolNamed(const std::string& name) const;

    std::vector<AmmoPool*> pools_;
};

} // namespace Veltor::Common
