#pragma once

// The storage library's options: two numbers, a name, one object of the
// caller's and named properties whose names are compared ignoring case.

#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class LibraryOptions {
public:
    // Orders names by their case-folded bytes, so "Key" and "key" are one name.
    struct NameIgnoringCase {
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using Properties = std::map<std::string, ObjectRef, NameIgnoringCase>;

    // The properties are copied (later changes to the caller's map are not
    // seen); two names that differ only in case are an ArgumentError, since
    // one of them would be lost. An absent name is the empty text.
    LibraryOptions(int32_t first, int32_t second, std::optional<std::string> name, ObjectRef value,
                   const std::map<std::string, ObjectRef>* properties);
    // First 0 and no value.
    static LibraryOptions Create(int32_t second, std::optional<std::string> name,
                                 const std::map<std::string, ObjectRef>* properties);

    int32_t First() const noexcept { return first_; }
    int32_t Second() const noexcept { return second_; }
    const std::string& Name() const noexcept { return name_; }
    const ObjectRef& Value() const noexcept { return value_; }
    const Properties& PropertyMap() const noexcept { return properties_; }

private:
    int32_t first_;
    int32_t second_;
    std::string name_;
    ObjectRef value_;
    Properties properties_;
};

} // namespace Veltor::Yarv2
