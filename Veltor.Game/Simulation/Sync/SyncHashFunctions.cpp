/*
 * Reduces synced state to int32 hashes through a table of rules keyed by exact C++ type. Building
 * a SyncHashFunction walks a class's description once and keeps its synced fields, then its synced
 * properties, each with its rule and a kind that tells how to read it. Field offsets are learned
 * later, from the first object that needs them. Find builds one function per class and keeps it,
 * while HashValue, HashField and HashProperty apply a single rule without such a function.
 */
#include "Veltor.Game/Simulation/Sync/SyncHashFunctions.h"

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <cstddef>
#include <map>
#include <type_traits>
#include <memory>

namespace Veltor {

namespace {

// Mixes both coordinates before the division: (4, 4) gives 20 ^ 12 = 24, and 24 / 4 = 6.
int32_t PairRule(int32_t x, int32_t y) { return Divide<int32_t>((x * 5) ^ (y * 3), 4); }

// No entity hashes as 0; an entity with ID 3 gives 3 << 16 = 196608.
int32_t EntityRule(const SimEntity* entity) { return entity == nullptr ? 0 : static_cast<int32_t>(entity->ID() << 16); }

// Weighs an entity's ID by ReferenceWeight instead of shifting it as EntityRule does, so the same
// entity hashes differently as a target and as a plain reference.
int32_t TargetRule(const CommandTarget& target) {
    switch (target.Kind()) {
    case TargetKind::Entity:
        return static_cast<int32_t>(target.TargetEntity()->ID()) * SyncHashFunctions::ReferenceWeight;
    case TargetKind::Terrain: return target.CenterPosition().Hash();
    case TargetKind::FrozenImage: {
        // A frozen image counts as the entity behind it and hashes like a direct target on that
        // entity, or as 0 once no live entity is left.
        const SimEntity* live = target.TargetFrozenImage()->LiveEntity();
        return live == nullptr ? 0 : static_cast<int32_t>(live->ID()) * SyncHashFunctions::ReferenceWeight;
    }
    default: return 0;
    }
}

// The rule of one declared type, over a value of it.
template <class V>
int32_t Rule(const V& v) {
    // The branches are chosen at compile time. A type that none of them names must offer Hash(),
    // or its entry in Rules() does not compile. For an int64_t of 4294967301 the halves are 5 and
    // 1, which gives 5 ^ 1 = 4, while a plain 5 stays 5.
    if constexpr (std::is_same_v<V, bool>)
        return v ? 0xaaa : 0x555; // as SyncHashFunction::BoolRule
    else if constexpr (std::is_same_v<V, int32_t>)
        return v;
    else if constexpr (std::is_same_v<V, int64_t>)
        // Both halves count, so a counter past 32 bits still tells apart.
        return static_cast<int32_t>(static_cast<uint32_t>(v) ^ static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
    else if constexpr (std::is_same_v<V, Int2Pair> || std::is_same_v<V, CellOffset>)
        return PairRule(v.X, v.Y);
    else if constexpr (std::is_same_v<V, PackedCell>)
        return v.Bits();
    else if constexpr (std::is_same_v<V, std::shared_ptr<SimEntity>>)
        return EntityRule(v.get());
    else if constexpr (std::is_same_v<V, SimEntity*>)
        return EntityRule(v);
    else if constexpr (std::is_same_v<V, ParticipantObject*> || std::is_same_v<V, const ParticipantObject*>)
        return v == nullptr ? 0 : v->Hash();
    else if constexpr (std::is_same_v<V, CommandTarget>)
        return TargetRule(v);
    else
        return v.Hash();
}

} // namespace

// One type's rule with the type erased, so that rules for different types fit in one map.
struct SyncHashFunction::TypeRule {
    // Takes the address of a value whose type is exactly the one the rule was made for; the void
    // pointer carries no type to check.
    int32_t (*OfValue)(const void* value);
    // Reads the property from the object first, then hashes what it got.
    int32_t (*OfProperty)(const PropertyInfo& property, const Object& object);
};

namespace {

using TypeRule = SyncHashFunction::TypeRule;

template <class V>
TypeRule MakeRule() {
    // Neither lambda captures anything, which is what lets them convert to the plain function
    // pointers of TypeRule.
    return {[](const void* value) { return Rule(*static_cast<const V*>(value)); },
            [](const PropertyInfo& property, const Object& object) {
                // The getter writes into this local, so V must be default-constructible. The hash
                // therefore covers a copy, not memory inside the object.
                V value{};
                property.GetValue(object, &value);
                return Rule(value);
            }};
}

// Built on the first call and unchanged afterwards, so pointers to its entries stay valid and each
// Member can keep one. The key is the declared type: a pointer to a class derived from SimEntity
// would need its own entry.
const std::map<std::type_index, TypeRule>& Rules() {
    // Searched, never walked.
    static const std::map<std::type_index, TypeRule> rules = {
        {typeid(Int2Pair), MakeRule<Int2Pair>()},
        {typeid(PackedCell), MakeRule<PackedCell>()},
        {typeid(CellOffset), MakeRule<CellOffset>()},
        {typeid(WorldLength), MakeRule<WorldLength>()},
        {typeid(Int3Position), MakeRule<Int3Position>()},
        {typeid(Int3Offset), MakeRule<Int3Offset>()},
        {typeid(TurnAngle), MakeRule<TurnAngle>()},
        {typeid(IntRotation), MakeRule<IntRotation>()},
        {typeid(std::shared_ptr<SimEntity>), MakeRule<std::shared_ptr<SimEntity>>()},
        {typeid(SimEntity*), MakeRule<SimEntity*>()},
        {typeid(ParticipantObject*), MakeRule<ParticipantObject*>()},
        {typeid(const ParticipantObject*), MakeRule<const ParticipantObject*>()},
        {typeid(CommandTarget), MakeRule<CommandTarget>()},
        {typeid(bool), MakeRule<bool>()},
        {typeid(int32_t), MakeRule<int32_t>()},
        {typeid(int64_t), MakeRule<int64_t>()},
    };
    return rules;
}

// Returns null for a type without a rule and leaves the failure to the caller: the constructor
// stores the null, whereas HashField and HashProperty throw at once.
const TypeRule* RuleFor(const FieldValueType& type) {
    auto it = Rules().find(type.CppType);
    return it == Rules().end() ? nullptr : &it->second;
}

} // namespace

// The inline kinds read these types straight from memory.
static_assert(sizeof(PackedCell) == sizeof(int32_t) && std::is_trivially_copyable_v<PackedCell>,
              "a PackedCell field is hashed as the int32 of its bits");
static_assert(std::is_standard_layout_v<Int3Position> && sizeof(Int3Position) == 3 * sizeof(int32_t) &&
                  offsetof(Int3Position, X) == 0 && offsetof(Int3Position, Y) == 4 && offsetof(Int3Position, Z) == 8,
              "an Int3Position field is hashed as X ^ Y ^ Z");
static_assert(sizeof(bool) == 1, "a bool field is read as one byte");

// Each Member has exactly one of Field and Property set, and ThrowNoRule relies on that to find
// the type it reports.
SyncHashFunction::SyncHashFunction(const TypeInfo& type) {
    // The rules are looked up once; a member without one fails when hashed.
    for (const FieldInfo* f : type.AllFields()) {
        if (!f->IsSynced()) continue;
        Member m{f, nullptr, RuleFor(f->ValueType())};
        if (m.Rule != nullptr) {
            const std::type_index cppType = f->ValueType().CppType;
            m.Kind = cppType == typeid(int32_t) || cppType == typeid(PackedCell) ? MemberKind::Int32Field
                     : cppType == typeid(bool)                                   ? MemberKind::BoolField
                     : cppType == typeid(Int3Position)                           ? MemberKind::PositionField
                                                                                 : MemberKind::OtherField;
        }
        members_.push_back(m);
    }
    for (const PropertyInfo* p : type.AllProperties()) {
        if (!p->IsSynced()) continue;
        Member m{nullptr, p, RuleFor(p->ValueType())};
        if (m.Rule != nullptr) m.Kind = MemberKind::Property;
        members_.push_back(m);
    }
    // Runs after the last push_back, because growth of members_ could move the elements and leave
    // firstField_ dangling.
    for (const Member& m : members_)
        if (m.Field != nullptr) {
            firstField_ = &m;
            break;
        }
}

// Measures the field's distance in bytes from the Object part of this instance; a field 24 bytes
// in gives 24. The distance is the same for every object of the class, so one instance is enough.
// The member must be a field, not a property. firstOffset_ repeats the first field's offset and
// has to be updated along with it.
void SyncHashFunction::LearnOffset(const Member& member, const Object& object) const {
    member.Offset = static_cast<const unsigned char*>(member.Field->Address(object)) -
                    reinterpret_cast<const unsigned char*>(&object);
    if (&member == firstField_) firstOffset_ = member.Offset;
}

// Succeeds only if every member is an int32, bool or position field. The list is gathered in a
// local, so reads is left untouched when the answer is false.
bool SyncHashFunction::PlainReadsOf(const Object& object, PlainReads& reads) const {
    if (members_.size() > PlainReads::Max) return false;
    PlainReads result;
    for (const Member& m : members_) {
        if (m.Kind != MemberKind::Int32Field && m.Kind != MemberKind::BoolField && m.Kind != MemberKind::PositionField)
            return false;
        // A negative offset means it has not been learned yet.
        if (m.Offset < 0) LearnOffset(m, object);
        // Offsets are stored as int16_t, and the 12 leaves room for the largest plain read, the
        // three int32 of a position. The highest offset accepted is 32755, whose read ends at
        // 32767.
        if (m.Offset > INT16_MAX - 12) return false;
        result.Offsets[result.Count] = static_cast<int16_t>(m.Offset);
        result.Kinds[result.Count] = m.Kind;
        ++result.Count;
    }
    reads = result;
    return true;
}

// Handles the members that go through a stored rule. Any other kind ends in the throw, so callers
// must read the inline kinds themselves before coming here.
int32_t SyncHashFunction::OtherMember(const Member& member, const Object& object) const {
    switch (member.Kind) {
    case MemberKind::OtherField:
        return member.Rule->OfValue(FieldAt(member, object, reinterpret_cast<const unsigned char*>(&object)));
    case MemberKind::Property: return member.Rule->OfProperty(*member.Property, object);
    default: ThrowNoRule(member);
    }
}

namespace {

[[noreturn]] void ThrowNoMemberRule(const FieldValueType& type) {
    throw InvalidOperationError(
        fmt::format("A synchronised member of type '{}' has no synchronisation hash rule.", type.Name));
}

} // namespace

void SyncHashFunction::ThrowNoRule(const Member& member) {
    ThrowNoMemberRule(member.Field != nullptr ? member.Field->ValueType() : member.Property->ValueType());
}

// The caller vouches that value points to an object of exactly this type.
int32_t SyncHashFunctions::HashValue(std::type_index type, const void* value) {
    auto it = Rules().find(type);
    if (it == Rules().end())
        throw InvalidOperationError(fmt::format("A value of type '{}' has no synchronisation hash rule.", type.name()));
    return it->second.OfValue(value);
}

// Looks the rule up on every call and hashes the field in place, by its address.
int32_t SyncHashFunctions::HashField(const FieldInfo& field, const Object& object) {
    const TypeRule* rule = RuleFor(field.ValueType());
    if (rule == nullptr) ThrowNoMemberRule(field.ValueType());
    return rule->OfValue(field.Address(object));
}

int32_t SyncHashFunctions::HashProperty(const PropertyInfo& property, const Object& object) {
    const TypeRule* rule = RuleFor(property.ValueType());
    if (rule == nullptr) ThrowNoMemberRule(property.ValueType());
    return rule->OfProperty(property, object);
}

const SyncHashFunction& SyncHashFunctions::Find(const TypeInfo& type) {
    // Keyed by the class's description, which lives for the process; the map
    // is only searched, never walked.
    static std::map<const TypeInfo*, std::unique_ptr<SyncHashFunction>> functions;
    // Inserts an empty slot for a new class. If building the function throws, the slot stays null
    // and the next call tries again.
    std::unique_ptr<SyncHashFunction>& slot = functions[&type];
    if (slot == nullptr) slot = std::make_unique<SyncHashFunction>(type);
    // The raw pointer stays good as the map grows, since the unique_ptr keeps the function at a
    // fixed address. A class that shares the slot replaces the earlier entry in recent_, but not
    // its function in the map.
    recent_[SlotOf(type)] = {&type, slot.get()};
    return *slot;
}

int32_t SyncHashOf(const Object& object) { return SyncHashFunctions::ForObject(object)(object); }

} // namespace Veltor
