/*
 * Finds the classes that content names and makes objects of them. The constructor flattens the
 * engine module and the manifest's modules into one ordered list of (module, namespace) pairs,
 * which FindType walks. CreateNamed puts a cache before that search and picks between the creation
 * constructor and the default factory, while CreateKind asks the resolver hook first and searches
 * without the cache. The two hooks are process-wide, so setting one affects every creator.
 */
#include "Veltor.Game/Content/ObjectCreator.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Support/Types/CodeModule.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/FactoryRegistry.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace Veltor {

namespace {

// A function-local static is built on first use, so the hook can be set even while other static
// objects are being initialised. Access to the stored function is not synchronised.
ObjectCreator::TypeResolver& ResolverSlot() {
    static ObjectCreator::TypeResolver resolver;
    return resolver;
}

ObjectCreator::MissingTypeCallback& MissingTypeSlot() {
    static ObjectCreator::MissingTypeCallback handler;
    return handler;
}

// Code is never loaded from files: a listed module must be linked into the
// program, and the file name only says which one.
const CodeModule& LoadCodeModule(const TypeRegistry& registry, std::string_view fileName) {
    std::filesystem::path path = std::filesystem::path(PlatformPaths::BinaryDirectory()) / fileName;
    // stem() drops only the last extension, so a listed name must carry one: "Veltor.Mods.Tesk.so"
    // gives "Veltor.Mods.Tesk", but "Veltor.Mods.Tesk" would give "Veltor.Mods". The folder part
    // serves only the error.
    std::string moduleName = path.stem().string();
    const CodeModule* module = registry.FindModule(moduleName);
    if (module == nullptr)
        throw FileNotFoundError(fmt::format("The code module '{}' is not part of the program.", moduleName),
                                path.string());
    return *module;
}

} // namespace

// The cache's function captures this, so the creator must stay at one address; its copy operations
// are deleted for that to hold.
ObjectCreator::ObjectCreator(const ContentManifest& manifest, const TypeRegistry& registry)
    : typeCache_([this](const std::string& name) { return FindType(name); }) {
    std::vector<const CodeModule*> modules;
    const CodeModule* engine = registry.FindModule(TypeRegistry::EngineModuleName);
    if (engine == nullptr) throw InvalidOperationError("The type registry has no engine module.");
    // The engine goes in first, so its classes win over classes of the same name in listed
    // modules.
    modules.push_back(engine);
    for (const std::string& fileName : manifest.CodeModules()) modules.push_back(&LoadCodeModule(registry, fileName));
    // An engine with namespaces A and B and a module with C give (engine, A), (engine, B),
    // (module, C). A module without namespaces adds no pair and is never searched.
    for (const CodeModule* module : modules)
        for (const std::string& typeNamespace : module->Namespaces())
            moduleNamespaces_.emplace_back(module, typeNamespace);
}

const TypeInfo* ObjectCreator::FindType(std::string_view name) const {
    for (const auto& [module, typeNamespace] : moduleNamespaces_)
        if (const TypeInfo* type = module->FindQualified(CodeModule::QualifiedName(typeNamespace, name))) return type;
    return nullptr;
}

std::unique_ptr<Object> ObjectCreator::CreateNamed(std::string_view name, const CreationArguments& arguments) {
    // Only the names of classes are kept: a name that no class has (a
    // mistake in the content's text) is looked up again each time, so that
    // text full of such names does not grow the cache for as long as the
    // content is loaded.
    const TypeInfo* type = typeCache_.TryGetValue(name).value_or(nullptr);
    // The first use of a known name misses the cache, is confirmed by FindType and is then stored
    // through Get; later uses stop at TryGetValue.
    if (type == nullptr && FindType(name) != nullptr) type = typeCache_.Get(name);
    if (type == nullptr) {
        if (const MissingTypeCallback& handler = MissingTypeHandler()) {
            handler(name);
            return nullptr;
        }
        throw InvalidOperationError(
            fmt::format("No class named '{}' is found in the code modules of the content.", name));
    }
    // This path calls the constructor directly and does not ask the FactoryRegistry. A class
    // without a creation constructor ignores the arguments.
    if (const ConstructorInfo* constructor = type->CreationConstructor())
        return CreateUsingArgs(*constructor, arguments);
    return CreateDefault(*type);
}

