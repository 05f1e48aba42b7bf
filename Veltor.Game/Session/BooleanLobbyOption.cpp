/*
 * Supplies the key and text table that on/off options start from, and turns a bool default into
 * one of its keys.
 */
#include "Veltor.Game/Session/BooleanLobbyOption.h"

namespace Veltor {

const LobbyOption::ValueTable& BooleanLobbyOption::SharedValues() {
    // Built once and kept for the process, so LookupShared can return a reference into it.
    static const ValueTable table = [] {
        ValueTable values;
        values.Add(std::string(OnKey), std::string(OnText));
        values.Add(std::string(OffKey), std::string(OffText));
        return values;
    }();
    return table;
}

const std::string& BooleanLobbyOption::LookupShared(const std::string& key) { return SharedValues().Get(key); }

// The base receives a copy of the table. The default is a key, not a display text: false gives
// "False", not "Disabled".
BooleanLobbyOption::BooleanLobbyOption(const Localization* translations, std::string id, std::string name,
                                       std::optional<std::string> description, bool flagB, int32_t number,
                                       bool defaultOn, bool flagA)
    : LobbyOption(translations, std::move(id), std::move(name), std::move(description), flagB, number,
                  ValueTable(SharedValues()), std::string(defaultOn ? OnKey : OffKey), flagA) {}

} // namespace Veltor
