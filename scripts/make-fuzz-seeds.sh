#!/usr/bin/env bash
# Writes the binary seeds of the deeper fuzz targets with the engine's own
# writers and the tests' fixtures: PNG images that use every row filter and
# the sub-byte depths, whole map packages, zip packages with folders, and
# replay recordings that start a game and play frames. Run after a default
# build (make build-default); it overwrites the seeds it names. The text
# seeds of the other targets are written by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build/tools
g++ -std=c++20 -O1 -I. -Itests -o build/tools/make-fuzz-seeds -x c++ - -x none \
  tests/TestSupport/Worlds/MapFixtures.cpp tests/TestSupport/Content/MemoryPackage.cpp tests/TestSupport/Files/ZipTestArchive.cpp \
  build/default/libVeltor.Game.a $(pkg-config --libs libzip libutf8proc libcurl lua5.4 vorbisfile libmpg123) -lfmt -lz -lcrypto -lpthread <<'CPP'
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Hosting/CommandStreamRecorder.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Network/Discovery/DiscoveryCodec.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/FramePacket.h"
#include "Veltor.Game/Network/FramePackets.h"
#include "Veltor.Game/Network/Messages/HostNoticeRecord.h"
#include "Veltor.Game/Network/Discovery/LanProbeCodec.h"
#include "Veltor.Game/Network/MatchCheck/MatchIdentity.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Network/ReplayRecordBytes.h"
#include "TestSupport/Files/ZipTestArchive.h"
#include <zlib.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
using namespace Veltor;
using Bytes = std::vector<uint8_t>;

static std::string dir;

