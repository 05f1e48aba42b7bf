#pragma once

// A reference to an entry of the world's named registry: held as the name
// the rules give, resolved against the running world each time it is asked
// (or as an entry given directly, which never consults a world). Reads from
// and writes to rules text as the name.

#include "Veltor.Game/Support/Types/Object.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class NamedWorldEntryRef {
public:
    NamedWorldEntryRef() = default;
    explicit NamedWorldEntryRef(std::shared_ptr<Object> entry) : entry_(std::move(entry)) {}
    explicit NamedWorldEntryRef(std::string name) : name_(std::move(name)) {}
    static NamedWorldEntryRef FromEntry(std::shared_ptr<Object> entry) { return NamedWorldEntryRef(std::move(entry)); }
    static NamedWorldEntryRef FromName(std::string name) { return NamedWorldEntryRef(std::move(name)); }

    const std::optional<std::string>& Name() const noexcept { return name_; }
    const std::shared_ptr<Object>& Entry() const noexcept { return entry_; }

    // The given entry, or the one the world entity's registry holds under
    // the name now. NullReferenceError without a world entity, a registry or
    // its table (or without a name); KeyNotFoundError for an unknown name.
    std::shared_ptr<Object> Resolve(const SimulationWorld& world) const;
    // Resolves on the first call of the result, then keeps the entry.
    std::function<std::shared_ptr<Object>()> ResolveLazily(const SimulationWorld& world) const;

    // Rules text: a text gives a reference by that name; any other value
    // gives an empty reference. Writing back gives the name (empty for a
    // reference made from an entry).
    static NamedWorldEntryRef Parse(std::string_view text) { return FromName(std::string(text)); }
    static NamedWorldEntryRef ConvertFrom(const std::any& value);
    std::string ToString() const { return name_.value_or(std::string()); }

private:
    std::optional<std::string> name_;
    std::shared_ptr<Object> entry_;
};

} // namespace Veltor::Common
