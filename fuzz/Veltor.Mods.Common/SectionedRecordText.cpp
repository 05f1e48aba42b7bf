// Arbitrary bytes as data-tree text of sectioned records and named world
// references: each top-level entry is loaded into a record through its
// three loaders, and its value is read as a reference and written back.
// Only the loader's errors (and a section key given twice) may come out.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/SectionedRecord.h"
#include "Veltor.Mods.Common/Markers/NamedWorldEntryRef.h"

#include "FuzzSupport.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using Veltor::Fuzzing::Check;

using RecordErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<ArgumentError>>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<TextEntry> entries;
    if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] { entries = ParseTextString(text, "fuzz", true); }))
        return 0;
    for (const TextEntry& entry : entries) {
        Common::SectionedRecord record;
        Fuzzing::Attempt<RecordErrors>([&] { TypedObjectLoader::LoadFieldsFromTextNode(record, entry.Node()); });

        const SharedText& value = entry.Node().Value();
        std::string name(value.HasValue() ? value.View() : std::string_view());
        Common::NamedWorldEntryRef reference = Common::NamedWorldEntryRef::ConvertFrom(std::any(name));
        Check(reference.ToString() == name);
        Check(!Common::NamedWorldEntryRef::ConvertFrom(std::any(7)).Name().has_value());
    }
    return 0;
}
