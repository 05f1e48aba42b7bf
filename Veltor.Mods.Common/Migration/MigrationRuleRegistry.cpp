/*
 * Keeps rule groups in the order they were registered and finds rules by class name or by group
 * name. FindByName tries the class first and then the groups, where Expand collects a group's
 * rules and, if asked, follows the chain by name through FindGroup. Groups own their rules through
 * shared pointers, so a returned list shares the groups' rule objects and keeps them alive, while
 * a class lookup makes a new one.
 */
#include "Veltor.Mods.Common/Migration/MigrationRuleRegistry.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationPath.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Veltor::Common {

MigrationRuleRegistry::MigrationRuleRegistry(std::vector<MigrationPath> groups) : groups_(std::move(groups)) {}
// Defined here, where MigrationPath is a complete type, as destroying the vector of groups
// requires.
MigrationRuleRegistry::~MigrationRuleRegistry() = default;
MigrationRuleRegistry::MigrationRuleRegistry(MigrationRuleRegistry&&) noexcept = default;
MigrationRuleRegistry& MigrationRuleRegistry::operator=(MigrationRuleRegistry&&) noexcept = default;

MigrationRuleRegistry& MigrationRuleRegistry::Shared() {
    static MigrationRuleRegistry shared;
    return shared;
}

// Names are not checked for duplicates; a later group of the same name is kept but lookups reach
// the earlier one. Growing the vector may invalidate pointers to groups.
void MigrationRuleRegistry::Register(MigrationPath group) { groups_.push_back(std::move(group)); }

const std::optional<std::string>& MigrationRuleRegistry::GroupNameOf(const MigrationPath* group) {
    if (group == nullptr) throw NullReferenceError("A migration rule group is absent.");
    return group->SourceTag;
}

const std::string& MigrationRuleRegistry::VirtualValueOf(const TypeInfo* type) {
    if (type == nullptr) throw NullReferenceError("A migration rule class is absent.");
    return type->Name();
}

MigrationRuleRegistry::GroupMatch MigrationRuleRegistry::NameMatches(std::optional<std::string> name) {
    // The name is moved into the test, so it does not depend on the caller's string. Two absent
    // names compare equal, so an absent name finds a group without a tag.
    return [name = std::move(name)](const MigrationPath* group) { return GroupNameOf(group) == name; };
}

std::vector<std::optional<std::string>> MigrationRuleRegistry::GroupNames() const {
    std::vector<std::optional<std::string>> names;
    names.reserve(groups_.size());
    for (const MigrationPath& group : groups_) names.push_back(GroupNameOf(&group));
    return names;
}

std::vector<std::string> MigrationRuleRegistry::MapEntries(const ObjectCreator* creator) {
    if (creator == nullptr) throw NullReferenceError("MapEntries needs an object creator.");
    std::vector<std::string> names;
    for (const TypeInfo* type : creator->GetTypesAssignableTo<MigrationRule>())
        if (type->IsCreatable()) names.push_back(VirtualValueOf(type));
    return names;
}

// The first match in registration order wins, and the pointer is good only until the groups
// change.
const MigrationPath* MigrationRuleRegistry::FindGroup(const GroupMatch& match) const {
    for (const MigrationPath& group : groups_)
        if (match(&group)) return &group;
    return nullptr;
}

std::optional<MigrationRuleRegistry::RuleList> MigrationRuleRegistry::FindByName(const ObjectCreator* source,
                                                                                 const std::optional<std::string>& name,
                                                                                 bool chain) const {
    if (source == nullptr) throw NullReferenceError("FindByName needs an object creator.");
    const GroupMatch match = NameMatches(name);
    // An absent name skips the class lookup and can only find a group.
    if (name) {
        const TypeInfo* type = source->FindType(*name);
        if (type != nullptr && type->Is(MigrationRule::StaticType())) {
            std::unique_ptr<Object> made = ObjectCreator::CreateDefault(*type);
            MigrationRule* rule = TypeCast<MigrationRule>(made.get());
            if (rule == nullptr)
                throw InvalidCastError(fmt::format("The class '{}' made no migration rule.", type->Name()));
            made.release();
            // A class gives a list of one fresh rule, and chain has no effect on it. A group of
            // the same name is not reached.
            return RuleList{std::shared_ptr<MigrationRule>(rule)};
        }
    }
    const MigrationPath* group = FindGroup(match);
    // An unknown name is an ordinary empty answer, whereas an unknown name inside a chain raises
    // in Expand.
    if (group == nullptr) return std::nullopt;
    return Expand(*group, chain);
}

MigrationRuleRegistry::RuleList MigrationRuleRegistry::Expand(const MigrationPath& group, bool chain) const {
    RuleList rules;
    std::vector<const MigrationPath*> passed;
    for (const MigrationPath* at = &group;;) {
        // Groups are told apart by address, which holds because nothing is registered during the
        // walk. If A chains to B and B to A, the third step meets A again and raises; without this
        // the list would grow endlessly.
        if (std::find(passed.begin(), passed.end(), at) != passed.end())
            throw InvalidOperationError(
                fmt::format("The migration rule groups chain back to '{}'.", at->SourceTag.value_or("")));
        passed.push_back(at);
        rules.insert(rules.end(), at->Rules.begin(), at->Rules.end());
        // Tested after the group's own rules are added, so they are returned even without
        // chaining. With it, "rules-1" gives its rules, then those of "rules-2" and "rules-3".
        if (!chain || !at->ChainedTag) return rules;
        const MigrationPath* next = FindGroup(NameMatches(at->ChainedTag));
        if (next == nullptr)
            throw InvalidOperationError(fmt::format("No migration rule group is named '{}', which '{}' chains to.",
                                                    *at->ChainedTag, at->SourceTag.value_or("")));
        at = next;
    }
}

} // namespace Veltor::Common
