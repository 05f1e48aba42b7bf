#pragma once

// One kind of entity of a rule set: its name and the component
// configurations the rules give it. Entities of the kind create one
// component per configuration, in the order OrderedComponentConfigs gives:
// configurations whose needs (ComponentConfig::RequiredTypes and
// OrderAfterTypes) are met come in rounds, definition order within a round,
// so the order is the same on every participant.
//
// From the rules text, one child entry per configuration:
//
//     tank:
//         Health:              # HealthConfig
//             HP: 300
//         Armament@primary:    # ArmamentConfig, InstanceName "primary"
//             Weapon: cannon

#include "Veltor.Game/DataTree/TextLocation.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {

class ObjectCreator;
class TextNode;

class EntityDescriptor {
public:
    // The configurations in definition order (null entries are skipped).
    static std::shared_ptr<EntityDescriptor> FromConfigs(std::string name,
                                                         std::vector<std::shared_ptr<ComponentConfig>> configs);
    // One configuration per child entry of the node, in order (see
    // LoadConfig; entries that yield none add none). Any failure is a
    // ContentError naming the descriptor and carrying the failure's message;
    // for a missing required field it stays a MissingRequiredFieldsError
    // (with the descriptor and the key in its message and the field list
    // kept), so that callers can tell it apart.
    static std::shared_ptr<EntityDescriptor> FromNode(ObjectCreator& creator, std::string name, const TextNode& node);
    // The configuration of one entry "Stem" or "Stem@instance": a new object
    // of the class Stem + ConfigTypeSuffix, its InstanceName the part after
    // the first '@' (parts after a second '@' are ignored), its fields
    // filled from the node. Null when the creator's missing-type handler
    // took an unknown class name. ContentError naming the key and the value
    // for an entry written with a value (a configuration has only child
    // entries); MissingRequiredFieldsError naming the key and keeping the
    // field list; the creator's and the loader's errors pass out.
    static std::shared_ptr<ComponentConfig> LoadConfig(ObjectCreator& creator, std::string_view key,
                                                       const TextNode& node);

    // The ordering needs of a configuration (ComponentConfig::RequiredTypes
    // and OrderAfterTypes).
    static std::vector<const TypeInfo*> RequiredTypes(const ComponentConfig& config) { return config.RequiredTypes(); }
    static std::vector<const TypeInfo*> OrderAfterTypes(const ComponentConfig& config) {
        return config.OrderAfterTypes();
    }

    EntityDescriptor(const EntityDescriptor&) = delete;
    EntityDescriptor& operator=(const EntityDescriptor&) = delete;

    const std::string& Name() const noexcept { return name_; }
    // Every configuration, filed under its class, bases and interfaces.
    const TypeIndexedSet& Configs() const noexcept { return configs_; }
    // Where the rules text wrote the configuration ("file:line"); empty for
    // one made in code or not of this descriptor. Load errors name it so that
    // an author finds the entry.
    std::string ConfigLocation(const ComponentConfig& config) const;

    // The creation order, computed on the first successful request and then
    // kept. ContentError naming the descriptor, the required types nothing
    // provides and every configuration left waiting with what it waits for,
    // when no order meets every need (a cycle, a missing requirement, or a
    // configuration that needs a type it is itself); the next request tries
    // again.
    const std::vector<const ComponentConfig*>& OrderedComponentConfigs() const;

    // The typed queries of the configuration set: whether there is a T;
    // the one T (InvalidOperationError when there is none or several); the
    // one T or null (InvalidOperationError for several); every T in
    // definition order.
    template <class T>
    bool HasConfig() const {
        return configs_.Contains<T>();
    }
    template <class T>
    T& GetConfig() const {
        return *configs_.GetSingle<T>(true);
    }
    template <class T>
    T* GetConfigOrDefault() const {
        return configs_.GetOrDefault<T>();
    }
    template <class T>
    const std::vector<T*>& ConfigsOfType() const {
        return configs_.AllOf<T>();
    }

private:
    explicit EntityDescriptor(std::string name) : name_(std::move(name)) {}

    std::string name_;
    TypeIndexedSet configs_;
    std::vector<std::pair<const ComponentConfig*, TextLocation>> locations_;
    mutable std::optional<std::vector<const ComponentConfig*>> ordered_;
};

} // namespace Veltor
