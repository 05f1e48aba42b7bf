/*
 * Converts a list of cargo names to and from the value of a single text node, with Initialize and
 * Save as the two directions.
 */
#include "Veltor.Mods.Common/Transport/Cargo/CargoNamesInit.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"

#include <optional>

namespace Veltor::Common {

void CargoNamesInit::Initialize(const TextNode& node) {
    const SharedText& text = node.Value();
    // A node without a value is passed on as nullopt, which keeps it distinct from one whose text
    // is empty.
    Names = TypedObjectLoader::ParseFieldValueAs<std::vector<std::string>>(
        "Names", text.HasValue() ? std::optional<std::string_view>(text.View()) : std::nullopt);
}

TextNode CargoNamesInit::Save() const { return TextNode(SharedText(TypedObjectSaver::FormatValueAsText(Names))); }

// The default constructor is private, so std::make_unique could not call it.
std::unique_ptr<Object> CargoNamesInit::CreateEmpty() { return std::unique_ptr<Object>(new CargoNamesInit()); }

const TypeInfo& CargoNamesInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CargoNamesInit>("CargoNamesInit")
                                      .Base<EntityInit>()
                                      .Field("Names", &CargoNamesInit::Names)
                                      .Factory(&CargoNamesInit::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
