#pragma once

// A name an entity carries for the placement rules of other structures
// (what an adjacency requirement looks for): the configured name, or an own
// name given at run time in its place.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <string>

namespace Veltor::Common {

class NamedComponentConfig : public ComponentConfig {
public:
    std::string Name;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class NamedComponent : public Object {
public:
    explicit NamedComponent(const NamedComponentConfig* config) : config_(config) {}

    const std::string& ProvidedName() const noexcept { return useOwnName_ ? ownName_ : config_->Name; }
    void SetOwnName(std::string name) {
        ownName_ = std::move(name);
        useOwnName_ = true;
    }
    void ClearOwnName() noexcept { useOwnName_ = false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const NamedComponentConfig* config_;
    std::string ownName_;
    bool useOwnName_ = false;
};

} // namespace Veltor::Common
