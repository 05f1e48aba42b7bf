#pragma once

// Where a key binding's name is turned into a live chord reference: the
// key-binding registry of the loaded content. The content that loads a
// registry makes it the current one (and takes it back when it goes), so
// that content fields that name a binding can be read without reaching for
// the content itself.

#include "Veltor.Game/Input/KeyChordRef.h"

#include <memory>
#include <string_view>

namespace Veltor {

class KeyBindingLookup {
public:
    virtual ~KeyBindingLookup() = default;
    virtual KeyChordRef Get(std::string_view name) const = 0;

    // The lookup of the currently loaded content; null when none is loaded.
    // Any thread may ask and set.
    static std::shared_ptr<const KeyBindingLookup> Current();
    // Returns the previous one.
    static std::shared_ptr<const KeyBindingLookup> SetCurrent(std::shared_ptr<const KeyBindingLookup> lookup);
};

} // namespace Veltor
