// Bytes as a game listing's text to the list side: reading raises only the
// engine's errors, and a listing read back writes text that reads again.
// The same bytes as the master server's document give listings that all
// have an address (or none, logged); as a LAN reply (from a sender and at a
// time the first bytes choose) and as a registry record they give a game at
// the rewritten address, or nothing, and never raise.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Hosting/FetchRecordListTask.h"
#include "Veltor.Game/Hosting/GameListing.h"
#include "Veltor.Game/Network/Discovery/DiscoveredEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Server/LanDiscoveryProbe.h"
#include "Veltor.Mods.Common/ServerList/ServerListSources.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

void ReadAsMasterList(const std::string& text, const Veltor::GameListing::LocalContent& local) {
    std::optional<std::vector<Veltor::TextEntry>> entries;
    try {
        entries = Veltor::ParseTextString(text, "master", true);
    } catch (const Veltor::Error&) {
        return;
    }
    bool succeeded = false;
    const std::optional<std::vector<Veltor::GameListing>> listings =
        Veltor::FetchRecordListTask::ReadListings(entries, local, succeeded);
    Veltor::Fuzzing::Check(listings.has_value());
    for (const Veltor::GameListing& listing : *listings) Veltor::Fuzzing::Check(listing.Address.has_value());
}

void ReadAsLocalGame(const std::string& text, const Veltor::GameListing::LocalContent& local) {
    using Veltor::Common::ServerListSources;
    const uint8_t a = text.empty() ? 0 : static_cast<uint8_t>(text[0]);
    const uint8_t b = text.size() < 2 ? 0 : static_cast<uint8_t>(text[1]);
    const Veltor::IpAddress sender = Veltor::IpAddress::V4({10, 0, a, b});
    const Veltor::Common::LanGameReply reply{Veltor::IpEndPoint(sender, 1000 + a), text, int64_t{a} * b};
    if (std::optional<Veltor::GameListing> game = ServerListSources::FromLanReply(reply, "self", local)) {
        Veltor::Fuzzing::Check(game->SecondaryId.has_value() && *game->SecondaryId != "self");
        Veltor::Fuzzing::Check(!game->Address || game->Address->starts_with(sender.ToString() + ":"));
    }
    const Veltor::DiscoveredEntry record("key", text);
    const auto resolve = [](const std::string&) { return std::optional<std::string>("127.0.0.1:9"); };
    if (std::optional<Veltor::GameListing> game = ServerListSources::FromRegistryRecord(record, resolve, "self", local))
        Veltor::Fuzzing::Check(game->Address == "127.0.0.1:9");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Veltor::GameListing::LocalContent local;
    try {
        const Veltor::TextNode root(Veltor::SharedText(), Veltor::ParseTextString(text, "fuzz", true));
        const Veltor::GameListing listing = Veltor::GameListing::FromNode(root, local);
        const Veltor::TextNode again(Veltor::SharedText(),
                                     Veltor::ParseTextString(listing.ToText(true), "again", true));
        Veltor::Fuzzing::Check(Veltor::GameListing::ParseClients(again).size() == listing.Clients.size());
    } catch (const Veltor::Error&) {
    }
    ReadAsMasterList(text, local);
    ReadAsLocalGame(text, local);
    return 0;
}
