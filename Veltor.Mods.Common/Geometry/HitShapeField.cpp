/*
 * Turns a rules node into a ready hit shape: the Type entry's value picks the class from the
 * registry, its children fill the fields, and Initialize then checks and completes the shape.
 * Errors on the named path are wrapped once, in the outer function, so the helper throws them
 * plain.
 */
#include "Veltor.Mods.Common/Geometry/HitShapeField.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Entities/UnreadKeyWarning.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Geometry/HitShapeCircle.h"

#include <fmt/format.h>

#include <string>

namespace Veltor::Common {

namespace {

std::unique_ptr<HitShape> CreateShape(const TypeRegistry& types, std::string_view name, const TextNode& fields) {
    const std::string className = std::string(HitShape::ClassPrefix) + std::string(name);
    const TypeInfo* type = types.Find(className);
    if (type == nullptr || !type->IsCreatable() || !type->Is(HitShape::StaticType()))
        throw KeyNotFoundError(fmt::format("No hit shape class '{}' is registered.", className));
    std::unique_ptr<Object> object = types.Create(className);
    HitShape* shape = TypeCast<HitShape>(object.get());
    if (shape == nullptr) throw InvalidCastError(fmt::format("The class '{}' is no hit shape.", className));
    WarnOfUnreadFields(*type, fields);
    TypedObjectLoader::LoadFieldsFromTextNode(*object, fields);
    // object and shape point at one instance. Ownership moves only after the fields are loaded, so
    // a throw above still frees it through object.
    object.release();
    return std::unique_ptr<HitShape>(shape);
}

} // namespace

std::unique_ptr<HitShape> LoadHitShapeField(const TypeRegistry& types, const TextNode& node) {
    const TextEntry* entry = node.EntryWithKey(HitShapeTypeKey);
    // A missing entry and an entry without a value both leave the name empty, so entry is not null
    // past the default branch.
    const std::string_view name = entry == nullptr ? std::string_view() : entry->Node().Value().View();
    if (name.empty()) {
        auto circle = std::make_unique<HitShapeCircle>();
        circle->Radius = WorldLength(DefaultHitShapeRadius);
        circle->Initialize();
        return circle;
    }
    try {
        std::unique_ptr<HitShape> shape = CreateShape(types, name, entry->Node());
        // Has to follow the field loading, since it checks and derives from the loaded fields.
        shape->Initialize();
        return shape;
    } catch (const Error& error) {
        throw ContentError(fmt::format("The hit shape '{}' could not be loaded: {}", name, error.what()));
    }
}

} // namespace Veltor::Common
