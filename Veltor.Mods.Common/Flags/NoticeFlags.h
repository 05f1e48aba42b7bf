#pragma once

// Flags that follow notices of the entity's other components:
// NotificationPairFlag holds its flag from an opening notice to the closing
// one (a door opened and closed, a cargo bay loading); ExternalGrantRelay
// passes each of two notices on as a grant of its flag through the
// entity's own flag granters, from the notice's source.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class NotificationPairListener {
public:
    virtual ~NotificationPairListener() = default;
    virtual void OnPairOpened(SimEntity& entity) = 0;
    virtual void OnPairClosed(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<NotificationPairListener>("NotificationPairListener");
        return info;
    }
};

class NotificationPairFlagConfig final : public ComponentConfig {
public:
    std::string FlagName;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class NotificationPairFlag final : public Object, public NotificationPairListener {
public:
    explicit NotificationPairFlag(const NotificationPairFlagConfig& config) : config_(config) {}

    void OnPairOpened(SimEntity& entity) override;
    void OnPairClosed(SimEntity& entity) override;
    int32_t Token() const noexcept { return token_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const NotificationPairFlagConfig& config_;
    int32_t token_ = NoFlagToken;
};

// The two notices a relay passes on, each naming the entity that caused it.
class GrantRelayListener {
public:
    virtual ~GrantRelayListener() = default;
    virtual void OnFirstGrantNotice(SimEntity& entity, SimEntity& source) = 0;
    virtual void OnSecondGrantNotice(SimEntity& entity, SimEntity& source) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<GrantRelayListener>("GrantRelayListener");
        return info;
    }
};

class ExternalGrantRelayConfig final : public ComponentConfig {
public:
    std::string FirstFlag;
    std::string SecondFlag;
    // Below 1: the grant stands until its source revokes it.
    int32_t FirstDuration = 0;
    int32_t SecondDuration = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// Holds no token itself: the granter keeps the grants.
class ExternalGrantRelay final : public Object, public GrantRelayListener {
public:
    explicit ExternalGrantRelay(const ExternalGrantRelayConfig& config) : config_(config) {}

    void OnFirstGrantNotice(SimEntity& entity, SimEntity& source) override;
    void OnSecondGrantNotice(SimEntity& entity, SimEntity& source) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ExternalGrantRelayConfig& config_;
};

} // namespace Veltor::Common
