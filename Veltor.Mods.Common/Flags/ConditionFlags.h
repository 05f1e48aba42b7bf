#pragma once

// Flags of conditional components: EnabledFlag holds its flag while the
// component is enabled (and gives it back when the entity is disposed);
// StateMaskFlag holds it while enabled and the state that a component of
// the entity reports has a bit of StateMask.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class EnabledFlagConfig final : public ConditionalComponentConfig {
public:
    std::string FlagName;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class EnabledFlag final : public ConditionalComponent, public EntityDisposingListener {
public:
    explicit EnabledFlag(const EnabledFlagConfig& config) : ConditionalComponent(&config), config_(config) {}

    void Disposing(SimEntity& entity) override;
    int32_t Token() const noexcept { return token_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Enabling and disabling alternate, so the enabling takes a token
    // without looking at the field.
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    const EnabledFlagConfig& config_;
    int32_t token_ = NoFlagToken;
};

// A component that reports a state as bits (a deploy state, a charge
// stage); a StateMaskFlag of the entity watches it.
class IntStateSource {
public:
    virtual ~IntStateSource() = default;
    virtual int32_t CurrentState() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<IntStateSource>("IntStateSource");
        return info;
    }
};

// Told by the state source when its state changes.
class IntStateListener {
public:
    virtual ~IntStateListener() = default;
    virtual void OnStateChanged(SimEntity& entity, int32_t state) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<IntStateListener>("IntStateListener");
        return info;
    }
};

class StateMaskFlagConfig final : public ConditionalComponentConfig {
public:
    std::string FlagName;
    int32_t StateMask = 1;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class StateMaskFlag final : public ConditionalComponent, public IntStateListener {
public:
    explicit StateMaskFlag(const StateMaskFlagConfig& config) : ConditionalComponent(&config), config_(config) {}

    void OnStateChanged(SimEntity& entity, int32_t state) override { Update(entity, state); }
    // Held while enabled and the state has a bit of the mask.
    void Update(SimEntity& entity, int32_t state);
    const IntStateSource* Source() const noexcept { return source_; }
    int32_t Token() const noexcept { return token_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Finds the state source (the entity must have one: NullReferenceError
    // otherwise) before the base hook runs.
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    const StateMaskFlagConfig& config_;
    const IntStateSource* source_ = nullptr;
    int32_t token_ = NoFlagToken;
};

} // namespace Veltor::Common
