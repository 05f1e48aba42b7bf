#pragma once

// The utility's "--class-reference": an HTML reference of the classes
// through which map scripts reach a match, class by class and member by
// member with the descriptions the classes carry (FieldDocumentationText).
// First the global tables, under the names scripts reach them by
// (ScriptGlobalNameMarker), then the entity and participant property
// groups, each family by class name. Framed by fixed lines that name the
// content package by its title. The arguments are not read and the content
// is not published.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ObjectCreator;
class TypeInfo;
} // namespace Veltor

namespace Veltor::Common {

class ClassReferenceDocCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--class-reference";
    // Between the lines of a member's description.
    static constexpr std::string_view DescriptionJoiner = " ";

    std::string_view Name() const override { return CommandName; }
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // InvalidOperationError naming the class for a global table without
    // its name marker; the lines before it stay written.
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

    // The global table classes that can be made, by class name.
    static std::vector<const TypeInfo*> TableClasses(const ObjectCreator& creator);
    // The entity property groups followed by the participant ones, all by
    // class name.
    static std::vector<const TypeInfo*> GroupClasses(const ObjectCreator& creator);
    // The part of the title before its first hyphen, without the spaces
    // around it: the game's name in "Game - Mod".
    static std::string TitlePart(std::string_view title);

private:
    static void WriteMembers(const UtilityContext& output, const TypeInfo& type);
};

} // namespace Veltor::Common
