#pragma once

// The rules loader of a hit-shape field: the node's "Type" entry names the
// shape by its class name less the HitShape prefix ("Circle", "Capsule",
// ...), and that entry's children are the shape's fields. No entry, or an
// empty name, gives a circle of radius 426. Only registered, creatable
// classes that are hit shapes are made; any failure (another name, a field
// that does not convert, a failed check) is a ContentError that quotes the
// name and the inner error's message.

#include "Veltor.Mods.Common/Geometry/HitShape.h"

#include <memory>
#include <string_view>

namespace Veltor {
class TextNode;
class TypeRegistry;
} // namespace Veltor

namespace Veltor::Common {

inline constexpr std::string_view HitShapeTypeKey = "Type";
inline constexpr int32_t DefaultHitShapeRadius = 426;

// The initialised shape.
std::unique_ptr<HitShape> LoadHitShapeField(const TypeRegistry& types, const TextNode& node);

} // namespace Veltor::Common
