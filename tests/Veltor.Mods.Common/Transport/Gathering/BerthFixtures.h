/*
 * Builds visitors and hosts for the berth tests out of real switches and hosts plus a scripted
 * client. The factories at the end give an entity either a switch with its client or a host; a
 * test then sets the client's public fields, drives the world and reads back the counters and
 * lists. Client and host still consult their base classes, so the records reflect the real berth
 * logic. The kind "Dock" stands on both sides by default, which is why a client and a host made
 * here match without further setup.
 */
#pragma once

// Small parts for the berth tests: a client whose answers the test sets
// and that records what it was asked and told, a host that records the
// switches it releases, and the configurations they need.

#include "Veltor.Mods.Common/Transport/Gathering/BerthClientBase.h"
#include "Veltor.Mods.Common/Transport/Gathering/BerthHost.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerInterfaces.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerSwitch.h"

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <memory>
#include <vector>

namespace Veltor::Common::Testing {

// Gives the client a configuration type to hang on. Create yields null because the tests construct
// their clients directly.
class TestClientConfig final : public ConditionalComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TestClientConfig>("BerthTestClientConfig").Base<ConditionalComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// One instance serves the clients; it is built on first use and lives until the program ends, so
// its address stays valid.
inline const TestClientConfig& SharedClientConfig() {
    static const TestClientConfig config;
    return config;
}

class TestClient final : public ConditionalComponentOf<TestClientConfig, BerthClientBase>,
                         public HandlerApproachListener {
public:
    TestClient() : ConditionalComponentOf(&SharedClientConfig()) {}

    BerthKindSet ClientKinds() const override { return kinds; }
    // The flag is ignored, so the answer rests on the kinds alone.
    bool CanUseKinds(BerthKindSet hostKinds, bool) const override { return IsKindAccepted(hostKinds); }
    bool CanBerthAt(const SimEntity& hostEntity, const BerthHost& host, bool forced, bool queued) const override {
        // Logged before the answer is worked out, so a refused question leaves its frame number
        // too.
        asked.push_back(Entity()->World().FrameNumber());
        return accept && BerthClientBase::CanBerthAt(hostEntity, host, forced, queued);
    }
    void OnBerthStarted(SimEntity&, SimEntity&, BerthHost&) override { ++started; }
    // Counts the question first. With staysFor 0 the first ask lets the visitor go; with 3, asks 1
    // to 3 are refused and the 4th succeeds, leaving waited at 4.
    bool AllowsLeave(SimEntity&, SimEntity&, BerthHost&) override { return ++waited > staysFor; }
    void OnBerthEnded(SimEntity&, SimEntity&, BerthHost&) override { ++ended; }
    void OnApproaching(SimEntity&, SimEntity&, BerthHost&) override { ++approaching; }
    void OnApproachCancelled(SimEntity&) override { ++cancelled; }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TestClient>("BerthTestClient")
                                          .Base<BerthClientBase>()
                                          .Interface<HandlerApproachListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    BerthKindSet kinds{"Dock"};
    bool accept = true;
    int32_t staysFor = 0;
    mutable std::vector<int32_t> asked;
    int32_t started = 0, waited = 0, ended = 0, approaching = 0, cancelled = 0;
};

// Records the switches it releases and those that leave it.
class RecordingHost : public BerthHost {
public:
    explicit RecordingHost(const BerthHostConfig* config) : BerthHost(config) {}
    void OnLeave(HandlerSwitch& handlerSwitch) override {
        left.push_back(&handlerSwitch);
        BerthHost::OnLeave(handlerSwitch);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<RecordingHost>("BerthTestHost").Base<BerthHost>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Plain addresses for comparison; the lists own nothing.
    std::vector<HandlerSwitch*> left;
    std::vector<HandlerSwitch*> released;

protected:
    void UnreserveStep(HandlerSwitch& handlerSwitch) override {
        // Hooking the step for a single switch makes a release of several visitors show up one by
        // one, in order.
        released.push_back(&handlerSwitch);
        BerthHost::UnreserveStep(handlerSwitch);
    }
};

inline BerthHostConfig DockConfig(int32_t capacity = 3) {
    BerthHostConfig config;
    config.HostKinds = BerthKindSet{"Dock"};
    // A capacity of 0 gives a host that refuses from the start.
    config.Capacity = capacity;
    return config;
}

// A visitor's parts: the switch, then one client.
inline std::vector<std::unique_ptr<Object>> VisitorParts(const HandlerSwitchConfig& config) {
    std::vector<std::unique_ptr<Object>> parts;
    // The switch receives the address of config, so pass a named configuration and not a
    // temporary.
    parts.push_back(std::make_unique<HandlerSwitch>(&config));
    parts.push_back(std::make_unique<TestClient>());
    return parts;
}

inline std::vector<std::unique_ptr<Object>> HostParts(const BerthHostConfig& config) {
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<RecordingHost>(&config));
    return parts;
}

} // namespace Veltor::Common::Testing
