#include "Veltor.Mods.Yarv2/StorageValues/Records/LibraryOptions.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

bool LibraryOptions::NameIgnoringCase::operator()(std::string_view a, std::string_view b) const {
    return FoldCaseInvariant(a) < FoldCaseInvariant(b);
}

LibraryOptions::LibraryOptions(int32_t first, int32_t second, std::optional<std::string> name, ObjectRef value,
                               const std::map<std::string, ObjectRef>* properties)
    : first_(first), second_(second), name_(name ? std::move(*name) : std::string()), value_(std::move(value)) {
    if (properties == nullptr) return;
    for (const auto& [key, property] : *properties) {
        if (!properties_.emplace(key, property).second)
            throw ArgumentError(
                fmt::format("The property names '{}' and '{}' differ only in case.", properties_.find(key)->first, key),
                "properties");
    }
}

LibraryOptions LibraryOptions::Create(int32_t second, std::optional<std::string> name,
                                      const std::map<std::string, ObjectRef>* properties) {
    return LibraryOptions(0, second, std::move(name), nullptr, properties);
}

} // namespace Veltor::Yarv2
