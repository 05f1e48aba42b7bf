/*
 * Describes the frame init, whose value is an unsigned 32-bit number, and supplies the factory
 * that makes an empty one.
 */
#include "Veltor.Mods.Common/Data/FrameInit.h"

namespace Veltor::Common {

std::unique_ptr<Object> FrameInit::CreateEmpty() { return std::unique_ptr<Object>(new FrameInit()); }

const TypeInfo& FrameInit::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FrameInit>("FrameInit").Base<ValueInit<uint32_t>>().Factory(&FrameInit::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
