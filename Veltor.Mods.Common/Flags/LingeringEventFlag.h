#pragma once

// Holds one state flag between a start and a stop that another component of
// the entity reports, and for LingerTicks ticks after the stop (a negative
// value keeps it for good). A start while the flag lingers takes the same
// token back. Sources are told apart by the instance name of their
// configuration; an empty AcceptedSources accepts any source.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Veltor::Common {

class LingeringEventFlagConfig final : public ComponentConfig {
public:
    std::string FlagName;
    std::set<std::string> AcceptedSources;
    int32_t LingerTicks = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class LingeringEventFlag final : public Object, public TickingComponent {
public:
    explicit LingeringEventFlag(const LingeringEventFlagConfig& config) : config_(config) {}

    int32_t Token() const noexcept { return token_; }
    int32_t LingeringToken() const noexcept { return lingeringToken_; }
    int32_t LingerCountdown() const noexcept { return countdown_; }
    void SetLingerCountdown(int32_t value) noexcept { countdown_ = value; }

    void OnStart(SimEntity& entity, std::string_view sourceName);
    void OnStop(SimEntity& entity);
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const LingeringEventFlagConfig& config_;
    int32_t token_ = NoFlagToken;
    int32_t lingeringToken_ = NoFlagToken;
    int32_t countdown_ = 0;
};

} // namespace Veltor::Common