std::unique_ptr<Object> ObjectCreator::CreateDefault(const TypeInfo& type) {
    std::unique_ptr<Object> made;
    if (FactoryRegistry::TryCreate(type, made)) return made;
    return type.Create();
}

std::unique_ptr<Object> ObjectCreator::CreateFromNode(const TypeInfo& type, const TextNode& node) {
    std::unique_ptr<Object> made;
    // The any holds a const TextNode*, and any_cast matches types exactly, so a registered factory
    // must ask for that very type. The node is passed by pointer, not copied.
    if (FactoryRegistry::TryCreateWithArg(type, std::any(&node), made)) return made;
    return type.CreateFromNode(node);
}

std::unique_ptr<Object> ObjectCreator::CreateUsingArgs(const ConstructorInfo& constructor,
                                                       const CreationArguments& arguments) {
    // Values follow the constructor's parameter order, whatever the order of the arguments. They
    // point into the arguments, which must stay alive until Invoke returns. A missing argument
    // throws before anything is constructed.
    std::vector<const std::any*> values;
    values.reserve(constructor.ParameterNames().size());
    for (const std::string& parameter : constructor.ParameterNames()) {
        const std::any* value = arguments.Find(parameter);
        if (value == nullptr)
            throw InvalidOperationError(fmt::format("Creating '{}' needs the argument '{}', which is not given.",
                                                    constructor.DeclaringType().Name(), parameter));
        values.push_back(value);
    }
    return constructor.Invoke(values);
}

std::vector<const TypeInfo*> ObjectCreator::AllTypes() const {
    std::vector<const CodeModule*> modules;
    // A module appears once per namespace in the list, so repeats are dropped here; otherwise a
    // module with two namespaces would list its types twice.
    for (const auto& entry : moduleNamespaces_)
        if (std::find(modules.begin(), modules.end(), entry.first) == modules.end()) modules.push_back(entry.first);
    std::vector<const TypeInfo*> types;
    for (const CodeModule* module : modules) types.insert(types.end(), module->Types().begin(), module->Types().end());
    return types;
}

std::vector<const TypeInfo*> ObjectCreator::GetTypesAssignableTo(const TypeInfo& type) const {
    std::vector<const TypeInfo*> types = AllTypes();
    std::erase_if(types, [&](const TypeInfo* candidate) { return candidate == &type || !candidate->Is(type); });
    return types;
}

std::unique_ptr<Object> ObjectCreator::CreateKind(std::string_view name, std::string_view kindLabel,
                                                  const TypeInfo* type) const {
    // An empty resolver, or one that returns null, leaves the name to the class search. A resolved
    // object is not checked against type here; CreateByKind's cast does that and raises
    // InvalidCastError, not ContentError.
    if (const TypeResolver& resolver = TypeResolverHook())
        if (std::unique_ptr<Object> resolved = resolver(name)) return resolved;
    const TypeInfo* found = FindType(fmt::format("{}{}", name, KindClassSuffix));
    if (found == nullptr || (type != nullptr && !found->Is(*type)))
        throw ContentError(fmt::format("No {} loader named '{}' is known.", kindLabel, name));
    return CreateDefault(*found);
}

const ObjectCreator::TypeResolver& ObjectCreator::TypeResolverHook() { return ResolverSlot(); }
void ObjectCreator::SetTypeResolverHook(TypeResolver resolver) { ResolverSlot() = std::move(resolver); }
const ObjectCreator::MissingTypeCallback& ObjectCreator::MissingTypeHandler() { return MissingTypeSlot(); }
void ObjectCreator::SetMissingTypeHandler(MissingTypeCallback handler) { MissingTypeSlot() = std::move(handler); }

// Default arguments bind to this object by reference, so it is static and outlives the calls.
const CreationArguments& ObjectCreator::NoArguments() {
    static const CreationArguments none;
    return none;
}

// Cast calls this before it releases the object, so the object is still owned and is destroyed as
// the error unwinds.
void ObjectCreator::ThrowNotA(const Object& object, const TypeInfo& wanted) {
    throw InvalidCastError(fmt::format("The object of class '{}' is not a '{}'.", object.Type().Name(), wanted.Name()));
}

} // namespace Veltor
