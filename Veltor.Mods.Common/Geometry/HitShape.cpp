/*
 * Holds the steps that hit shapes share and loads a shape from its text entry. A world position is
 * first reduced to an offset from the slab, then turned into the shape's frame where the outline
 * needs it, and the shape measures what is left. Loading creates the class, fills its fields and
 * then calls Initialize, which unlocks the distance tests.
 */
#include "Veltor.Mods.Common/Geometry/HitShape.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include <fmt/format.h>

#include <string>

namespace Veltor::Common {

// With the origin at Z 0 and a top of 512, a point at Z 700 keeps a Z of 188, and one at Z 300
// gets 0.
Int3Offset HitShape::SlabOffset(Int3Position position, Int3Position origin, int32_t topHeight,
                                int32_t bottomHeight) noexcept {
    if (position.Z > origin.Z + topHeight) return position - (origin + Int3Offset(0, 0, topHeight));
    if (position.Z < origin.Z + bottomHeight) return position - (origin + Int3Offset(0, 0, bottomHeight));
    return Int3Offset(position.X - origin.X, position.Y - origin.Y, 0);
}

Int3Offset HitShape::IntoFrame(Int3Offset offset, const IntRotation& orientation) {
    if (orientation.X() == 0 && orientation.Y() == 0 && orientation.Z() == 0 && orientation.W() == 1024) return offset;
    return offset.Rotate(orientation.Negate());
}

IntRotation HitShape::WithLocalYaw(const IntRotation& orientation, TurnAngle localYaw) {
    // Composing with the zero rotation gives the orientation itself.
    return localYaw.Angle() == 0 ? orientation : orientation.Rotate(IntRotation::FromYaw(localYaw));
}

void HitShape::RequireInitialized(bool initialized) {
    if (!initialized) throw InvalidOperationError("The hit shape was asked for a distance before Initialize.");
}

std::unique_ptr<HitShape> LoadHitShape(const TypeRegistry& types, const TextEntry& entry) {
    std::string className = std::string(HitShape::ClassPrefix) + std::string(entry.Node().Value().View());
    const TypeInfo* type = types.Find(className);
    // Checking before creation means that the cast below finds a HitShape and that an unknown name
    // is reported with its place in the text.
    if (type == nullptr || !type->IsCreatable() || !type->Is(HitShape::StaticType()))
        throw ContentError(fmt::format("{}: '{}' names no hit shape class.", entry.Location().ToString(), className));
    std::unique_ptr<Object> object = types.Create(className);
    HitShape* shape = TypeCast<HitShape>(object.get());
    try {
        TypedObjectLoader::LoadFieldsFromTextNode(*object, entry.Node());
        shape->Initialize();
    } catch (const Error& error) {
        throw ContentError(fmt::format("{}: {}: {}", entry.Location().ToString(), className, error.what()));
    }
    // Both pointers refer to one allocation. Ownership moves only after loading has succeeded, so
    // a failure above still frees the object.
    object.release();
    return std::unique_ptr<HitShape>(shape);
}

} // namespace Veltor::Common
