#pragma once

// The key bindings of the loaded content: the definitions of the content's
// key-binding definition files (merged in order, later files overriding
// earlier ones) with the player's overrides from the settings on top. It
// answers the chord bound to a name through live references and flags the
// definitions whose chord collides with another binding in a shared context.
//
// The overrides table is the settings' own: the registry writes every
// rebinding into it (and drops an entry set back to its default), so saving
// the settings keeps the player's keys. The user settings keep a chord as
// their two-number override value (key code, modifier flags). Game thread
// only.

#include "Veltor.Game/Application/KeyBindings/KeyBindingDefinition.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyChord.h"
#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class ContentFileSystem;

class KeyBindingRegistry final : public KeyBindingLookup {
public:
    using ChordTable = OrderedMap<std::string, KeyChord>;

    // Reads the definition files (the content manifest's list) through the
    // file system; their errors (a missing file, bad data-tree text, a chord
    // that does not parse) pass on. `overrides` may be null; otherwise it
    // must outlive the registry. Overrides of names that are not defined, or
    // of read-only definitions, are kept in the table but not applied.
    KeyBindingRegistry(const ContentFileSystem& fileSystem, ChordTable* overrides,
                       std::span<const std::string> definitionFiles);
    // The same over the user settings' override table (see the top).
    KeyBindingRegistry(const ContentFileSystem& fileSystem, UserSettings::OverrideTable* overrides,
                       std::span<const std::string> definitionFiles);
    // Without overrides.
    KeyBindingRegistry(const ContentFileSystem& fileSystem, std::nullptr_t,
                       std::span<const std::string> definitionFiles)
        : KeyBindingRegistry(fileSystem, static_cast<ChordTable*>(nullptr), definitionFiles) {}

    // A chord as the settings store it, and back.
    static UserSettings::OverrideValue ToOverrideValue(KeyChord chord);
    static KeyChord FromOverrideValue(UserSettings::OverrideValue value);

    KeyBindingRegistry(const KeyBindingRegistry&) = delete;
    KeyBindingRegistry& operator=(const KeyBindingRegistry&) = delete;

    // For a defined name, a reference that reads the binding's chord in force
    // at each access (it stays valid after the registry is gone). Any other
    // name is read once as a chord written in place of a name ("F5 Ctrl"),
    // and the reference gives that chord, or Invalid.
    KeyChordRef Get(std::string_view name) const override;

    // Rebinds a defined, writable binding and updates the overrides and the
    // conflict flags; anything else is ignored.
    void Set(std::string_view name, KeyChord chord);

    // The first other binding, in definition order, whose chord equals
    // `chord` and that shares a context with the definition; null when there
    // is none (an invalid chord never conflicts).
    const KeyBindingDefinition* FindConflict(const KeyBindingDefinition& definition, KeyChord chord) const;

    // In the order the files gave them.
    std::vector<const KeyBindingDefinition*> Definitions() const;

private:
    KeyBindingRegistry(const ContentFileSystem& fileSystem, ChordTable* overrides,
                       UserSettings::OverrideTable* settingsOverrides, std::span<const std::string> definitionFiles);
    void ApplyOverride(const std::string& name, KeyChord chord);
    void StoreOverride(const std::string& name, KeyChord chord, bool isDefault);

    bool HasConflict(const KeyBindingDefinition& definition) const;
    // Recomputes every definition's flag but that of `except` (may be null).
    void RefreshConflicts(const KeyBindingDefinition* except);

    // At most one of the two is set.
    ChordTable* overrides_;
    UserSettings::OverrideTable* settingsOverrides_;
    OrderedMap<std::string, KeyBindingDefinition> definitions_;
    // Shared with the references handed out.
    std::shared_ptr<ChordTable> bindings_;
};

} // namespace Veltor
