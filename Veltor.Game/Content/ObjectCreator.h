#pragma once

// Turns the class names that content writes into objects. A name is looked
// up as "<namespace>.<name>" in the code modules of the loaded content: the
// engine's own module, then each module the manifest's CodeModules section
// lists, each under the namespaces its classes live in, in that order; the
// first class found wins. Only classes of the type registry can be found,
// and objects are made only through their type descriptions: the default
// factory (Creatable, Factory), the creation constructor with its arguments
// matched by parameter name (Constructor), or the node constructor
// (NodeConstructor). Nothing else is ever made from text.
//
// One ObjectCreator belongs to each loaded content; it is used on the
// thread that loads the content.

#include "Veltor.Game/Support/Types/CreationArguments.h"
#include "Veltor.Game/Support/Values/KeyedMemoCache.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {

class CodeModule;
class ContentManifest;
class TextNode;
class TypeRegistry;

class ObjectCreator {
public:
    // CreateByKind looks for the name with this appended ("Zip" -> "ZipLoader").
    static constexpr std::string_view KindClassSuffix = "Loader";

    // Called with a name CreateByKind is asked for; an object it returns is
    // used instead of a class of the modules.
    using TypeResolver = std::function<std::unique_ptr<Object>(std::string_view name)>;
    // Told about a name CreateObject finds no class for; CreateObject then
    // returns null instead of raising an error.
    using MissingTypeCallback = std::function<void(std::string_view name)>;

    // The modules are the engine's and those the manifest lists by file
    // name: the module of a file name is its name without the folder and the
    // extension ("Veltor.Mods.Tesk.so" -> "Veltor.Mods.Tesk"). A listed
    // module the registry does not have is a FileNotFoundError carrying the
    // file's path in the binary directory. The registry must outlive the
    // creator.
    ObjectCreator(const ContentManifest& manifest, const TypeRegistry& registry);
    ObjectCreator(const ObjectCreator&) = delete;
    ObjectCreator& operator=(const ObjectCreator&) = delete;

    // (module, namespace) in search order.
    std::span<const std::pair<const CodeModule*, std::string>> ModuleNamespaces() const noexcept {
        return moduleNamespaces_;
    }

    // The class of that name in the first (module, namespace) that has one,
    // or null. CreateObject remembers the answers it got from here.
    const TypeInfo* FindType(std::string_view name) const;

    // A new object of the class the name gives, which must be a T (any
    // described class, or Object itself; InvalidCastError otherwise). A class with a creation constructor is
    // made by it, with the arguments; any other by its default factory. An
    // unknown name is an InvalidOperationError naming it, unless the
    // missing-type callback is set: then it is told and null is returned.
    template <class T>
    std::unique_ptr<T> CreateObject(std::string_view name, const CreationArguments& arguments = NoArguments()) {
        std::unique_ptr<Object> object = CreateNamed(name, arguments);
        if (object == nullptr) return nullptr;
        return Cast<T>(std::move(object));
    }

    // CreateObject for each name, in order; the first failure stops. A name
    // the missing-type callback took gives a null entry.
    template <class T>
    std::vector<std::unique_ptr<T>> CreateAllNamed(std::span<const std::string> names,
                                                   const CreationArguments& arguments = NoArguments()) {
        std::vector<std::unique_ptr<T>> result;
        result.reserve(names.size());
        for (const std::string& name : names) result.push_back(CreateObject<T>(name, arguments));
        return result;
    }

    // A new object of the class: the factory the FactoryRegistry holds for
    // it, when there is one, otherwise the class's default factory
    // (InvalidOperationError when it has none).
    static std::unique_ptr<Object> CreateDefault(const TypeInfo& type);
    // A new object built from a whole data-tree node: the FactoryRegistry's
    // one-argument factory of the class (given a const TextNode*), when
    // there is one, otherwise the class's node constructor
    // (InvalidOperationError when it has none).
    static std::unique_ptr<Object> CreateFromNode(const TypeInfo& type, const TextNode& node);
    // A new object made by the creation constructor with the argument of
    // each parameter's name: InvalidOperationError naming the first
    // parameter the map lacks; the constructor's errors for values of the
    // wrong type.
    static std::unique_ptr<Object> CreateUsingArgs(const ConstructorInfo& constructor,
                                                   const CreationArguments& arguments);

    // Every class of the modules (each module once, in search order).
    std::vector<const TypeInfo*> AllTypes() const;
    // Those that are (derive from or implement) the type, the type itself
    // left out.
    std::vector<const TypeInfo*> GetTypesAssignableTo(const TypeInfo& type) const;
    template <class T>
    std::vector<const TypeInfo*> GetTypesAssignableTo() const {
        return GetTypesAssignableTo(T::StaticType());
    }

    // A loader named by content: the resolver's object when it gives one,
    // otherwise a new object of the class name + KindClassSuffix, made by
    // its default factory. A name whose class is missing or not a T is a
    // ContentError naming the kind label and the name.
    // T = Object accepts a class of any kind.
    template <class T>
    std::unique_ptr<T> CreateByKind(std::string_view name, std::string_view kindLabel) const {
        if constexpr (std::is_same_v<T, Object>)
            return CreateKind(name, kindLabel, nullptr);
        else
            return Cast<T>(CreateKind(name, kindLabel, &T::StaticType()));
    }
    // CreateByKind for each name, in order; the first failure stops.
    template <class T>
    std::vector<std::unique_ptr<T>> CreateAll(std::span<const std::string> names, std::string_view kindLabel) const {
        std::vector<std::unique_ptr<T>> result;
        result.reserve(names.size());
        for (const std::string& name : names) result.push_back(CreateByKind<T>(name, kindLabel));
        return result;
    }

    // The process-wide hooks (set them on the thread that loads content;
    // an empty function clears them).
    static const TypeResolver& TypeResolverHook();
    static void SetTypeResolverHook(TypeResolver resolver);
    static const MissingTypeCallback& MissingTypeHandler();
    static void SetMissingTypeHandler(MissingTypeCallback handler);

    static const CreationArguments& NoArguments();

private:
    std::unique_ptr<Object> CreateNamed(std::string_view name, const CreationArguments& arguments);
    std::unique_ptr<Object> CreateKind(std::string_view name, std::string_view kindLabel, const TypeInfo* type) const;

    template <class T>
    static std::unique_ptr<T> Cast(std::unique_ptr<Object> object) {
        static_assert(std::has_virtual_destructor_v<T>, "ObjectCreator: T must be deletable through T*");
        if constexpr (std::is_same_v<T, Object>) {
            return object;
        } else {
            T* cast = TypeCast<T>(object.get());
            if (cast == nullptr) ThrowNotA(*object, T::StaticType());
            object.release();
            return std::unique_ptr<T>(cast);
        }
    }
    [[noreturn]] static void ThrowNotA(const Object& object, const TypeInfo& wanted);

    std::vector<std::pair<const CodeModule*, std::string>> moduleNamespaces_;
    KeyedMemoCache<std::string, const TypeInfo*> typeCache_;
};

} // namespace Veltor
