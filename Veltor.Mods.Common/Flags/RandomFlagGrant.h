#pragma once

// Gives a new entity one state flag named at random from FlagNames, for the
// entity's whole life; other components switch on it. The draw comes from
// the world's shared generator, so every participant grants the same name;
// an empty list draws nothing.
//
//     RandomFlagGrant:
//         FlagNames: striped, spotted

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class RandomFlagGrantConfig final : public ComponentConfig {
public:
    // Missing from the rules reads as empty.
    std::vector<std::string> FlagNames;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class RandomFlagGrant final : public Object, public CreatedListener {
public:
    explicit RandomFlagGrant(const RandomFlagGrantConfig& config) : config_(&config) {}

    const RandomFlagGrantConfig& Config() const noexcept { return *config_; }
    void Created(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const RandomFlagGrantConfig* config_;
};

} // namespace Veltor::Common
