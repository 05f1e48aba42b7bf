/*
 * Registers the sections that keep their node's content and builds them from a node. Both concrete
 * classes store through the NodeBackedSection constructor, which takes the value and the entries,
 * and differ only in their type.
 */
#include "Veltor.Game/Content/Manifest/NodeBackedSection.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

const TypeInfo& NodeBackedSection::StaticType() {
    // The base gets no node constructor: its own constructor is protected, so only the derived
    // classes can be built.
    static const TypeInfo& info = TypeInfo::Describe<NodeBackedSection>("NodeBackedSection").Base<ContentSection>();
    return info;
}

std::unique_ptr<NodeBackedSectionA> NodeBackedSectionA::FromNode(const TextNode& node) {
    return std::make_unique<NodeBackedSectionA>(node);
}

const TypeInfo& NodeBackedSectionA::StaticType() {
    // Naming NodeBackedSection as base, which in turn names ContentSection, links the class to the
    // section base in two steps.
    static const TypeInfo& info = TypeInfo::Describe<NodeBackedSectionA>("NodeBackedSectionA")
                                      .Base<NodeBackedSection>()
                                      .NodeConstructor(&NodeBackedSectionA::FromNode);
    return info;
}

std::unique_ptr<NodeBackedSectionB> NodeBackedSectionB::FromNode(const TextNode& node) {
    return std::make_unique<NodeBackedSectionB>(node);
}

const TypeInfo& NodeBackedSectionB::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<NodeBackedSectionB>("NodeBackedSectionB")
                                      .Base<NodeBackedSection>()
                                      .NodeConstructor(&NodeBackedSectionB::FromNode);
    return info;
}

} // namespace Veltor
