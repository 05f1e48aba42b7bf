#pragma once

// Turns a synchronised object (a component or an effect) into the int32 it
// adds to the world's synchronisation hash: the XOR of the hashes of the
// members its class marks Synced. One function per class, built on first use
// and kept for the process. Game thread only.

#include "Veltor.Game/Simulation/SyncMemberExpressions.h"

#include <cstdint>

namespace Veltor {

class Object;

class SyncHashFunction {
public:
    explicit SyncHashFunction(const TypeInfo& type) : members_(SyncMemberExpressions::Build(type)) {}
    int32_t operator()(const Object& object) const {
        int32_t h = 0;
        for (const SyncMemberHash& member : members_.HashFunctions) h ^= member(object);
        return h;
    }

private:
    SyncMemberExpressions::MemberList members_;
};

class SyncHashFunctions {
public:
    // The function of the object's class.
    static const SyncHashFunction& ForObject(const Object& object);
};

// SyncHashFunctions::ForObject(object) applied to the object.
int32_t SyncHashOf(const Object& object);

// A synced component of an entity with the hash function of its class.
struct SyncHashEntry {
    const Object* Component;
    const SyncHashFunction* Function;
    int32_t Hash() const { return (*Function)(*Component); }
};

} // namespace Veltor
