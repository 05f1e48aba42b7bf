#pragma once

// A live reference to the chord of a key binding: the chord is read again on
// every access, so a reference taken before the player rebinds the key sees
// the new chord.

#include "Veltor.Game/Input/KeyChord.h"
#include "Veltor.Game/Input/KeyboardInput.h"

#include <functional>
#include <utility>

namespace Veltor {

class KeyChordRef {
public:
    // Always Invalid.
    KeyChordRef() : read_([] { return KeyChord::Invalid; }) {}
    // An empty function reads Invalid.
    explicit KeyChordRef(std::function<KeyChord()> read) : read_(std::move(read)) {
        if (!read_) read_ = [] { return KeyChord::Invalid; };
    }

    KeyChord GetValue() const { return read_(); }

    // Whether the event's key and modifiers are the chord's. A plain
    // comparison of the two: unlike chord equality it needs no key.
    bool IsActivatedBy(const KeyboardInput& input) const {
        const KeyChord chord = GetValue();
        return input.KeyCode == chord.Key() && input.Modifiers == chord.Modifiers();
    }

private:
    std::function<KeyChord()> read_;
};

} // namespace Veltor
