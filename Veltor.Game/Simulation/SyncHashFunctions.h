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

#include "Veltor.Game/Support/Object.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeindex>
#include <vector>

namespace Veltor {

class FieldInfo;
class PropertyInfo;
class TypeInfo;

class SyncHashFunction {
    struct Member;

public:
    explicit SyncHashFunction(const TypeInfo& type);
    int32_t operator()(const Object& object) const {
        int32_t h = 0;
        for (const Member& m : members_) {
            switch (m.Kind) {
            case MemberKind::Int32Field: h ^= *static_cast<const int32_t*>(FieldAddress(m, object)); break;
            case MemberKind::BoolField: h ^= BoolRule(*static_cast<const bool*>(FieldAddress(m, object))); break;
            default: h ^= OtherMember(m, object); break;
            }
        }
        return h;
    }

    // How a member is read and hashed. int32 and bool fields, most of what
    // is marked, are read and hashed inline without calling out.
    enum class MemberKind : uint8_t { Int32Field, BoolField, OtherField, Property, NoRule };

    // One marked member of one object, resolved for hashing it again and
    // again: an int32 or bool field by its address, any other member by
    // the object and the member's rule. Valid while the object lives.
    class ResolvedMember {
    public:
        int32_t Hash() const {
            switch (member_->Kind) {
            case MemberKind::Int32Field: return *static_cast<const int32_t*>(address_);
            case MemberKind::BoolField: return BoolRule(*static_cast<const bool*>(address_));
            default: return OtherMember(*member_, *static_cast<const Object*>(address_));
            }
        }
        // What the hash reads first: the field, or the object.
        const void* Address() const noexcept { return address_; }

    private:
        friend class SyncHashFunction;
        ResolvedMember(const void* address, const Member* member) noexcept : address_(address), member_(member) {}
        const void* address_;
        const Member* member_; // in the function, which lives for the process
    };
    // Appends the object's marked members, in the function's order; their
    // XOR is operator()(object).
    void Resolve(const Object& object, std::vector<ResolvedMember>& out) const;

    // The rule of one declared type (defined with the table).
    struct TypeRule;

private:
    static constexpr int32_t BoolRule(bool value) noexcept { return value ? 0xaaa : 0x555; }
    struct Member {
        const FieldInfo* Field = nullptr;
        const PropertyInfo* Property = nullptr;
        const TypeRule* Rule = nullptr; // null: the type has no rule
        MemberKind Kind = MemberKind::NoRule;
        // A field's byte offset from the Object base of the objects hashed,
        // learnt from the first one (-1 until then). Valid for every object
        // of the class: the field accessor casts the Object down without a
        // virtual base in between, so the distance is fixed by the
        // declaring class.
        mutable std::ptrdiff_t Offset = -1;
    };
    static const void* FieldAddress(const Member& member, const Object& object) {
        const auto* base = reinterpret_cast<const unsigned char*>(&object);
        if (member.Offset < 0) LearnOffset(member, object);
        return base + member.Offset;
    }
    static void LearnOffset(const Member& member, const Object& object);
    // The members the rule table hashes (and those without a rule, which fail).
    static int32_t OtherMember(const Member& member, const Object& object);
    [[noreturn]] static void ThrowNoRule(const Member& member);
    std::vector<Member> members_;
};

class SyncHashFunctions {
public:
    // The weight of the ID of a targeted entity or of a participant's entity
    // (entity references are shifted by 16 instead).
    static constexpr int32_t ReferenceWeight = 0x5670000;

    // The function of the object's class. A direct-mapped cache of recent
    // classes in front of the table serves the per-frame hash inline; it
    // decides nothing.
    static const SyncHashFunction& ForObject(const Object& object) {
        const TypeInfo& type = object.Type();
        const RecentSlot& hit = recent_[SlotOf(type)];
        if (hit.Type == &type) return *hit.Function;
        return Find(type);
    }
    // The value's contribution by its declared type (see above).
    static int32_t HashValue(std::type_index type, const void* value);
    // One marked member's contribution in an object of its class (or a
    // derived one), by the same rules; the per-member functions of
    // SyncMemberExpressions are these. InvalidOperationError naming the
    // type when it has no rule.
    static int32_t HashField(const FieldInfo& field, const Object& object);
    static int32_t HashProperty(const PropertyInfo& property, const Object& object);

private:
    struct RecentSlot {
        const TypeInfo* Type = nullptr;
        const SyncHashFunction* Function = nullptr;
    };
    static std::size_t SlotOf(const TypeInfo& type) noexcept {
        return static_cast<std::size_t>((reinterpret_cast<uintptr_t>(&type) * 0x9E3779B97F4A7C15ull) >> 58);
    }
    // Builds the class's function on first use and refreshes its slot.
    static const SyncHashFunction& Find(const TypeInfo& type);
    static std::array<RecentSlot, 64> recent_;
};

inline std::array<SyncHashFunctions::RecentSlot, 64> SyncHashFunctions::recent_{};

// SyncHashFunctions::ForObject(object) applied to the object.
int32_t SyncHashOf(const Object& object);

// A synced component of an entity with the hash function of its class.
struct SyncHashEntry {
    const Object* Component;
    const SyncHashFunction* Function;
    int32_t Hash() const { return (*Function)(*Component); }
};

} // namespace Veltor
