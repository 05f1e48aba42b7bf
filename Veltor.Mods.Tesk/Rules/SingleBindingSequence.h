#pragma once

// A lazy sequence of at most one binding of a component: when the
// component's settings carry the optional value, one pair of a callback
// bound to the component and that value; otherwise nothing. The value is
// read at the first step of each pass. Reset is refused.

#include "Veltor.Game/Support/Collections/FirstPassSequence.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Veltor::Tesk {

template <class Component, class Value>
class SingleBindingSequence : public FirstPassSequence<SingleBindingSequence<Component, Value>> {
    using Base = FirstPassSequence<SingleBindingSequence<Component, Value>>;
    using State = typename Base::State;
    struct Passkey {};

public:
    using Callback = std::function<void()>;
    using Element = std::pair<Callback, Value>;
    // The component's optional value, as its settings hold it.
    using ValueOf = std::function<std::optional<Value>(const Component&)>;
    // What the bound callback does with the component.
    using Action = std::function<void(Component&)>;

    SingleBindingSequence(Component& component, ValueOf valueOf, Action action)
        : SingleBindingSequence(Passkey{}, &component, std::make_shared<const ValueOf>(std::move(valueOf)),
                                std::make_shared<const Action>(std::move(action)), State::Created) {}
    SingleBindingSequence(Passkey, Component* component, std::shared_ptr<const ValueOf> valueOf,
                          std::shared_ptr<const Action> action, State state)
        : Base(state), component_(component), valueOf_(std::move(valueOf)), action_(std::move(action)) {}

    const Element& Current() const { return *current_; }

private:
    friend class FirstPassSequence<SingleBindingSequence<Component, Value>>;

    void StartPass() {
        std::optional<Value> value = *valueOf_ ? (*valueOf_)(*component_) : std::nullopt;
        if (!value) return;
        Callback bound = [component = component_, action = action_] {
            if (*action) (*action)(*component);
        };
        current_.emplace(std::move(bound), std::move(*value));
    }
    void ResumePass() noexcept { current_.reset(); }
    bool Advance() const noexcept { return current_.has_value(); }
    void EndPass() noexcept { current_.reset(); }
    std::unique_ptr<SingleBindingSequence> NewPass() const {
        return std::make_unique<SingleBindingSequence>(Passkey{}, component_, valueOf_, action_, State::Ready);
    }

    Component* component_;
    std::shared_ptr<const ValueOf> valueOf_;
    std::shared_ptr<const Action> action_;
    std::optional<Element> current_;
};

} // namespace Veltor::Tesk
