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

#include "Veltor.Game/Support/Types/Object.h"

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
        const auto* base = reinterpret_cast<const unsigned char*>(&object);
        int32_t h = 0;
        for (const Member& m : members_) {
            // The plain kinds, most of what is marked, are read inline.
            switch (m.Kind) {
            case MemberKind::Int32Field: h ^= Load32(FieldAt(m, object, base)); break;
            case MemberKind::BoolField: h ^= BoolRule(*FieldAt(m, object, base)); break;
            case MemberKind::PositionField: {
                const unsigned char* at = FieldAt(m, object, base);
                h ^= Load32(at) ^ Load32(at + 4) ^ Load32(at + 8);
                break;
            }
            default: h ^= OtherMember(m, object); break;
            }
        }
        return h;
    }
    // Where the hash reads first in an object of the class (its first marked
    // field, else the object), to be asked for ahead of hashing it. Known
    // once an object of the class has been hashed.
    const void* FirstRead(const Object& object) const noexcept {
        return reinterpret_cast<const unsigned char*>(&object) + firstOffset_;
    }

    // How a member is read and hashed: int32 fields, PackedCell fields (their
    // bits), bool fields and Int3Position fields (X ^ Y ^ Z) inline, any
    // other member through its type's rule.
    enum class MemberKind : uint8_t { Int32Field, BoolField, PositionField, OtherField, Property, NoRule };

    // The hash of a class whose marked members are all plain fields, as
    // reads at fixed distances from the object: the same value as the
    // function gives, without walking its member list.
    struct PlainReads {
        static constexpr std::size_t Max = 3;
        std::array<int16_t, Max> Offsets{};
        std::array<MemberKind, Max> Kinds{};
        uint8_t Count = 0;
        int32_t Hash(const unsigned char* base) const noexcept {
            int32_t h = 0;
            for (std::size_t i = 0; i < Count; ++i) h ^= Read(base + Offsets[i], Kinds[i]);
            return h;
        }
    };
    // The plain reads of the class, learning the members' offsets from the
    // object where need be; false when a member is no int32, bool or
    // position field, there are more than Max, or one lies too far out.
    bool PlainReadsOf(const Object& object, PlainReads& reads) const;

    // The rule of one declared type (defined with the table).
    struct TypeRule;

private:
    static constexpr int32_t BoolRule(unsigned char value) noexcept { return value != 0 ? 0xaaa : 0x555; }
    static int32_t Read(const unsigned char* at, MemberKind kind) noexcept {
        switch (kind) {
        case MemberKind::BoolField: return BoolRule(*at);
        case MemberKind::PositionField: return Load32(at) ^ Load32(at + 4) ^ Load32(at + 8);
        default: return Load32(at);
        }
    }
    static int32_t Load32(const unsigned char* at) noexcept {
        int32_t v;
        __builtin_memcpy(&v, at, sizeof v);
        return v;
    }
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
    const unsigned char* FieldAt(const Member& member, const Object& object, const unsigned char* base) const {
        if (member.Offset < 0) LearnOffset(member, object);
        return base + member.Offset;
    }
    void LearnOffset(const Member& member, const Object& object) const;
    // The members the rule table hashes (and those without a rule, which fail).
    int32_t OtherMember(const Member& member, const Object& object) const;
    [[noreturn]] static void ThrowNoRule(const Member& member);
    std::vector<Member> members_;
    const Member* firstField_ = nullptr; // the first marked field, if any
    mutable std::ptrdiff_t firstOffset_ = 0;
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
