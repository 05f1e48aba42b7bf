#pragma once

// The shape the JSON type document commands share: each writes one JSON
// object, on one line, describing a list of classes that content can name:
//
//   {"version":"1.2","classes":[{"namespace":"Veltor.Common","name":"Armour",
//    "description":"...","related":[...],"fields":[{"key":"Thickness",
//    "default":"4","type":"Integer","genericType":"Int32","description":"",
//    "markers":[{"name":"Required","values":[]}]}]}],
//   "enums":[{"namespace":"Veltor.Common","name":"Stance",
//    "values":[{"name":"HoldFire","value":0}]}]}
//
// Component entries carry "required" (the configurations they need) after
// the description; plain entries end in "descriptors" (name, default, type,
// genericType, description) instead of fields. The version is the first
// argument, else the content manifest's. Free form: every argument list
// suits them.

#include "Veltor.Mods.Common/Tooling/DocumentationRecords.h"
#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ObjectCreator;
class TypeInfo;
} // namespace Veltor

namespace Veltor::Common {

class TypeDocJsonCommand : public UtilityCommand {
public:
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // Publishes the content, builds the document and writes it as one line;
    // 0. Nothing is written when building fails (the error passes out).
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

    // The document of the classes of the kind that pass the documentation
    // filter (DocumentationRecords::IsDocumented), in the list's order.
    static std::string BuildDocument(std::string_view version, std::span<const TypeInfo* const> classes,
                                     TypeDocKind kind);

    // The classes the command describes, in the order it writes them.
    virtual std::vector<const TypeInfo*> ClassList(const ObjectCreator& creator) const = 0;

    TypeDocKind Kind() const noexcept { return kind_; }

protected:
    // Standard output unless another stream is given.
    TypeDocJsonCommand(TypeDocKind kind, std::ostream* output) : kind_(kind), output_(output) {}

    // The classes of the creator's modules that are the type (derive from it
    // or implement it) and can be created, by namespace and then name.
    static std::vector<const TypeInfo*> SortedKind(const ObjectCreator& creator, const TypeInfo& kind);

private:
    TypeDocKind kind_;
    std::ostream* output_;
};

} // namespace Veltor::Common
