#pragma once

// A parent that launches its loaded children at what it attacks (see
// OffsetLaunchingSpawner).

#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildSpawnerConfig.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class OffsetLaunchingSpawnerConfig : public OffsetChildSpawnerConfig {
public:
    static constexpr std::string_view DefaultLaunchArmament = "launcher";

    // The armament that stands for the launch in the rules; the launch itself
    // follows Armaments.
    std::string LaunchArmament{DefaultLaunchArmament};
    // Held by the parent for a short time after each launch; empty: none.
    std::string LaunchingFlag;
    // Held by the parent once per loaded child; empty: none.
    std::string LoadedFlag;
    // Child type -> a flag held once per loaded child of that type.
    OrderedMap<std::string, std::string> LoadedFlagsByKey;
    int32_t LaunchingFlagTicks = 15;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
