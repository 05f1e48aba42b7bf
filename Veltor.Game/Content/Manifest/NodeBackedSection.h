#pragma once

// Custom manifest sections kept as the text they were read from: the
// section's value and its child entries by key.

#include "Veltor.Game/Content/Manifest/ContentSection.h"
#include "Veltor.Game/DataTree/SharedText.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <memory>
#include <string>

namespace Veltor {

class NodeBackedSection : public ContentSection {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Absent when the section has no value.
    const SharedText& Value() const noexcept { return value_; }
    // The child entries by key, in order.
    const OrderedMap<std::string, TextNode>& Entries() const noexcept { return entries_; }

protected:
    // ContentError when two children share a key.
    explicit NodeBackedSection(const TextNode& node) : value_(node.Value()), entries_(node.ToDictionary()) {}

private:
    SharedText value_;
    OrderedMap<std::string, TextNode> entries_;
};

class NodeBackedSectionA final : public NodeBackedSection {
public:
    explicit NodeBackedSectionA(const TextNode& node) : NodeBackedSection(node) {}
    static std::unique_ptr<NodeBackedSectionA> FromNode(const TextNode& node);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class NodeBackedSectionB final : public NodeBackedSection {
public:
    explicit NodeBackedSectionB(const TextNode& node) : NodeBackedSection(node) {}
    static std::unique_ptr<NodeBackedSectionB> FromNode(const TextNode& node);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
