#pragma once

// The small functions the first game's components hand to the shared
// sequence operations: filters, selectors and the text clean-ups of their
// constructors. They capture nothing.

#include <string>
#include <string_view>
#include <utility>

namespace Veltor::Tesk {

struct ComponentLambdas {
    // Space, tab, line feed, vertical tab, form feed and carriage return are
    // white space (footprint texts are ASCII).
    static bool IsNotWhiteSpace(char c) noexcept;
    // The characters of a footprint text that pass IsNotWhiteSpace, in order.
    static std::string KeepNonWhiteSpace(std::string_view text);
    // A unit-type name as the rules file their descriptors: lower case.
    static std::string UnitTypeKey(std::string_view name);

    // Keeps a component whose disabled flag is clear.
    template <class Component>
    static bool IsEnabled(const Component& component) noexcept {
        return !component.IsDisabled();
    }

    // Whether any of the entity's components of the kind is enabled: the
    // entity test of the group queries, which skip members whose every such
    // component is switched off.
    template <class Component, class Entity>
    static bool HasEnabledComponent(const Entity& entity) {
        for (const Component& component : entity.template All<Component>())
            if (IsEnabled(component)) return true;
        return false;
    }

    template <class T>
    static T&& Identity(T&& value) noexcept {
        return std::forward<T>(value);
    }
};

} // namespace Veltor::Tesk
