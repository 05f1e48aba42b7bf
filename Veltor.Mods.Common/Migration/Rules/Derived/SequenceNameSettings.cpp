/*
 * Makes the section loadable by registering FromNode as the node constructor in its type
 * description; FromNode hands the node to the explicit constructor, which stores it without
 * checking its shape.
 */
#include "Veltor.Mods.Common/Migration/Rules/Derived/SequenceNameSettings.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<SequenceNameSettings> SequenceNameSettings::FromNode(const TextNode& node) {
    return std::make_unique<SequenceNameSettings>(node);
}

const TypeInfo& SequenceNameSettings::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SequenceNameSettings>("SequenceNameSettings")
                                      .Base<ContentSection>()
                                      .NodeConstructor(&SequenceNameSettings::FromNode);
    return info;
}

} // namespace Veltor::Common
