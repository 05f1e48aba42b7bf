// Arbitrary bytes as an owner's display name and as data-tree text of the
// decoration markers. The first byte picks a name length of 0 to 20: the
// name tag's cut of the whole input is well-formed UTF-8 of at most that
// many UTF-16 code units, and a start of the input. The rest is the text:
// "Animated", "Cycle", "AmmoPips", "CargoPips", "ContentPips",
// "StoragePips", "Text", "NameTag", "Badge" and "NumberText" entries load
// into their configurations or are refused with the data-tree errors, and
// the rules of a kind carrying them all, over content that declares the
// font "TinyBold", then load or refuse with ContentError. Nothing else may
// raise.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Graphics/Interface/FontsSection.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/AmmoPipsDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/AnimatedDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/CargoPipsDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/ContentPipsConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/NumberBadgeConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/NumberTextBadgeConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/OwnerNameTag.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/OwnerNameTagConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/ParticipantCycleDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/StoragePipsConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/TextDecorationConfig.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace Veltor;
using namespace Veltor::Common;

namespace DecorationMarkersText {

void CheckNameCut(std::string_view bytes, int32_t maxLength) {
    const std::string cut = OwnerNameTag::CutName(bytes, maxLength);
    Fuzzing::Check(IsValidUtf8(cut));
    Fuzzing::Check(Utf16Length(cut) <= static_cast<std::size_t>(maxLength));
    // Well-formed input is only ever cut short.
    if (IsValidUtf8(bytes)) Fuzzing::Check(bytes.substr(0, cut.size()) == cut);
}

struct Markers {
    std::vector<std::pair<std::string_view, std::shared_ptr<ComponentConfig>>> all{
        {"Animated", std::make_shared<AnimatedDecorationConfig>()},
        {"Cycle", std::make_shared<ParticipantCycleDecorationConfig>()},
        {"AmmoPips", std::make_shared<AmmoPipsDecorationConfig>()},
        {"CargoPips", std::make_shared<CargoPipsDecorationConfig>()},
        {"ContentPips", std::make_shared<ContentPipsConfig>()},
        {"StoragePips", std::make_shared<StoragePipsConfig>()},
        {"Text", std::make_shared<TextDecorationConfig>()},
        {"NameTag", std::make_shared<OwnerNameTagConfig>()},
        {"Badge", std::make_shared<NumberBadgeConfig>()},
        {"NumberText", std::make_shared<NumberTextBadgeConfig>()},
    };

    void Load(std::string_view key, const TextNode& node) {
        for (auto& [name, config] : all)
            if (name == key) TypedObjectLoader::LoadFieldsFromTextNode(*config, node);
    }

    void CheckRules() const {
        std::vector<std::shared_ptr<ComponentConfig>> configs;
        for (const auto& [name, config] : all) configs.push_back(config);
        auto descriptors = std::make_shared<RuleSet::DescriptorTable>();
        descriptors->Set("unit", EntityDescriptor::FromConfigs("unit", std::move(configs)));
        auto fonts = std::make_shared<FontsSection>();
        fonts->Fonts.Add("TinyBold", FontDefinition{"fonts/tiny.ttf", 10, 8});
        (void)Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] {
            auto none = std::make_shared<const RuleSet::Table>();
            (void)RuleSet::Create(descriptors, none, none, none, none, nullptr,
                                  std::make_shared<const RuleSet::RawTable>(), nullptr, nullptr, fonts);
        });
    }
};

} // namespace DecorationMarkersText

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.empty()) return 0;
    DecorationMarkersText::CheckNameCut(bytes, static_cast<uint8_t>(bytes.front()) % 21);
    const std::string_view text = bytes.substr(1);
    DecorationMarkersText::Markers markers;
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true))
            markers.Load(entry.Key().View(), entry.Node());
    });
    if (loaded) markers.CheckRules();
    return 0;
}
