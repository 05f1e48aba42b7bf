// Arbitrary bytes as data-tree text of entities with their inits: each
// top-level entry is read as an entity description and its inits are made.
// Only the documented errors may come out. Whatever reads and can be
// written is written, read again and must save to the same node.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Entities/FieldsInit.h"
#include "Veltor.Game/Entities/ValueInit.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.iOS/RegisterTypes.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;

using Veltor::Fuzzing::Check;

// Init classes of the kinds the rules define.
class CountInit final : public ValueInit<int32_t> {
public:
    CountInit() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<CountInit>("CountInit").Base<ValueInit<int32_t>>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Lists of numbers: their text form reads back exactly (a list of texts
// does not, since a blank piece reads as an empty text but an empty text is
// written as nothing).
class SlotsInit final : public ValueInit<std::vector<int32_t>>, public SingleInstanceInit {
public:
    SlotsInit() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<SlotsInit>("SlotsInit")
                                          .Base<ValueInit<std::vector<int32_t>>>()
                                          .Interface<SingleInstanceInit>()
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class CargoInit final : public FieldsInit {
public:
    int32_t Count = 0;
    std::string Label;
    bool Sealed = false;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<CargoInit>("CargoInit")
                                          .Base<FieldsInit>()
                                          .Field("Count", &CargoInit::Count)
                                          .Field("Label", &CargoInit::Label)
                                          .Field("Sealed", &CargoInit::Sealed)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

const TypeRegistry& Types() {
    static TypeRegistry registry;
    static const bool filled = [] {
        iOS::RegisterAllTypes(registry);
        registry.Add<CountInit>();
        registry.Add<SlotsInit>();
        registry.Add<CargoInit>();
        registry.Add<FieldsInit>();
        return true;
    }();
    (void)filled;
    return registry;
}

// What reading inits from text may raise: ContentError for an init that
// does not read (whatever its class or value), the loader's errors, and
// InvalidOperationError for two inits of a class that allows one.
using InitErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<InvalidOperationError>>;

// The description's node written as text, or nothing when the writer
// refuses one of its texts.
bool TryWrite(const TextNode& node, std::string& text) {
    try {
        text = WriteTextNodesToString(std::vector<TextEntry>{TextEntry(SharedText("Unit"), node, SharedText())});
        return true;
    } catch (const ArgumentError&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<TextEntry> entries;
    if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] { entries = ParseTextString(text, "fuzz", true); }))
        return 0;
    for (const TextEntry& entry : entries) {
        std::optional<TextNode> saved;
        if (!Fuzzing::Attempt<InitErrors>([&] { saved = EntityInitValues::FromNode(entry.Node(), Types()).Save(); }))
            continue;
        std::string written;
        if (!TryWrite(*saved, written)) continue;
        const std::vector<TextEntry> again = ParseTextString(written, "again", true);
        Check(again.size() == 1);
        EntityInitValues back = EntityInitValues::FromNode(again[0].Node(), Types());
        Check(back.Save() == *saved);
    }
    return 0;
}
