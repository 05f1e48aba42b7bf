#pragma once

// The description of an entity to be created: the name of its entity type
// and its inits. Maps keep their entities as data-tree entries (the value
// text is the type name, each child an init keyed "Type" or "Type@instance",
// where Type is the init class name less its "Init" suffix); other code
// builds a description from init objects.
//
// Inits read from text are created only from the type registry, and only
// classes that derive from EntityInit: nothing else can be created from map
// text. The set of inits is built on first use (Values()); an error of
// reading them reaches that first user, and the next use tries again.
//
// Used by one thread at a time; nothing is locked.

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Entities/EntityInit.h"
#include "Veltor.Game/Entities/EntityInitLookup.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Veltor {

class TypeRegistry;

class EntityInitValues : public EntityInitLookup<EntityInitValues> {
public:
    using InitNodes = OrderedMap<std::string, TextNode>;
    using Filter = std::function<bool(const EntityInit&)>;

    // What every init class name ends with; keys leave it out.
    static constexpr std::string_view InitClassSuffix = "Init";
    static constexpr char InstanceSeparator = '@';

    // No inits.
    explicit EntityInitValues(std::string typeName);
    // Inits read from the nodes by key, in the dictionary's order, when
    // first used. `initTypes` must outlive this description.
    EntityInitValues(std::string typeName, InitNodes inits, const TypeRegistry& initTypes);
    // Every object of the source, in its order, shared and unchecked.
    EntityInitValues(std::string typeName, const TypeIndexedSet& source);
    // The node's value text is the type name, its children the inits
    // (ContentError for a key met twice, or for two keys that name the same
    // init, such as "Facing" and "Facing@", which would save as one key).
    // At first use, an init that does not read from its entry, whatever its
    // class raises, is a ContentError naming the key, the file and the line.
    static EntityInitValues FromNode(const TextNode& node, const TypeRegistry& initTypes);

    EntityInitValues(EntityInitValues&&) noexcept;
    EntityInitValues& operator=(EntityInitValues&&) noexcept;
    ~EntityInitValues();

    // The entity type (the descriptor looked up in the rule set).
    std::string TypeName;

    // The inits, built on first use.
    TypeIndexedSet& Values();
    const TypeIndexedSet& Values() const;
    const TypeIndexedSet& InitSet() const { return Values(); }

    // A new init of the key's class, read from the node. ContentError when
    // no class of the registry has that name or the class cannot be made;
    // InvalidCastError, before anything is made, when it is not an init
    // class; the class's own error when the node does not read.
    static std::shared_ptr<EntityInit> CreateInit(std::string_view key, const TextNode& node,
                                                  const TypeRegistry& initTypes);

    // The node of the description: value text TypeName, one child per init
    // in set order, except inits of UnsavedInit classes and those that the
    // filter (when given) rejects.
    TextNode Save(const Filter& filter = nullptr) const;

    // Every init once, in the order they were added.
    auto begin() const { return Values().Items().begin(); }
    auto end() const { return Values().Items().end(); }

    // The same type name and the same init objects (shared, not copied), in
    // a set of its own.
    EntityInitValues Clone() const;

    // Adds the init. InvalidOperationError naming the class when it is a
    // SingleInstanceInit and the set holds one of its class already;
    // ArgumentNullError for null.
    void Add(std::shared_ptr<EntityInit> init);
    // Removes every init of T; how many there were.
    template <class T>
    requires std::is_base_of_v<Object, T> int32_t RemoveAll() {
        const std::vector<T*> found = Values().All<T>();
        for (T* init : found) Values().Remove(*init);
        return static_cast<int32_t>(found.size());
    }
    template <class T>
    requires std::is_base_of_v<Object, T> int32_t RemoveAllOfType() { return RemoveAll<T>(); }
    template <class T>
    std::vector<T*> GetAll() const {
        return Values().All<T>();
    }
    template <class T>
    std::vector<T*> AllOfType() const {
        return GetAll<T>();
    }
    // Whether this very init object is in the set.
    bool Holds(const EntityInit& init) const;

private:
    using Factory = std::function<std::unique_ptr<TypeIndexedSet>()>;
    EntityInitValues(std::string typeName, Factory factory);
    static void AddChecked(TypeIndexedSet& set, std::shared_ptr<EntityInit> init);

    mutable Factory factory_;
    mutable std::unique_ptr<TypeIndexedSet> values_;
};

} // namespace Veltor
