#pragma once

// The shared behaviour of the resource limit records (ResourcePolicy and its
// limit groups): immutable values that compare field by field, hash by the
// record convention of Support/Values/RecordHash.h, copy without re-checking their
// constraints and print as "Name { field = value, ... }".
//
// A record derives from LimitRecord<Itself> and lists its fields for it:
//     static constexpr std::string_view TypeName = "...";
//     static constexpr std::array<std::string_view, N> FieldNames = {...};
//     auto Fields() const noexcept { return std::tie(field1_, ...); }
// Fields are int32, int64 or shared pointers to other records.

#include "Veltor.Game/Support/Values/RecordHash.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace Veltor {

namespace LimitRecordDetail {

// ArgumentOutOfRangeError naming the parameter when value is not above 0.
int32_t RequirePositive(int32_t value, std::string_view parameterName);
int64_t RequirePositive(int64_t value, std::string_view parameterName);

void AppendFieldText(std::string& text, int64_t value);

inline bool FieldEquals(int32_t a, int32_t b) noexcept { return a == b; }
inline bool FieldEquals(int64_t a, int64_t b) noexcept { return a == b; }
// Two absent records are equal; an absent and a present one are not.
template <class Record>
bool FieldEquals(const std::shared_ptr<const Record>& a, const std::shared_ptr<const Record>& b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return *a == *b;
}

inline int32_t FieldHash(int32_t value) noexcept { return RecordFieldHash(value); }
inline int32_t FieldHash(int64_t value) noexcept { return RecordFieldHash(value); }
template <class Record>
int32_t FieldHash(const std::shared_ptr<const Record>& record) {
    return record ? record->Hash() : 0;
}

inline void AppendFieldText(std::string& text, int32_t value) { AppendFieldText(text, static_cast<int64_t>(value)); }
template <class Record>
void AppendFieldText(std::string& text, const std::shared_ptr<const Record>& record) {
    text += record ? record->ToString() : std::string("null");
}

} // namespace LimitRecordDetail

template <class Derived>
class LimitRecord {
public:
    static int32_t RequirePositive(int32_t value, std::string_view parameterName) {
        return LimitRecordDetail::RequirePositive(value, parameterName);
    }
    static int64_t RequirePositive(int64_t value, std::string_view parameterName) {
        return LimitRecordDetail::RequirePositive(value, parameterName);
    }

    // A new instance with the same fields.
    std::shared_ptr<const Derived> Copy() const { return std::make_shared<const Derived>(Self()); }

    int32_t Hash() const {
        int32_t hash = RecordTypeHash<Derived>();
        std::apply(
            [&](const auto&... field) { ((hash = RecordHashStep(hash, LimitRecordDetail::FieldHash(field))), ...); },
            Self().Fields());
        return hash;
    }

    std::string ToString() const {
        std::string text(Derived::TypeName);
        text += " { ";
        std::size_t index = 0;
        std::apply(
            [&](const auto&... field) {
                ((text += index == 0 ? "" : ", ", text += Derived::FieldNames[index++], text += " = ",
                  LimitRecordDetail::AppendFieldText(text, field)),
                 ...);
            },
            Self().Fields());
        text += " }";
        return text;
    }

    // Records of different types never compare: the operator takes only
    // records of one exact type.
    friend bool operator==(const Derived& a, const Derived& b) {
        if (&a == &b) return true;
        return FieldsEqual(a.Fields(), b.Fields(), std::make_index_sequence<Derived::FieldNames.size()>{});
    }

protected:
    LimitRecord() = default;

private:
    const Derived& Self() const noexcept { return static_cast<const Derived&>(*this); }

    template <class Tuple, std::size_t... I>
    static bool FieldsEqual(const Tuple& a, const Tuple& b, std::index_sequence<I...>) {
        return (LimitRecordDetail::FieldEquals(std::get<I>(a), std::get<I>(b)) && ...);
    }
};

} // namespace Veltor
