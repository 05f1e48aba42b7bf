#pragma once

// A plain-text reference of described classes, written by the engine's
// documentation sub-commands: one block per class with its module, base,
// and, as the parts ask, its public fields (what content can set) and its
// public properties and methods (what scripts can call).
//
//   Veltor.Common.GroundMoverConfig (Veltor.Mods.Common)
//     base Veltor.ConditionalComponentConfig
//     field int Speed
//     property int Value { get; set; }
//     method int Add(int a, int b = 10)
//
// Classes are listed in their modules' registration order, so two runs over
// the same program print the same text.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class CodeModule;
class ContentManifest;
class ObjectCreator;
class TypeInfo;
} // namespace Veltor

namespace Veltor::Common {

class TypeDocumentation {
public:
    static constexpr int32_t MemberPart = 1; // properties and methods
    static constexpr int32_t FieldPart = 2;  // fields
    // The words choosing the parts: fields, members, or both.
    static constexpr std::array<std::string_view, 3> PartWords = {"fields", "members", "all"};

    // The parts a word chooses, or none for a word that is not one of them.
    static std::optional<int32_t> PartsForWord(std::string_view word);

    // The engine's own classes.
    explicit TypeDocumentation(int32_t parts);
    // The classes of the manifest's code modules.
    TypeDocumentation(const ContentManifest& manifest, int32_t parts);
    // One class, named as content names it: looked up in typeNamespace
    // ("Veltor.Common"), or in the content's search order when it is empty.
    TypeDocumentation(const ContentManifest& manifest, std::string typeName, std::string typeNamespace, int32_t parts);

    // The classes the documentation covers, in order. ArgumentError naming
    // the class when a single class was asked for and the creator has none
    // of that name.
    std::vector<const TypeInfo*> SelectTypes(const ObjectCreator& creator) const;
    // SelectTypes, each written as one block; gives the number of classes.
    int32_t Write(const ObjectCreator& creator, std::ostream& output) const;
    // The block of one class.
    std::string Describe(const TypeInfo& type, const CodeModule* module) const;

    int32_t Parts() const noexcept { return parts_; }

private:
    enum class Scope { Engine, Manifest, Single };

    Scope scope_;
    const ContentManifest* manifest_ = nullptr;
    std::string typeName_;
    std::string typeNamespace_;
    int32_t parts_;
};

} // namespace Veltor::Common
