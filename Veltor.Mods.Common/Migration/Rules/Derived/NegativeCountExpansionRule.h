#pragma once

// Burst counts below zero meant "count down from the burst start": a weapon
// entry whose burst is negative gets the explicit list of its burst delays,
// start - 1 downwards, (-burst x multiplier) of them, and loses the burst
// and its start. An entry without a burst of its own takes the defaults
// entry's burst only when it has a start or multiplier of its own (else the
// defaults' list serves it as it is). A missing start or multiplier comes
// from the entry itself, then from the weapon's defaults entry, then from
// the merged weapon (its entry and its defaults entry). Every entry is
// decided before any changes, so the defaults entry still serves the others
// when it is rewritten too.
//
// A list longer than MaximumCount (or of negative length) is refused with
// the weapon as it was: one line of mod text never allocates gigabytes. A
// weapon whose merged form is not at hand (the hook has not run, or the
// merged weapon or entry is missing) is left alone with a log line.

#include "Veltor.Game/DataTree/MutableTextEntry.h"
#include "Veltor.Mods.Common/Migration/MigrationContentIdentity.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include "Veltor.Mods.Common/Migration/ResolvedWeaponsHook.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class NegativeCountExpansionRule final : public MigrationRule, public ResolvedWeaponsHook {
public:
    static constexpr std::string_view DefaultsKey = "Defaults";
    static constexpr std::string_view CountKey = "Burst";
    static constexpr std::string_view StartKey = "BurstStart";
    static constexpr std::string_view MultiplierKey = "BurstMultiplier";
    static constexpr std::string_view ListKey = "BurstDelays";
    static constexpr int32_t MaximumCount = 65536;

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> BeforeMigration(ContentContext& content) override;
    Generator<std::string> BeforeResolvedWeapons(ContentContext& content,
                                                 std::vector<MutableTextEntry>& merged) override;
    Generator<std::string> MigrateWeaponNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    MigrationContentIdentity content_;
    std::optional<std::vector<MutableTextEntry>> resolvedDefinitions_;
    std::deque<std::function<void()>> pendingChanges_;
};

} // namespace Veltor::Common
