#pragma once

// One kind of entity of a rule set: its name and the component
// configurations the rules give it. Entities of the kind create one
// component per configuration, in the order OrderedComponentConfigs gives:
// configurations whose needs (ComponentConfig::RequiredTypes and
// OrderAfterTypes) are met come in rounds, definition order within a round,
// so the order is the same on every participant.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/TypeIndexedSet.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {

class EntityDescriptor {
public:
    // The configurations in definition order (null entries are skipped).
    static std::shared_ptr<EntityDescriptor> FromConfigs(std::string name,
                                                         std::vector<std::shared_ptr<ComponentConfig>> configs);

    EntityDescriptor(const EntityDescriptor&) = delete;
    EntityDescriptor& operator=(const EntityDescriptor&) = delete;

    const std::string& Name() const noexcept { return name_; }
    // Every configuration, filed under its class, bases and interfaces.
    const TypeIndexedSet& Configs() const noexcept { return configs_; }

    // The creation order, computed on the first successful request and then
    // kept. ContentError naming the descriptor, the required types nothing
    // provides and every configuration left waiting with what it waits for,
    // when no order meets every need (a cycle, a missing requirement, or a
    // configuration that needs a type it is itself); the next request tries
    // again.
    const std::vector<const ComponentConfig*>& OrderedComponentConfigs() const;

    template <class T>
    bool HasConfig() const {
        return configs_.Get<T>() != nullptr;
    }
    template <class T>
    T* GetConfigOrDefault() const {
        return configs_.Get<T>();
    }
    template <class T>
    T& GetConfig() const {
        return configs_.Require<T>();
    }
    template <class T>
    std::vector<T*> ConfigsOfType() const {
        return configs_.All<T>();
    }

private:
    explicit EntityDescriptor(std::string name) : name_(std::move(name)) {}

    std::string name_;
    TypeIndexedSet configs_;
    mutable std::optional<std::vector<const ComponentConfig*>> ordered_;
};

} // namespace Veltor
