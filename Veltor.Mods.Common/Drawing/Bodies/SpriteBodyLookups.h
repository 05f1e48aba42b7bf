#pragma once

// What every component that adds an animation to an entity's sprite body
// needs first: the sprite body itself and the world's sprite sequences,
// with an error that names the entity's kind and the component when either
// is missing.

#include <string_view>

namespace Veltor {
class SequenceCache;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class SpriteBody;

// ArgumentError ("<kind> has a <what> but no sprite body before it.").
SpriteBody& RequireSpriteBody(const SimEntity& entity, std::string_view what);
// InvalidOperationError when the entity's world shows no sprite sequences;
// NullReferenceError when it has no map.
const SequenceCache& RequireShownSequences(const SimEntity& entity, std::string_view what);

} // namespace Veltor::Common
