/*
 * Finds the field through the target's type description on each call and writes it only if it is
 * non-public and exactly int32; the text form parses and then takes the same path.
 */
#include "Veltor.Mods.Common/Helpers/NamedIntFieldSetter.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <typeindex>

namespace Veltor::Common {

void NamedIntFieldSetter::Set(Object* target, int32_t value) const {
    if (target == nullptr) throw NullReferenceError();
    const FieldInfo* field = target->Type().FindField(fieldName_);
    if (field == nullptr || field->IsPublic() || field->ValueType().CppType != std::type_index(typeid(int32_t))) return;
    field->Get<int32_t>(*target) = value;
}

void NamedIntFieldSetter::SetFrom(Object* target, std::string_view text) const {
    // Tested before parsing, so a null target is reported even when the text is malformed too.
    if (target == nullptr) throw NullReferenceError();
    Set(target, InvariantText::ParseInt32(text));
}

} // namespace Veltor::Common
