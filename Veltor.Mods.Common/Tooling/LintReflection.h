#pragma once

// The small steps that the rule lint checks pass to their queries over the
// type descriptions, the entity descriptors of a rule set and the values in
// the described fields.
//
// The lint's marker is the synchronisation-hash mark (Synced() in a
// description): a class that implements SyncedComponent must mark at least
// one member, and a class that marks members must implement it.

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class FieldOptions;
}

namespace Veltor::Common {

class LintReflection {
public:
    using ErrorCallback = std::function<void(const std::string&)>;

    // Whether the member bears the lint's marker.
    static bool HasMarkerAttribute(const FieldInfo& field) noexcept { return field.IsSynced(); }
    static bool HasMarkerAttribute(const PropertyInfo& property) noexcept { return property.IsSynced(); }

    // Whether the type or one of its bases (most derived first) declares a
    // field or property, public or not, that bears the marker.
    static bool DeclaresMarkerMembers(const TypeInfo& type);

    // Reports, through the callback, each type whose kind (it implements
    // SyncedComponent) and marked members disagree, one line per type.
    static void CheckMarkedMembers(std::span<const TypeInfo* const> types, const ErrorCallback& error);

    // Whether a field's options make it required. NullReferenceError for
    // null options.
    static bool FlagOf(const FieldOptions* options);

    // Whether the descriptor has a configuration of kind A; the one
    // configuration of kind B or null (InvalidOperationError for several).
    // NullReferenceError for a null descriptor.
    template <class A>
    static bool HasConfigOfKind(const EntityDescriptor* descriptor) {
        return NotNull(descriptor).template HasConfig<A>();
    }
    template <class B>
    static B* ConfigOfKind(const EntityDescriptor* descriptor) {
        return NotNull(descriptor).template GetConfigOrDefault<B>();
    }

    // A new empty list of names for a key (the key itself is not used).
    static std::vector<std::string> NewNameList(std::string_view key);

    // Matches texts equal to the name given when it was made, ignoring
    // letter case by Unicode's simple case mapping (the same everywhere).
    class NameMatches {
    public:
        explicit NameMatches(std::string_view name);
        bool operator()(std::string_view text) const;

    private:
        std::string lowered_;
    };

    // A described field's value inside its owner.
    struct MemberValue {
        const FieldInfo* Member = nullptr;
        const void* Value = nullptr; // a value of Member->ValueType()
    };

    // Reads a member's value from the owner it was made with.
    // NullReferenceError for a null member.
    class ValueOf {
    public:
        explicit ValueOf(const Object& owner) : owner_(&owner) {}
        MemberValue operator()(const FieldInfo* member) const;

    private:
        const Object* owner_;
    };

    // The described fields of an owner (its class's, then each base's),
    // each read through ValueOf while the caller steps through them.
    class MemberValueSequence {
    public:
        class Iterator {
        public:
            using value_type = MemberValue;
            using difference_type = std::ptrdiff_t;
            Iterator() = default;
            Iterator(const MemberValueSequence* sequence, std::size_t index) : sequence_(sequence), index_(index) {}
            MemberValue operator*() const { return sequence_->read_(sequence_->members_[index_]); }
            Iterator& operator++() {
                ++index_;
                return *this;
            }
            Iterator operator++(int) {
                Iterator old = *this;
                ++index_;
                return old;
            }
            bool operator==(const Iterator& other) const noexcept { return index_ == other.index_; }

        private:
            const MemberValueSequence* sequence_ = nullptr;
            std::size_t index_ = 0;
        };

        MemberValueSequence(std::string key, const Object& owner)
            : key_(std::move(key)), read_(owner), members_(owner.Type().AllFields()) {}

        Iterator begin() const { return Iterator(this, 0); }
        Iterator end() const { return Iterator(this, members_.size()); }
        std::size_t size() const noexcept { return members_.size(); }
        const std::string& Key() const noexcept { return key_; }

    private:
        std::string key_;
        ValueOf read_;
        std::vector<const FieldInfo*> members_;
    };

    // The member values of the owner under a key (kept, not read).
    // NullReferenceError for a null owner, before anything is read.
    static MemberValueSequence MemberValues(std::string_view key, const Object* owner);

private:
    template <class T>
    static const T& NotNull(const T* value) {
        if (value == nullptr) ThrowNull();
        return *value;
    }
    [[noreturn]] static void ThrowNull();
};

} // namespace Veltor::Common
