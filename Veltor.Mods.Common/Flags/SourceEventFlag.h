#pragma once

// A lingering event flag driven by its own start and stop notices (a
// component of the entity reporting that one of its sources began or ended
// an activity): the flag is held from a start of an accepted source until
// the stop, then for LingerTicks more ticks, as LingeringEventFlag holds it.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Flags/LingeringEventFlag.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Veltor::Common {

// The notices: a source (by its configuration's instance name) started, and
// the activity stopped.
class SourceEventListener {
public:
    virtual ~SourceEventListener() = default;
    virtual void OnSourceEventStarted(SimEntity& entity, std::string_view sourceName) = 0;
    virtual void OnSourceEventStopped(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SourceEventListener>("SourceEventListener");
        return info;
    }
};

class SourceEventFlagConfig final : public ComponentConfig {
public:
    std::string FlagName;
    // Empty: any source.
    std::set<std::string> AcceptedSources;
    int32_t LingerTicks = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class SourceEventFlag final : public Object, public TickingComponent, public SourceEventListener {
public:
    explicit SourceEventFlag(const SourceEventFlagConfig& config);

    void OnSourceEventStarted(SimEntity& entity, std::string_view sourceName) override {
        flag_.OnStart(entity, sourceName);
    }
    void OnSourceEventStopped(SimEntity& entity) override { flag_.OnStop(entity); }
    void Tick(SimEntity& entity) override { flag_.Tick(entity); }

    const LingeringEventFlag& Flag() const noexcept { return flag_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // The same settings in the form the lingering flag reads.
    LingeringEventFlagConfig settings_;
    LingeringEventFlag flag_;
};

} // namespace Veltor::Common
