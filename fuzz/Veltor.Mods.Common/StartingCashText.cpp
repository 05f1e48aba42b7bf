// Arbitrary bytes as the starting cash a match host sends: the first four
// bytes are the configured cash, the rest is the lobby text. The account
// starts with the text's value when the text is a whole decimal int32 (an
// optional '-' and digits, nothing else) and with the configured cash
// otherwise; nothing is raised.

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"

#include "FuzzSupport.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/LobbyOptionsManager.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

using namespace Veltor;

namespace {

// The value of a whole decimal int32 text, worked out digit by digit.
std::optional<int32_t> Expected(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > int64_t{1} << 31) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static ReadOnlyLookup::Table table = [] {
        ReadOnlyLookup::Table t;
        t.Set("world", EntityDescriptor::FromConfigs("world", {}));
        return t;
    }();
    static ReadOnlyLookup lookup(table);
    static Veltor::Testing::DescriptorMapContent content(lookup);
    static Veltor::Testing::LobbyOptionsManager host;
    static SimulationWorld world(Veltor::Testing::LoadTestMap(content, 8, 8, "1,1,6,6"), &host, WorldKind::Match);
    static std::shared_ptr<SimEntity> holder = world.CreateEntity(false, "");

    if (size < 4) return 0;
    Common::ResourceAccountConfig config;
    std::memcpy(&config.DefaultCash, data, 4);
    const std::string text(reinterpret_cast<const char*>(data) + 4, size - 4);
    host.Options.insert_or_assign(std::string(Common::ResourceAccountConfig::StartingCashOptionId), text);

    const int32_t wanted = Expected(text).value_or(config.DefaultCash);
    Fuzzing::Check(config.StartingCashFrom(text) == wanted);
    Fuzzing::Check(Common::ResourceAccount(&config, *holder).Cash() == wanted);
    return 0;
}
