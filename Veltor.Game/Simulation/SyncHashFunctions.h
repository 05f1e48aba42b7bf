#pragma once

// Turns a synchronised object (a component or an effect) into the int32 it
// adds to the world's synchronisation hash: the XOR of the hashes of the
// members its type description marks Synced (its own and its bases' fields,
// then its getters). Every participant must get the same bits, so the rule
// for each member is chosen by the member's declared type from a fixed
// table:
// - Int2Pair and CellOffset: ((X * 5) ^ (Y * 3)) / 4, truncating;
// - PackedCell: its bits;
// - Int3Position, Int3Offset, WorldLength, TurnAngle, IntRotation: Hash();
// - a SimEntity reference: 0 for none, else ID << 16;
// - a ParticipantObject reference: 0 for none, else its entity's ID *
//   0x5670000;
// - CommandTarget: by its kind: an entity's ID * 0x5670000, a terrain
//   target's centre position hash, a frozen image's live entity's ID *
//   0x5670000 (0 once it is dead), 0 otherwise;
// - bool: 0xaaa for true, 0x555 for false; int32: the value itself.
// A marked member of any other type is an InvalidOperationError naming the
// type whenever an object of its class is hashed.
//
// One function per class, built on first use and kept for the process.
// Game thread only.

#include <cstdint>
#include <typeindex>
#include <vector>

namespace Veltor {

class FieldInfo;
class Object;
class PropertyInfo;
class TypeInfo;

class SyncHashFunction {
public:
    explicit SyncHashFunction(const TypeInfo& type);
    int32_t operator()(const Object& object) const;

    // The rule of one declared type (defined with the table).
    struct TypeRule;

private:
    struct Member {
        const FieldInfo* Field = nullptr;
        const PropertyInfo* Property = nullptr;
        const TypeRule* Rule = nullptr; // null: the type has no rule
    };
    [[noreturn]] static void ThrowNoRule(const Member& member);
    std::vector<Member> members_;
};

class SyncHashFunctions {
public:
    // The weight of the ID of a targeted entity or of a participant's entity
    // (entity references are shifted by 16 instead).
    static constexpr int32_t ReferenceWeight = 0x5670000;

    // The function of the object's class.
    static const SyncHashFunction& ForObject(const Object& object);
    // The value's contribution by its declared type (see above).
    static int32_t HashValue(std::type_index type, const void* value);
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
