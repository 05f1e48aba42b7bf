#pragma once

// One configurable option of a match as the lobby shows it: its id, its
// label and description in the player's language where the rules translate
// them, its values with their display texts, the default value and three
// presentation settings of the screens that show options. Components offer
// their options built from their configuration.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class Localization;

class LobbyOption {
public:
    using ValueTable = OrderedMap<std::string, std::string>;

    // Translations write a line break as this text; the description shows
    // a real one.
    static constexpr std::string_view EscapedLineBreak = "\\n";

    // NullReferenceError without a translation context. Name, description
    // and display texts are translation keys where the context knows them
    // and shown as given otherwise.
    LobbyOption(const Localization* translations, std::string id, std::string name,
                std::optional<std::string> description, bool flagB, int32_t number, const ValueTable& values,
                std::string defaultValue, bool flagA);
    virtual ~LobbyOption() = default;

    const std::string& Id() const noexcept { return id_; }
    const std::string& Name() const noexcept { return name_; }
    const std::optional<std::string>& Description() const noexcept { return description_; }
    const ValueTable& Values() const noexcept { return values_; }
    const std::string& DefaultValue() const noexcept { return defaultValue_; }
    bool FlagA() const noexcept { return flagA_; }
    bool FlagB() const noexcept { return flagB_; }
    int32_t Number() const noexcept { return number_; }

    // The display text of a value; KeyNotFoundError for an unknown key.
    const std::string& ValueEntry(const std::string& key) const { return values_.Get(key); }
    // The display text of a value; a value the option does not list (a
    // setup written by hand) shows as it stands.
    std::string Caption(const std::string& value) const {
        const std::string* text = values_.Find(value);
        return text != nullptr ? *text : value;
    }

protected:
    static std::string Translate(const Localization& translations, const std::string& text);

private:
    std::string id_;
    std::string name_;
    std::optional<std::string> description_;
    ValueTable values_;
    std::string defaultValue_;
    bool flagA_;
    bool flagB_;
    int32_t number_;
};

} // namespace Veltor
