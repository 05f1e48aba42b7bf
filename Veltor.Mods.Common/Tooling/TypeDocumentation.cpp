/*
 * Writes a plain-text reference of selected types. The constructor used fixes the scope, which
 * tells SelectTypes where to look, and the parts mask tells Describe which sections to print.
 * Write ties them together: it takes the selected types in order, finds the module of each and
 * prints the descriptions. The manifest is held by pointer and must outlive the object.
 */
#include "Veltor.Mods.Common/Tooling/TypeDocumentation.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Scripting/ScriptApiText.h"
#include "Veltor.Game/Support/Types/CodeModule.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace Veltor::Common {

namespace {

// The module a manifest's CodeModules entry names: the file name without
// its folder and extension, as the object creator reads it.
std::string ModuleOfFile(std::string_view file) { return std::filesystem::path(file).stem().string(); }

// Finds the module by the address of the TypeInfo, not by name. If no module lists the type the
// result is null, and Describe then leaves out the module in brackets.
const CodeModule* ModuleOf(const ObjectCreator& creator, const TypeInfo& type) {
    for (const auto& [module, typeNamespace] : creator.ModuleNamespaces()) {
        const auto types = module->Types();
        if (std::find(types.begin(), types.end(), &type) != types.end()) return module;
    }
    return nullptr;
}

// The distinct modules of the creator in search order.
std::vector<const CodeModule*> Modules(const ObjectCreator& creator) {
    // The creator lists pairs of module and namespace, so a module can occur several times. The
    // pairs (M, a), (M, b), (N, c) give M, N; without the check SelectTypes would add the types of
    // M twice.
    std::vector<const CodeModule*> modules;
    for (const auto& [module, typeNamespace] : creator.ModuleNamespaces())
        if (std::find(modules.begin(), modules.end(), module) == modules.end()) modules.push_back(module);
    return modules;
}

} // namespace

// The match is exact and case-sensitive, and depends on the order of PartWords: the third word
// stands for both bits together. Any other word gives no value.
std::optional<int32_t> TypeDocumentation::PartsForWord(std::string_view word) {
    if (word == PartWords[0]) return FieldPart;
    if (word == PartWords[1]) return MemberPart;
    if (word == PartWords[2]) return FieldPart | MemberPart;
    return std::nullopt;
}

// No manifest is set here; the Engine branch of SelectTypes does not read one.
TypeDocumentation::TypeDocumentation(int32_t parts) : scope_(Scope::Engine), parts_(parts) {}

TypeDocumentation::TypeDocumentation(const ContentManifest& manifest, int32_t parts)
    : scope_(Scope::Manifest), manifest_(&manifest), parts_(parts) {}

TypeDocumentation::TypeDocumentation(const ContentManifest& manifest, std::string typeName, std::string typeNamespace,
                                     int32_t parts)
    : scope_(Scope::Single), manifest_(&manifest), typeName_(std::move(typeName)),
      typeNamespace_(std::move(typeNamespace)), parts_(parts) {}

std::vector<const TypeInfo*> TypeDocumentation::SelectTypes(const ObjectCreator& creator) const {
    std::vector<const TypeInfo*> types;
    switch (scope_) {
    case Scope::Engine:
        for (const CodeModule* module : Modules(creator))
            if (module->Name() == TypeRegistry::EngineModuleName)
                types.insert(types.end(), module->Types().begin(), module->Types().end());
        break;
    case Scope::Manifest:
        // Types follow the manifest's order of files. An entry such as "code/Extra.dll" is reduced
        // to "Extra" and compared with the module names; an entry that matches no module adds
        // nothing.
        for (const std::string& file : manifest_->CodeModules()) {
            const std::string name = ModuleOfFile(file);
            for (const CodeModule* module : Modules(creator))
                if (module->Name() == name) types.insert(types.end(), module->Types().begin(), module->Types().end());
        }
        break;
    case Scope::Single: {
        const TypeInfo* type = nullptr;
        // Without a namespace the creator's own lookup decides which class the name means. With
        // one, the modules are tried in search order for the qualified name and the first hit ends
        // the loop; type stays null if there is none.
        if (typeNamespace_.empty()) {
            type = creator.FindType(typeName_);
        } else {
            const std::string qualified = CodeModule::QualifiedName(typeNamespace_, typeName_);
            for (const CodeModule* module : Modules(creator))
                if ((type = module->FindQualified(qualified)) != nullptr) break;
        }
        // Of the three scopes only this one treats finding nothing as an error. The others return
        // an empty list.
        if (type == nullptr) throw ArgumentError(fmt::format("No class named '{}' in the loaded content.", typeName_));
        types.push_back(type);
        break;
    }
    }
    return types;
}

std::string TypeDocumentation::Describe(const TypeInfo& type, const CodeModule* module) const {
    std::string text = CodeModule::QualifiedName(type);
    if (module != nullptr) text += fmt::format(" ({})", module->Name());
    text += '\n';
    // A type without a base gets no base line.
    if (const TypeInfo* base = type.BaseType(); base != nullptr)
        text += fmt::format("  base {}\n", CodeModule::QualifiedName(*base));
    // The two bits are tested separately, so a mask with both prints fields first, then properties
    // and methods. Members that are not public are left out.
    if ((parts_ & FieldPart) != 0)
        for (const FieldInfo& field : type.Fields())
            if (field.IsPublic())
                text += fmt::format("  field {} {}\n", ScriptApiText::TypeName(&field.ValueType()), field.Name());
    if ((parts_ & MemberPart) != 0) {
        for (const PropertyInfo& property : type.Properties())
            if (property.IsPublic()) text += fmt::format("  property {}\n", ScriptApiText::DescribeMember(property));
        for (const MethodInfo& method : type.Methods())
            if (method.IsPublic()) text += fmt::format("  method {}\n", ScriptApiText::DescribeMember(method));
    }
    return text;
}

int32_t TypeDocumentation::Write(const ObjectCreator& creator, std::ostream& output) const {
    int32_t count = 0;
    // The selection is complete before the first write, so an unknown class name throws with the
    // output still untouched.
    for (const TypeInfo* type : SelectTypes(creator)) {
        // The blank line goes between descriptions, not before the first or after the last: three
        // types give two blank lines.
        if (count > 0) output << '\n';
        output << Describe(*type, ModuleOf(creator, *type));
        ++count;
    }
    return count;
}

} // namespace Veltor::Common
