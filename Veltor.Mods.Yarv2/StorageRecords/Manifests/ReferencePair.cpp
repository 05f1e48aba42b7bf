/*
 * Refuses a null object while the pair's members are being initialised, so construction fails
 * before a pair with one missing can exist.
 */
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/ReferencePair.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

namespace {

// first_ is declared before second_, so with both null the error names "first".
ObjectRef RequirePairMember(ObjectRef value, const char* paramName, const char* message) {
    if (!value) throw ArgumentNullError(paramName, message);
    return value;
}

} // namespace

ReferencePair::ReferencePair(ObjectRef first, ObjectRef second)
    : first_(RequirePairMember(std::move(first), "first", "A pair needs its first object.")),
      second_(RequirePairMember(std::move(second), "second", "A pair needs its second object.")) {}

} // namespace Veltor::Yarv2
