/*
 * Turns deploy entries into transformation entries in two passes over the same entity rule: the
 * first reads and converts the times, the second edits the entries and takes the times back by
 * position. While editing, it decides from the facing whether a condition is needed and whether
 * the entry must be reported. The reports gather in a map that lives across entity rules, and
 * AfterMigration turns them into one message and empties the map.
 */
#include "Veltor.Mods.Common/Migration/Rules/Entries/EntryKindReplacementRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/Rules/MigrationReportText.h"

#include <cstdint>
#include <optional>

namespace Veltor::Common {

// Named apart from the rest of the module, which shares unity batches.
namespace EntryKindReplacementKeys {

constexpr std::string_view DeployTarget = "DeployedActor";
constexpr std::string_view TransformTarget = "IntoActor";
constexpr std::string_view NoTarget = "none";
constexpr std::string_view DeployTime = "DeployTime";
constexpr std::string_view TransformTime = "TransformTime";
// Serves as both the transform time and the pause time of a deploy that gave no time.
constexpr int32_t DefaultDeployTime = 3;
constexpr std::string_view PauseTime = "PauseTime";
constexpr std::string_view DeployFacing = "Facing";
// The facing a deploy kept, and the one that let it deploy facing anywhere.
constexpr std::string_view KeptFacing = "keep";
constexpr std::string_view AnyFacing = "any";
constexpr std::string_view SkipMakeAnimation = "SkipMakeAnimation";
constexpr std::string_view RequiresIdle = "RequiresIdle";
constexpr std::string_view TransformVoice = "Voice";
constexpr std::string_view ActionVoice = "Action";
constexpr std::string_view NeededCondition = "RequiresCondition";
constexpr std::string_view DeployedCondition = "deployed";
constexpr std::string_view GrantedCondition = "GrantedCondition";
constexpr std::string_view DeploySound = "DeploySound";
constexpr std::string_view TransformSound = "TransformSound";
constexpr std::string_view NoDeployCursor = "NoDeployCursor";
constexpr std::string_view BlockedCursor = "BlockedCursor";
constexpr std::string_view LocationSeparator = "\n";

} // namespace EntryKindReplacementKeys

std::string EntryKindReplacementRule::Name() const { return "Deploys as transformations"; }
std::string EntryKindReplacementRule::Description() const {
    return "Rewrites the deploy entries of entity rules into transformation entries.";
}

Generator<std::string> EntryKindReplacementRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    using namespace EntryKindReplacementKeys;
    const std::string location = MigrationReportText::DefinitionLocation(node);
    // Every deploy time first, so that a bad one leaves the entity rule as it was.
    std::vector<std::optional<int32_t>> times;
    for (MutableTextEntry* deploy : MigrationNodeOps::ChildrenWithKey(node, std::string(OldKind), true, true)) {
        const MutableTextEntry* time = MigrationNodeOps::LastChildWithKey(*deploy, DeployTime, true);
        // An empty optional stands for a deploy without a time, so the list has one element per
        // deploy and positions match in the second pass.
        times.push_back(time == nullptr ? std::nullopt : std::optional(MigrationNodeOps::ValueAs<int32_t>(*time)));
    }
    bool companionNeeded = false;
    std::size_t index = 0;
    // Same search as in the first pass, so the order is the same. The entries keep their old key
    // until the end of their own turn.
    for (MutableTextEntry* deploy : MigrationNodeOps::ChildrenWithKey(node, std::string(OldKind), true, true)) {
        MutableTextEntry& entry = *deploy;
        if (MigrationNodeOps::LastChildWithKey(entry, DeployTarget, true) != nullptr)
            MigrationNodeOps::ReplaceChildKeys(entry, DeployTarget, TransformTarget, true, true);
        else
            MigrationNodeOps::AppendValueChild(entry, TransformTarget, std::string(NoTarget));
        const std::optional<int32_t> time = times.at(index++);
        if (time)
            MigrationNodeOps::ReplaceChildKeys(entry, DeployTime, TransformTime, true, true);
        else
            MigrationNodeOps::AppendValueChild(entry, TransformTime, DefaultDeployTime);
        // The pause equals the transform time: a deploy time of 5 gives 5 for both, and a missing
        // one gives 3 for both.
        MigrationNodeOps::AppendValueChild(entry, PauseTime, time.value_or(DefaultDeployTime));
        // Without a facing the condition is asked for and nothing is reported. With "keep" neither
        // happens, with "any" the condition is asked for, and with another value, such as 128, or
        // with no value at all, the condition is asked for and the entry is reported.
        bool askCompanion = true;
        if (const MutableTextEntry* facing = MigrationNodeOps::LastChildWithKey(entry, DeployFacing, true)) {
            const std::string_view text = facing->Node.Value.View();
            const bool given = static_cast<bool>(facing->Node.Value);
            askCompanion = !(given && text == KeptFacing);
            if (askCompanion && !(given && text == AnyFacing))
                entriesByLocation_[location].emplace_back(entry.Key.View());
            // Deleted after the last use of the text, which is a view into this entry's value.
            MigrationNodeOps::DeleteChild(entry, facing);
        }
        MigrationNodeOps::AppendValueChild(entry, SkipMakeAnimation, false);
        MigrationNodeOps::AppendValueChild(entry, RequiresIdle, true);
        MigrationNodeOps::AppendValueChild(entry, TransformVoice, std::string(ActionVoice));
        if (askCompanion) {
            MigrationNodeOps::AppendValueChild(entry, NeededCondition, std::string(DeployedCondition));
            companionNeeded = true;
        }
        MigrationNodeOps::ReplaceChildKeys(entry, DeploySound, TransformSound, true, true);
        MigrationNodeOps::ReplaceChildKeys(entry, NoDeployCursor, BlockedCursor, true, true);
        // The key changes last, so the report above has recorded the entry under the key it had in
        // the content.
        MigrationNodeOps::ReplaceKey(entry, NewKind, true, true);
    }
    // One granting entry serves all the deploys of the entity rule. It is appended after the loop,
    // because the loop works through pointers into this node's children.
    if (companionNeeded) {
        MutableTextEntry companion(SharedText(CompanionKey), SharedText(""), SharedText());
        MigrationNodeOps::AppendValueChild(companion, GrantedCondition, std::string(DeployedCondition));
        MigrationNodeOps::AppendChild(node, std::move(companion));
    }
    co_return;
}

Generator<std::string> EntryKindReplacementRule::AfterMigration(ContentContext&) {
    using namespace EntryKindReplacementKeys;
    if (!entriesByLocation_.Empty()) {
        std::vector<std::string> groups;
        // A group is the location, a line break and the bulleted keys; the groups are then
        // bulleted in turn, so the keys form a nested list.
        for (const auto& [location, keys] : entriesByLocation_)
            groups.push_back(location + std::string(LocationSeparator) +
                             MigrationNodeOps::FormatMigrationMessages(keys, 0, MigrationReportText::Bullet));
        co_yield "These deploys turned to a facing of their own, which transformations do not; check them:\n" +
            MigrationNodeOps::FormatMigrationMessages(groups, 0, MigrationReportText::Bullet);
    }
    // Runs when the caller resumes the generator after the message, and keeps these entries out of
    // the next run's report.
    entriesByLocation_.Clear();
}

const TypeInfo& EntryKindReplacementRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<EntryKindReplacementRule>("EntryKindReplacementRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
