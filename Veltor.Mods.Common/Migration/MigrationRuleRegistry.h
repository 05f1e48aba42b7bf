#pragma once

// The groups of migration rules (MigrationPath), in registration order, and
// how a caller picks the rules to run: a rule class by its name, or a group
// by its name. Shared() is the program's table; it holds no group until the
// program's rules are registered in it.
//
// The three selectors are what the queries hand their sequence operations:
// GroupNameOf and VirtualValueOf capture nothing; NameMatches captures the
// name asked for. Each raises NullReferenceError for an absent argument.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class ObjectCreator;
class TypeInfo;
} // namespace Veltor

namespace Veltor::Common {

class MigrationRule;
struct MigrationPath;

class MigrationRuleRegistry {
public:
    using RuleList = std::vector<std::shared_ptr<MigrationRule>>;
    using GroupMatch = std::function<bool(const MigrationPath*)>;

    MigrationRuleRegistry() = default;
    explicit MigrationRuleRegistry(std::vector<MigrationPath> groups);
    ~MigrationRuleRegistry();
    MigrationRuleRegistry(MigrationRuleRegistry&&) noexcept;
    MigrationRuleRegistry& operator=(MigrationRuleRegistry&&) noexcept;

    static MigrationRuleRegistry& Shared();

    const std::vector<MigrationPath>& Groups() const noexcept { return groups_; }
    void Register(MigrationPath group);

    // The names of the groups, in list order.
    std::vector<std::optional<std::string>> GroupNames() const;
    // The names of the creatable rule classes the creator knows, in its
    // order. NullReferenceError for no creator.
    static std::vector<std::string> MapEntries(const ObjectCreator* creator);
    // The rules for a name: a new rule of the class the source gives the
    // name, when that class is a rule; else the expansion of the first group
    // of that name (Expand with chain); none when no group has it.
    // NullReferenceError for no source; InvalidCastError for a rule class
    // whose object is no rule.
    std::optional<RuleList> FindByName(const ObjectCreator* source, const std::optional<std::string>& name,
                                       bool chain) const;
    // The group's rules, followed with chain by the expansion of the first
    // group its chained name names. InvalidOperationError when no group has
    // that name, or when the chain comes back to a group it passed.
    RuleList Expand(const MigrationPath& group, bool chain) const;

    // The group's name.
    static const std::optional<std::string>& GroupNameOf(const MigrationPath* group);
    // The class's name.
    static const std::string& VirtualValueOf(const TypeInfo* type);
    // Whether a group's name equals the name: ordinal, whole texts; two
    // absent names are equal.
    static GroupMatch NameMatches(std::optional<std::string> name);

private:
    const MigrationPath* FindGroup(const GroupMatch& match) const;

    std::vector<MigrationPath> groups_;
};

} // namespace Veltor::Common
