#pragma once

// What the options panel's handlers read and change of the settings object
// the panel edits: the selected entry (by name), a stored value, a set of
// int32 flags, the text of an entry, the operation the panel's buttons
// forward to, and the notice that something changed.

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Common {

class OptionsPanelTarget {
public:
    virtual ~OptionsPanelTarget() = default;

    virtual std::optional<std::string> SelectedEntry() const = 0;
    virtual void SetSelectedEntry(const std::string& entry) = 0;
    virtual int32_t StoredValue() const = 0;
    virtual void SetStoredValue(int32_t value) = 0;
    virtual int32_t Flags() const = 0;
    virtual void SetFlags(int32_t flags) = 0;
    virtual std::string EntryText(const std::string& entry) const = 0;
    // The operation behind the panel's forwarding buttons.
    virtual void Apply(int32_t value) = 0;
    // Something the panel shows changed.
    virtual void Changed() = 0;
};

} // namespace Veltor::Common