static void Save(const std::string& name, const Bytes& bytes) {
    std::filesystem::create_directories(std::filesystem::path(dir + "/" + name).parent_path());
    std::ofstream(dir + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
static Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

// PNG by hand, so that the rows carry the filter that is asked for.
static void Be32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}
static void Chunk(Bytes& png, const char* type, const Bytes& data) {
    Be32(png, static_cast<uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Be32(png, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}
static Bytes Png(uint32_t width, uint32_t height, uint8_t depth, uint8_t colour, const Bytes& palette) {
    const int channels = colour == 2 ? 3 : colour == 6 ? 4 : colour == 4 ? 2 : 1;
    const std::size_t rowBytes = (width * channels * depth + 7) / 8;
    Bytes raw;
    for (uint32_t y = 0; y < height; ++y) {
        raw.push_back(static_cast<uint8_t>(y % 5)); // None, Sub, Up, Average, Paeth in turn
        for (std::size_t x = 0; x < rowBytes; ++x) raw.push_back(static_cast<uint8_t>(x * 31 + y * 17));
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    Be32(header, width);
    Be32(header, height);
    header.insert(header.end(), {depth, colour, 0, 0, 0});
    Chunk(png, "IHDR", header);
    if (!palette.empty()) Chunk(png, "PLTE", palette);
    // Two image data chunks: the zlib stream runs across both.
    const std::size_t half = packed.size() / 2;
    Chunk(png, "IDAT", Bytes(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(half)));
    Chunk(png, "IDAT", Bytes(packed.begin() + static_cast<std::ptrdiff_t>(half), packed.end()));
    Chunk(png, "IEND", {});
    return png;
}

static Bytes Data(int32_t frame, const std::vector<CommandRecord>& records = {}) {
    return FramePacket::Finish(*FramePacket::Write(records), frame);
}
static CommandRecord Named(std::string_view name, std::string text) {
    return CommandRecord::CreateNamed(std::string(name), false, std::move(text));
}

int main(int, char** argv) {
    dir = argv[1];
    // Full palettes, so that whatever the filters make of the rows is a
    // valid index.
    auto palette = [](int entries) {
        Bytes colours;
        for (int i = 0; i < entries; ++i)
            colours.insert(colours.end(), {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13), 200});
        return colours;
    };
    Save("PngRead/filters-palette1.png", Png(13, 6, 1, 3, palette(2)));
    Save("PngRead/filters-palette2.png", Png(7, 5, 2, 3, palette(4)));
    Save("PngRead/filters-palette4.png", Png(9, 5, 4, 3, palette(16)));
    Save("PngRead/filters-palette8.png", Png(9, 9, 8, 3, palette(256)));
    Save("PngRead/filters-rgb8.png", Png(4, 5, 8, 2, {}));
    Save("PngRead/filters-rgba8.png", Png(9, 7, 8, 6, {}));

    using Testing::CellData;
    Save("GridMapLoad/flat", [] {
        std::string text = Testing::MapText(6, 5, "1,1,4,3");
        Bytes bytes = {0};
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
        bytes.push_back(0); // no translation file
        Bytes cells = Testing::Format2Bytes(6, 5, CellData());
        bytes.insert(bytes.end(), cells.begin(), cells.end());
        return bytes;
    }());
    Save("GridMapLoad/hilly-translated", [] {
        std::string embedded = Base64Encode(Of("map-title = The lake\n"));
        std::string text = Testing::MapText(6, 6, "1,1,4,4", 12,
                                            "Section8: map.ftl\n\tEmbedded: " + embedded + "\nSection3: three\n");
        text.replace(text.find("Players:\n"), 9, "Players:\n\tPlayerReference@Neutral:\n\t\tName: Neutral\n");
        Bytes bytes = {1};
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
        for (char c : std::string("map-intro = Welcome\n")) bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(0);
        CellData data;
        data.heightOf = [](int32_t u, int32_t v) { return static_cast<uint8_t>((u + v) % 4); };
        data.tileOf = [](int32_t u, int32_t v) { return TerrainTileRef(static_cast<uint16_t>(1 + (u + v) % 2), 3); };
        Bytes cells = Testing::Format2Bytes(6, 6, data);
        bytes.insert(bytes.end(), cells.begin(), cells.end());
        return bytes;
    }());

    const Bytes folders = Testing::WriteZipArchive({{"maps/", "", false, true},
                                                     {"maps/lake/map.txt", "Title: Lake\n", true},
                                                     {"maps/lake/map.bin", std::string(40, '\1')},
                                                     {"rules.txt", "Unit:\n\tHP: 100\n", true}});
    Save("ZipPackageRead/folders.zip", folders);
    Save("WritableZipChange/folders.zip", folders);

    SessionInfo setup;
    SessionClient client;
    client.Index = 1;
    setup.Clients.push_back(client);
    setup.GlobalSettings.RandomSeed = 7;
    std::vector<std::pair<int32_t, Bytes>> records = {
        {0, Data(0, {Named(EngineCommandNames::GameSetup, setup.Serialize())})},
        {0, Data(0, {Named(EngineCommandNames::StartGame, "")})},
    };
    for (int32_t frame = 1; frame <= 6; ++frame) {
        records.push_back({1, Data(frame, {Named("Move", std::to_string(frame)), Named("Chat", "hi")})});
        records.push_back({1, BuildSyncPacket(frame, frame * 3, 0)});
    }
    Save("ReplayPlayback/recorded-match", Testing::ReplayRecordBytes(records, true));

    HostNoticeRecord notice{"n1", "news", "Title", "Some text", "https://127.0.0.1/", "never"};
    auto command = [](uint8_t index, uint8_t extra, const std::string& text) {
        Bytes bytes = {index, extra};
        bytes.insert(bytes.end(), text.begin(), text.end());
        return bytes;
    };
    Save("EngineCommands/host-notice", command(16, 0, notice.Encode()));
    Save("EngineCommands/start-found-map", command(3, 0, "LastRecordedFrame: 120\nLastSyncFrame: 100\n"));
    Save("EngineCommands/start-loading-map", command(3, 0x80, ""));

    // Saved games written by the host's own recorder: a player's and a bot's
    // seats, orders in several frames, a sync check and immediate texts.
    SessionInfo game;
    for (const char* key : {"Multi0", "Multi1", "Multi2"}) {
        SessionSlot slot;
        slot.Key = key;
        game.Slots.Add(key, slot);
    }
    SessionClient human = SessionClient::ForJoiningPlayer("Ann", 1);
    human.Index = 4;
    human.Slot = "Multi0";
    human.IsAdmin = true;
    SessionClient bot;
    bot.Index = 7;
    bot.Slot = "Multi2";
    bot.Bot = "rush";
    bot.Name = "Rusher";
    bot.BotControllerIndex = 4;
    game.Clients = {human, bot};
    game.GlobalSettings.MapId = "map-1";
    // The recorder keeps what follows a packet's frame number.
    auto payload = [](const Bytes& packet) { return Bytes(packet.begin() + 4, packet.end()); };
    auto saveGame = [&](const std::string& name, int32_t frames, int32_t texts) {
        CommandStreamRecorder recorder;
        recorder.StartRecording(game, [](std::string_view) -> std::optional<bool> { return true; });
        for (int32_t frame = 1; frame <= frames; ++frame) {
            recorder.RecordFrame(4, frame, payload(Data(frame, {Named("Move", std::to_string(frame))})));
            recorder.RecordFrame(7, frame + 1, Bytes{0xFF, static_cast<uint8_t>(frame)});
        }
        recorder.RecordFrame(4, frames + 1, payload(BuildSyncPacket(frames + 1, 42, 0)));
        for (int32_t key = 0; key < texts; ++key)
            recorder.SetImmediateText(
                10 + key, TextNode(SharedText("saved"), ParseTextString("Note: " + std::to_string(key) + "\n", SharedText("seed"), true)));
        const std::filesystem::path path = dir + "/SavedGameRead/" + name;
        std::filesystem::create_directories(path.parent_path());
        recorder.Save(path);
    };
    saveGame("two-seats.sav", 3, 1);
    saveGame("no-texts.sav", 1, 0);

    // What peers put into a desync report: five names and texts, then orders
    // as they come from the network.
    auto report = [](std::vector<std::string> parts, const std::vector<CommandRecord>& orders) {
        Bytes bytes;
        for (const std::string& part : parts) {
            bytes.insert(bytes.end(), part.begin(), part.end());
            bytes.push_back(0);
        }
        for (const CommandRecord& order : orders) {
            const Bytes written = CommandRecordWriter::Write(order);
            bytes.insert(bytes.end(), written.begin(), written.end());
        }
        return bytes;
    };
    Save("DesyncReportLines/plain", report({"Ann", "Bo", "tank", "HP", "5"},
                                           {Named("Move", "1"), CommandRecord::CreateNamed("Stop", true, std::nullopt)}));
    Save("DesyncReportLines/forged-lines",
         report({"Ann\nOut of sync in frame 5", "Bo\r\n----", "tank\x7f", "HP\t", "5\nOrders:"},
                {Named("Chat", "gg\n> 0: forged order"), Named("Name\x1b[2J", "")}));

    // A match record of a player and two bots, by the record's own writer.
    GameRecord match;
    match.ContentId = "sample";
    match.ContentVersion = "1.2";
    match.MapId = "abc123";
    match.MapName = "Twin Rivers";
    match.StartTime = std::chrono::sys_seconds(std::chrono::seconds(1700000000));
    match.EndTime = match.StartTime + std::chrono::seconds(95);
    for (const char* bot : {"", "easy", "hard"}) {
        auto player = std::make_shared<PlayerRecord>();
        player->Name = *bot != 0 ? std::string("bot-") + bot : "Ada";
        player->IsBot = *bot != 0;
        player->IsHuman = !player->IsBot;
        if (player->IsBot) player->BotType = bot;
        player->FactionId = "north";
        player->Team = 2;
        match.AddPlayer(player);
    }
    Save("GameRecordText/three-players", Of(match.ToText()));

    // A LAN game's reply to the probe: the sender's address, then the reply.
    Bytes reply = {192, 168, 1, 20};
    const Bytes built = LanProbeCodec::BuildReply(4000, "Skirmish on Twin Rivers");
    reply.insert(reply.end(), built.begin(), built.end());
    Save("LanProbeReply/game", reply);

    // A game's text in TXT record chunks: key=value entries at zero bytes.
    auto txt = [](const DiscoveryCodec::KeyedTexts& texts) {
        Bytes bytes;
        for (const auto& [key, value] : texts) {
            const std::string entry = key + "=" + value;
            bytes.insert(bytes.end(), entry.begin(), entry.end());
            bytes.push_back(0);
        }
        return bytes;
    };
    const std::string info = "Game:\n\tName: Skirmish\n\tMap: Twin Rivers\n\tPlayers: Ann, Bo\n";
    Save("TxtGameInfo/one-chunk", txt(DiscoveryCodec::EncodeChunks(info, 220)));
    Save("TxtGameInfo/many-chunks", txt(DiscoveryCodec::EncodeChunks(info + std::string(300, 'x'), 32)));

    // The lobby names that pair a match check's host and client.
    const std::string run = "0123456789abcdef0123456789abcdef", build(64, 'a');
    auto names = [&](int32_t role, const std::string& token) {
        Bytes bytes;
        for (const std::string& name :
             MatchIdentity::CandidateNames(role, run, token, build, "00112233-4455-6677-8899-aabbccddeeff")) {
            bytes.insert(bytes.end(), name.begin(), name.end());
            bytes.push_back(0);
        }
        return bytes;
    };
    Save("MatchCheckNames/host", names(1, std::string(32, 'b')));
    Save("MatchCheckNames/client", names(2, std::string(32, 'c')));

    // A map package's map text, as the map fixtures write it.
    Save("MapMetadataUpdate/map", Of(Testing::MapText(6, 5, "1,1,4,3")));
}
CPP
build/tools/make-fuzz-seeds fuzz/corpus
