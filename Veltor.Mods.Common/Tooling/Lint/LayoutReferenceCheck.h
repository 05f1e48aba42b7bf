#pragma once

// Every layout value that names a user-interface value must name one the
// content defines (a key of the merged UiValueTable) or be a literal the
// kind accepts (a colour). Three kinds of layout values are references: a
// field of a widget whose class marks the field with LayoutReferenceMarker
// and whose name ends with ReferenceFieldSuffix, checked only under a
// widget node whose type word starts with that class's name (less its
// widget-class suffix); the names a widget class's name providers
// (methods marked with LayoutNameProviderMarker) give for a node of its
// type word; and a setting of a logic class (the names of a Logic entry)
// whose field carries the marker. Each unresolved reference is an error; a
// layout file that does not open or parse, or a provider that fails,
// raises out of Run.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Tooling/Lint/PackageLintCheck.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class MethodInfo;
class TextEntry;
} // namespace Veltor

namespace Veltor::Common {

class LayoutReferenceCheck final : public Object, public PackageLintCheck {
public:
    static constexpr std::string_view ReferenceFieldSuffix = "Colour";

    // The name providers of one widget class and the instance they are
    // called on.
    struct NameProviders {
        std::shared_ptr<Object> Widget;
        std::vector<const MethodInfo*> Operations; // in declaration order
    };

    struct Tables {
        std::set<std::string, std::less<>> DefinedNames;
        // (class name less the widget-class suffix, field name).
        std::vector<std::pair<std::string, std::string>> ReferenceFields;
        // By class name less the widget-class suffix (the type word).
        std::map<std::string, NameProviders, std::less<>> Providers;
        // Finds a logic class by name (null when unknown).
        std::function<const TypeInfo*(std::string_view name)> FindLogicClass;

        bool Accepts(std::string_view value) const;
    };

    void Run(const Report& onError, const Report& onWarning, const ContentContext& content) override;

    // The reference fields of the classes given, in order.
    static std::vector<std::pair<std::string, std::string>> ReferenceFieldsOf(std::span<const TypeInfo* const> types);
    // The name providers of the creatable classes given, in order: marked
    // methods taking (std::string, std::vector<std::string>,
    // std::vector<std::string>) and giving a std::vector<std::string>.
    static std::map<std::string, NameProviders, std::less<>> NameProvidersOf(std::span<const TypeInfo* const> types);

    static void CheckEntries(const Tables& tables, std::span<const TextEntry> entries, std::string_view fileName,
                             const TextEntry* enclosingWidget, const Report& onError);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
