#pragma once

// One rule that upgrades older rules or maps to the current form. Rules are
// classes of their own, made by name through the object creator or held in
// the groups of the MigrationRuleRegistry; each names and describes itself.
//
// Every operation gives a lazy sequence of manual-step messages: what the
// rule could not do by itself and the user has to. Nothing happens when an
// operation is called; the rule reads and edits the entries it was given
// only while its sequence is consumed, and the runner (MigrationRunner)
// drains each sequence before it moves on, so the edits happen in the
// runner's order. Every default body yields nothing.
//
// A rule object of the path table lives for the process and is reused for
// every run: a rule that collects texts empties its collection when it has
// reported it, and a rule whose state must last across one content's mod
// run and its map runs keeps a MigrationContentIdentity and starts afresh in
// BeforeMigration when the content changed.

#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <string>

namespace Veltor {
class ContentContext;
class TypeInfo;
struct MutableTextEntry;
} // namespace Veltor

namespace Veltor::Common {

class MigrationRule : public Object {
public:
    virtual std::string Name() const = 0;
    virtual std::string Description() const = 0;

    // First and last of every run over a mod or a map.
    virtual Generator<std::string> BeforeMigration(ContentContext& content);
    virtual Generator<std::string> AfterMigration(ContentContext& content);

    // One keyed top-level entry of a file of its kind (layout entries at
    // every depth); see MigrationRunner for which files each one walks.
    virtual Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node);
    virtual Generator<std::string> MigrateWeaponNode(ContentContext& content, MutableTextEntry& node);
    virtual Generator<std::string> MigrateSequenceNode(ContentContext& content, MutableTextEntry& node);
    virtual Generator<std::string> MigrateListTwelveNode(ContentContext& content, MutableTextEntry& node);
    virtual Generator<std::string> MigrateLayoutNode(ContentContext& content, MutableTextEntry& node);
    virtual Generator<std::string> MigrateListFiveNode(ContentContext& content, MutableTextEntry& node);
    virtual Generator<std::string> MigrateMapEntityNode(ContentContext& content, MutableTextEntry& node);

    static const TypeInfo& StaticType();
};

} // namespace Veltor::Common
