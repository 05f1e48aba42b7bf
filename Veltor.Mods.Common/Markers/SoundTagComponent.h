#pragma once

// A set of names with sounds: the rules that read the names decide what
// they mean; the component plays one of its sounds where its entity is.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class SoundTagComponentConfig final : public ComponentConfig {
public:
    std::set<std::string> Names;
    std::vector<std::string> Sounds;
    int32_t Count = 4;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class SoundTagComponent final : public Object {
public:
    explicit SoundTagComponent(const SoundTagComponentConfig& config) : config_(config) {}

    const SoundTagComponentConfig& Config() const noexcept { return config_; }
    // One of the sounds at the entity's centre; nothing without sounds.
    void PlaySoundAt(SimEntity& entity) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SoundTagComponentConfig& config_;
};

} // namespace Veltor::Common
