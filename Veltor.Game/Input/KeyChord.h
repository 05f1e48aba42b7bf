#pragma once

// A key with the modifier keys held with it: the value of one key binding.
//
// Text form (files, settings): the key's name, one space and the modifiers'
// names, "A None", "F1 Shift, Ctrl"; a key or a modifier set without a name
// is written as its number. Parsing ignores letter case and accepts the key
// alone ("A").
//
// Equality needs a key: a chord without one (Invalid among them) equals no
// chord, not even itself, so that two unbound bindings never count as bound
// to the same chord. == is therefore not reflexive: never make a KeyChord the
// key of a hash or ordered container (there is deliberately no std::hash).

#include "Veltor.Game/Input/Keycode.h"
#include "Veltor.Game/Input/ModifierKeys.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {

class KeyChord {
public:
    static const KeyChord Invalid;

    // Between the translated names of a chord (KeyChordDisplayText).
    static constexpr std::string_view DisplaySeparator = " + ";

    constexpr KeyChord() = default;
    constexpr KeyChord(Keycode key, ModifierKeys modifiers) noexcept : key_(key), modifiers_(modifiers) {}
    constexpr explicit KeyChord(Keycode key) noexcept : key_(key) {}

    constexpr Keycode Key() const noexcept { return key_; }
    constexpr ModifierKeys Modifiers() const noexcept { return modifiers_; }
    constexpr bool IsValid() const noexcept { return key_ != Keycode::Unknown; }

    friend constexpr bool operator==(KeyChord a, KeyChord b) noexcept {
        return a.key_ != Keycode::Unknown && a.key_ == b.key_ && a.modifiers_ == b.modifiers_;
    }

    // The same key and modifiers, with or without a key: the reflexive
    // comparison, for telling whether a value changed.
    constexpr bool SameAs(KeyChord other) const noexcept {
        return key_ == other.key_ && modifiers_ == other.modifiers_;
    }

    constexpr int32_t GetHashCode() const noexcept {
        return static_cast<int32_t>(key_) ^ static_cast<int32_t>(modifiers_);
    }

    std::string ToString() const;
    // True and the chord for the text form. Otherwise false with Invalid: an
    // empty text, a first piece that is neither a key name nor a decimal
    // number, or modifiers that are neither names nor a decimal number.
    static bool TryParse(std::string_view text, KeyChord& chord);

private:
    Keycode key_ = Keycode::Unknown;
    ModifierKeys modifiers_ = ModifierKeys::None;
};

inline constexpr KeyChord KeyChord::Invalid{};

} // namespace Veltor
