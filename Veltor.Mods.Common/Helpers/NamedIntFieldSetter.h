#pragma once

// Sets one non-public int32 field, found by name in the target's type
// description (its own class or a base), when the target's class has it;
// targets without such a field are left alone. Nothing is written by layout.

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
class Object;
}

namespace Veltor::Common {

class NamedIntFieldSetter {
public:
    explicit NamedIntFieldSetter(std::string fieldName) : fieldName_(std::move(fieldName)) {}

    const std::string& FieldName() const noexcept { return fieldName_; }
    // NullReferenceError for a null target; a field of that name that is
    // public or not an int32 is not this setter's and is left alone.
    void Set(Object* target, int32_t value) const;
    // The text read as an invariant int32 (FormatError otherwise), then Set.
    void SetFrom(Object* target, std::string_view text) const;

private:
    std::string fieldName_;
};

// 5 when the flag is set, otherwise the count, at least 1.
constexpr int32_t CountOrFive(bool flag, int32_t count) noexcept { return flag ? 5 : (count < 1 ? 1 : count); }

} // namespace Veltor::Common
