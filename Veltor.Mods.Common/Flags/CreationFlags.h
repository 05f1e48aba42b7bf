#pragma once

// Flags an entity gets for good when it is created, from a fact fixed by
// then: InitValueFlag when its creation value (an IntValueHolderA of the
// entity's init values, 0 without one) equals RequiredValue;
// MapTerrainSetFlag when the map's terrain set is one of TerrainSets.
// Neither keeps its token: the flag stays for the entity's life.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace Veltor::Common {

class InitValueFlagConfig final : public ComponentConfig {
public:
    std::string FlagName;
    int32_t RequiredValue = 1;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class InitValueFlag final : public Object, public CreatedListener {
public:
    InitValueFlag(const InitValueFlagConfig& config, int32_t initValue) : config_(config), initValue_(initValue) {}

    void Created(SimEntity& entity) override;
    int32_t InitValue() const noexcept { return initValue_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const InitValueFlagConfig& config_;
    int32_t initValue_;
};

class MapTerrainSetFlagConfig final : public ComponentConfig {
public:
    std::string FlagName;
    std::set<std::string> TerrainSets;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class MapTerrainSetFlag final : public Object, public CreatedListener {
public:
    explicit MapTerrainSetFlag(const MapTerrainSetFlagConfig& config) : config_(config) {}

    // Nothing in a world without a map.
    void Created(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const MapTerrainSetFlagConfig& config_;
};

} // namespace Veltor::Common
