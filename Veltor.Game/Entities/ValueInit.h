#pragma once

// An init holding one value of T, written as the value's text form. The
// rules derive a class per kind of value (with its own description, based on
// ValueInit<T>, and a factory for reading from text).

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/EntityInit.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Veltor {

template <class T>
class ValueInit : public EntityInit {
    static_assert(!std::is_same_v<T, TextNode>, "a node is read by Initialize(const TextNode&) itself");

public:
    using ValueType = T;
    // The name the value goes by in parse errors.
    static constexpr const char* ValueFieldName = "value";

    // For the configuration's instance name.
    ValueInit(const ComponentConfig& config, T value) : EntityInit(config.InstanceName), value_(std::move(value)) {}
    ValueInit(std::string instanceName, T value) : EntityInit(std::move(instanceName)), value_(std::move(value)) {}
    explicit ValueInit(T value) : value_(std::move(value)) {}

    // Parses the node's value text as a T (the typed loader's conversion
    // and its errors), then stores it through Initialize(value).
    void Initialize(const TextNode& node) override {
        const SharedText& text = node.Value();
        Initialize(TypedObjectLoader::ParseFieldValueAs<T>(
            ValueFieldName, text.HasValue() ? std::optional<std::string_view>(text.View()) : std::nullopt));
    }
    virtual void Initialize(const T& value) { value_ = value; }
    virtual const T& Value() const { return value_; }

    // A node whose value text is the value's text form, without children.
    TextNode Save() const override { return TextNode(SharedText(TypedObjectSaver::FormatValueAsText(value_))); }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ValueInit>("ValueInit<" + FieldValueTypeOf<T>().Name + ">")
                .template Base<EntityInit>()
                .NonPublicField(ValueFieldName, &ValueInit::value_)
                .NonPublicMethod(InitializeOperation,
                                 static_cast<void (ValueInit::*)(const T&)>(&ValueInit::Initialize),
                                 {Param(ValueFieldName)});
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The empty init that reading from text starts with.
    ValueInit() = default;

private:
    T value_{};
};

// The name the typed value queries give a named value.
template <class T>
using NamedTypedValue = ValueInit<T>;

} // namespace Veltor
