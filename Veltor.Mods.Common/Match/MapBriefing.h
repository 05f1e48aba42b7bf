#pragma once

// The map's briefing, a configuration of the world's entity: the text the
// lobby sends every joining player. A map gives its own through its rules.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class MapBriefingConfig;

class MapBriefing final : public Object {
public:
    explicit MapBriefing(const MapBriefingConfig& config) : config_(&config) {}

    // The rules' configuration, which outlives the component.
    const MapBriefingConfig& Config() const noexcept { return *config_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const MapBriefingConfig* config_;
};

class MapBriefingConfig final : public ComponentConfig {
public:
    std::string Briefing;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
