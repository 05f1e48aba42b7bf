#pragma once

// Key bindings by name for the controls' tests: any name the test did not
// bind is bound to nothing.

#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyChord.h"

#include <map>
#include <string>
#include <string_view>

namespace Veltor::Common::UiTesting {

class FakeKeyBindings final : public KeyBindingLookup {
public:
    std::map<std::string, KeyChord, std::less<>> Chords;
    KeyChordRef Get(std::string_view name) const override {
        return KeyChordRef([this, name = std::string(name)] {
            auto found = Chords.find(name);
            return found == Chords.end() ? KeyChord::Invalid : found->second;
        });
    }
};

} // namespace Veltor::Common::UiTesting
