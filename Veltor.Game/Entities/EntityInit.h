#pragma once

// The base of the initialisation values ("inits") handed to a new entity:
// small objects, one class per kind of value, that the entity's components
// look up by class while they are built. Inits travel as data-tree text
// under a key made of the class name less its "Init" suffix and, for a named
// init, '@' and the instance name (see EntityInitValues).
//
// Every init class that can be read from text is registered in the type
// registry with a factory that makes an empty instance, and overrides
// Initialize(const TextNode&) to fill it from its node.

#include "Veltor.Game/Support/Types/Object.h"

#include <string>

namespace Veltor {

class TextNode;
class TypeInfo;

class EntityInit : public Object {
public:
    // The instance name of the component configuration the init is meant
    // for; empty for an init that serves every unnamed component.
    std::string InstanceName;

    // The init's node: the value text and children it is read back from.
    virtual TextNode Save() const = 0;
    // Fills a new, empty init from its node. The base refuses with
    // NotSupportedError naming the class: such inits exist only at run time.
    virtual void Initialize(const TextNode& node);

    // The name an init class describes its one-value initialise operations
    // under (Initialize(const T&) of a value init): the ways a script may
    // fill a new, empty init from a single value.
    static constexpr const char* InitializeOperation = "Initialize";

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    EntityInit() = default;
    explicit EntityInit(std::string instanceName) : InstanceName(std::move(instanceName)) {}
};

// An entity holds at most one init of a class that implements this.
class SingleInstanceInit {
public:
    virtual ~SingleInstanceInit() = default;
    static const TypeInfo& StaticType();

protected:
    SingleInstanceInit() = default;
};

// Inits of a class that implements this exist only at run time and are left
// out when a collection of inits is written as text.
class UnsavedInit {
public:
    virtual ~UnsavedInit() = default;
    static const TypeInfo& StaticType();

protected:
    UnsavedInit() = default;
};

} // namespace Veltor
