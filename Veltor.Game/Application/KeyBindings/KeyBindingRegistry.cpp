/*
 * Builds a table of chords in force from the merged definitions, lays the stored overrides over
 * it, and then flags collisions. Rebinding updates that table first, then the stored overrides,
 * then the conflict flags, because the conflict test reads the chord in force back from the table.
 * Names enter the chord table only together with a definition or after one has been found, so each
 * bound name can be looked up among the definitions.
 */
#include "Veltor.Game/Application/KeyBindings/KeyBindingRegistry.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextMerge.h"

namespace Veltor {

KeyBindingRegistry::KeyBindingRegistry(const ContentFileSystem& fileSystem, ChordTable* overrides,
                                       std::span<const std::string> definitionFiles)
    : KeyBindingRegistry(fileSystem, overrides, nullptr, definitionFiles) {}

KeyBindingRegistry::KeyBindingRegistry(const ContentFileSystem& fileSystem, UserSettings::OverrideTable* overrides,
                                       std::span<const std::string> definitionFiles)
    : KeyBindingRegistry(fileSystem, nullptr, overrides, definitionFiles) {}

UserSettings::OverrideValue KeyBindingRegistry::ToOverrideValue(KeyChord chord) {
    return {static_cast<int32_t>(chord.Key()), static_cast<int32_t>(chord.Modifiers())};
}

KeyChord KeyBindingRegistry::FromOverrideValue(UserSettings::OverrideValue value) {
    return KeyChord(static_cast<Keycode>(value.X), static_cast<ModifierKeys>(value.Y));
}

KeyBindingRegistry::KeyBindingRegistry(const ContentFileSystem& fileSystem, ChordTable* overrides,
                                       UserSettings::OverrideTable* settingsOverrides,
                                       std::span<const std::string> definitionFiles)
    : overrides_(overrides), settingsOverrides_(settingsOverrides), bindings_(std::make_shared<ChordTable>()) {
    for (const TextEntry& entry : LoadAndMergeTextFiles(fileSystem, definitionFiles)) {
        // Blank and comment lines carry no key.
        if (!entry.Key()) continue;
        std::string name(entry.Key().View());
        KeyBindingDefinition definition(name, entry.Node());
        // The name is copied here before the next statement moves it away.
        bindings_->Set(name, definition.DefaultChord());
        definitions_.Set(std::move(name), std::move(definition));
    }

    // Overrides wait until all definitions are loaded, since ApplyOverride drops any name it
    // cannot find among them.
    if (overrides_ != nullptr)
        for (const auto& [name, chord] : *overrides_) ApplyOverride(name, chord);
    if (settingsOverrides_ != nullptr)
        for (const auto& [name, value] : *settingsOverrides_) ApplyOverride(name, FromOverrideValue(value));

    // Flags compare bindings with each other, so they are computed once every chord is final.
    RefreshConflicts(nullptr);
}

void KeyBindingRegistry::ApplyOverride(const std::string& name, KeyChord chord) {
    const KeyBindingDefinition* definition = definitions_.Find(name);
    if (definition != nullptr && !definition->IsReadOnly()) bindings_->Set(name, chord);
}

void KeyBindingRegistry::StoreOverride(const std::string& name, KeyChord chord, bool isDefault) {
    if (overrides_ != nullptr) {
        // Without an entry, the next registry built over this table takes the chord from the
        // definition files, so a default changed there reaches the player.
        if (isDefault)
            overrides_->Remove(name);
        else
            overrides_->Set(name, chord);
    }
    if (settingsOverrides_ != nullptr) {
        if (isDefault)
            settingsOverrides_->Remove(name);
        else
            settingsOverrides_->Set(name, ToOverrideValue(chord));
    }
}

KeyChordRef KeyBindingRegistry::Get(std::string_view name) const {
    std::string key(name);
    // The lambda holds the shared table and its own copy of the key, not the registry, so a later
    // Set shows through it.
    if (bindings_->Contains(key))
        return KeyChordRef([bindings = bindings_, key = std::move(key)] { return bindings->Get(key); });
    KeyChord literal;
    KeyChord::TryParse(name, literal);
    return KeyChordRef([literal] { return literal; });
}

void KeyBindingRegistry::Set(std::string_view name, KeyChord chord) {
    const std::string key(name);
    KeyBindingDefinition* definition = definitions_.Find(key);
    if (definition == nullptr || definition->IsReadOnly()) return;

    bindings_->Set(key, chord);
    // By fields, not chord equality: unbinding a binding that has no
    // default key is a return to its default too, and leaves no entry.
    StoreOverride(key, chord, chord.SameAs(definition->DefaultChord()));

    const bool hadConflict = definition->HasConflict();
    definition->SetHasConflict(HasConflict(*definition));
    // Conflicts are mutual: if this binding had none before and has none now, no other flag can
    // have changed. When it leaves a chord it shared with one other binding, that binding's flag
    // must be cleared too, hence the refresh.
    if (!hadConflict && !definition->HasConflict()) return;
    RefreshConflicts(definition);
}

const KeyBindingDefinition* KeyBindingRegistry::FindConflict(const KeyBindingDefinition& definition,
                                                             KeyChord chord) const {
    for (const auto& [name, bound] : *bindings_) {
        // The binding's own entry must be skipped, or it would collide with itself.
        if (name == definition.Name() || bound != chord) continue;
        const KeyBindingDefinition& other = definitions_.Get(name);
        if (other.SharesContextWith(definition)) return &other;
    }
    return nullptr;
}

// The pointers lead into the registry's own table, so they must not be used after it is destroyed.
std::vector<const KeyBindingDefinition*> KeyBindingRegistry::Definitions() const {
    std::vector<const KeyBindingDefinition*> result;
    result.reserve(definitions_.Count());
    for (const auto& [name, definition] : definitions_) result.push_back(&definition);
    return result;
}

void KeyBindingRegistry::RefreshConflicts(const KeyBindingDefinition* except) {
    // Each definition scans the chord table, so 100 bindings can cost up to 10,000 chord
    // comparisons; Set avoids this when no conflict is involved.
    for (std::size_t i = 0; i < definitions_.Count(); ++i) {
        KeyBindingDefinition& definition = *definitions_.Find(definitions_.At(i).first);
        if (&definition != except) definition.SetHasConflict(HasConflict(definition));
    }
}

bool KeyBindingRegistry::HasConflict(const KeyBindingDefinition& definition) const {
    return FindConflict(definition, Get(definition.Name()).GetValue()) != nullptr;
}

} // namespace Veltor
