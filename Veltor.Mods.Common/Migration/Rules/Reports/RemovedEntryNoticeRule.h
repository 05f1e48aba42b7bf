#pragma once

// The shroud renderer moved from the entity rules to the world: the rule
// removes every shroud renderer entry (marked or not), says once per content
// that the world now draws the shroud, and renames the debug renderer entry
// to the debug overlay, keeping suffixes and removal marks.
//
// Once per content, not once per process: the notice is given again when a
// run starts over another content (BeforeMigration). A caller that stops
// right after the notice leaves that entity rule's rename undone.

#include "Veltor.Mods.Common/Migration/MigrationContentIdentity.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string_view>

namespace Veltor::Common {

class RemovedEntryNoticeRule final : public MigrationRule {
public:
    static constexpr std::string_view RemovedKey = "RenderShroud";
    static constexpr std::string_view OldKey = "RenderDebug";
    static constexpr std::string_view NewKey = "DebugOverlay";
    static constexpr std::string_view Notice =
        "The shroud is drawn by the world now: the entity rules lost their shroud renderers.";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> BeforeMigration(ContentContext& content) override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    MigrationContentIdentity content_;
    bool noticeGiven_ = false;
};

} // namespace Veltor::Common
