/*
 * Builds the masked text from the length alone, one asterisk per unit of TextLength, so an empty
 * field gives an empty string.
 */
#include "Veltor.Mods.Common/UI/Controls/MaskedInputControl.h"

namespace Veltor::Common {

std::string MaskedInputControl::DisplayText() const { return std::string(static_cast<std::size_t>(TextLength()), '*'); }

const TypeInfo& MaskedInputControl::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<MaskedInputControl>("MaskedInputControl").Base<TextInputControl>().Creatable();
    return info;
}

} // namespace Veltor::Common
