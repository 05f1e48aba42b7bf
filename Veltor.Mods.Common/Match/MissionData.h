#pragma once

// The map's mission data, a configuration of the world's entity: the
// briefing the lobby sends every joining player and the mission browser
// shows as the description, and the names of the mission's videos (content
// file names; empty for none): two the browser plays on request and the one
// played full screen before the mission starts. A map gives its own through
// its rules.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class MissionDataConfig;

class MissionData final : public Object {
public:
    explicit MissionData(const MissionDataConfig& config) : config_(&config) {}

    // The rules' configuration, which outlives the component.
    const MissionDataConfig& Config() const noexcept { return *config_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const MissionDataConfig* config_;
};

class MissionDataConfig final : public ComponentConfig {
public:
    std::string Briefing;
    std::string FirstVideo;
    std::string SecondVideo;
    std::string StartVideo;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
