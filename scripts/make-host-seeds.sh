#!/usr/bin/env bash
# Writes the seeds of the game host's fuzz targets with the engine's own
# writers: command records as clients send them to the host (lobby texts,
# chat, immediate texts, saving and loading a game, orders and sync checks),
# a complete saved game to load, handshake answers for every kind of host,
# client streams with pings and frames, and kick votes. Run after a default
# build (make build-default); it overwrites the seeds it names.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build/tools
g++ -std=c++20 -O1 -I. -Itests -o build/tools/make-host-seeds -x c++ - -x none \
  build/default/libVeltor.Game.a $(pkg-config --libs libzip libutf8proc libcurl lua5.4) -lfmt -lz -lcrypto -lpthread <<'CPP'
#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Hosting/CommandStreamRecorder.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/Messages/HandshakeResponse.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Session/SessionSlot.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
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
static void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }
static void Append(Bytes& to, const std::string& more) { to.insert(to.end(), more.begin(), more.end()); }
static Bytes Named(std::string_view name, const std::string& text) {
    return CommandRecordWriter::Write(CommandRecord::CreateNamed(std::string(name), true, text));
}
static Bytes Le32(int32_t value) {
    Bytes bytes;
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    return bytes;
}
// A sync check: its kind, the frame and the outcome bits.
static Bytes Sync(int32_t frame) {
    Bytes bytes = {0x65};
    Append(bytes, Le32(frame));
    Append(bytes, Le32(0x1234));
    Append(bytes, Le32(0));
    return bytes;
}

// The commands target: [client << 3 | 0][frame code][length][payload].
static void Packet(Bytes& to, int client, int frame, const Bytes& payload) {
    to.push_back(static_cast<uint8_t>(client << 3));
    to.push_back(static_cast<uint8_t>(frame == 0 ? 0 : 127 + frame));
    to.push_back(static_cast<uint8_t>(payload.size() >> 8));
    to.push_back(static_cast<uint8_t>(payload.size()));
    Append(to, payload);
}

static std::string Answer(const std::string& name, std::optional<std::string> password = std::nullopt,
                          std::optional<std::string> fingerprint = std::nullopt) {
    SessionClient client;
    client.Name = name;
    std::optional<std::string> signature;
    if (fingerprint) signature = "c2lnbmVk";
    return HandshakeResponse::ForJoin("fuzz-content", "1.0", StorageKey::Default(), std::move(password),
                                      std::move(fingerprint), std::move(signature), client)
        .Serialize();
}

// A saved game of one human in Multi0 and a bot in Multi1.
static Bytes SavedGame() {
    SessionInfo setup;
    for (const char* key : {"Multi0", "Multi1"}) {
        SessionSlot slot;
        slot.Key = key;
        setup.Slots.Add(key, slot);
    }
    SessionClient human;
    human.Index = 0;
    human.Name = "Ann";
    human.Slot = "Multi0";
    human.IsAdmin = true;
    SessionClient bot;
    bot.Index = 1;
    bot.Name = "Bot";
    bot.Slot = "Multi1";
    bot.Bot = "normal";
    setup.Clients = {human, bot};
    setup.GlobalSettings.RandomSeed = 11;
    CommandStreamRecorder record;
    record.StartRecording(setup, [](std::string_view) { return std::optional<bool>(true); });
    record.SetImmediateText(3, TextNode(SharedText("kept")));
    for (int32_t frame = 1; frame <= 3; ++frame) {
        record.RecordFrame(0, frame, Named("Move", std::to_string(frame)));
        record.RecordFrame(1, frame, Bytes{});
    }
    record.RecordFrame(0, 3, Sync(3));
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "veltor-host-seed.save";
    record.Save(path);
    std::ifstream file(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

int main(int, char** argv) {
    dir = argv[1];

    // A local host with seats, no chat delay and a record for saving: two
    // clients talk, set lobby texts, start, send orders and sync checks,
    // keep a text and save (once under a name that is no file name).
    Bytes lobby = {0x54, 1, 1};
    Bytes talk = Named(EngineCommandNames::Chat, "hello");
    Append(talk, Named(CommandRecord::LobbyCommandName, "state ready"));
    Packet(lobby, 0, 0, talk);
    Packet(lobby, 1, 0, Named(EngineCommandNames::Chat, "hi"));
    lobby.push_back(7);
    lobby.push_back(30);
    lobby.push_back(2);
    Packet(lobby, 0, 1, Named("Move", "1"));
    Packet(lobby, 1, 1, Sync(1));
    Packet(lobby, 0, 2, Sync(2));
    Packet(lobby, 0, 0, Named(Server::ImmediateTextName, "7: kept text"));
    Packet(lobby, 0, 0, Named(Server::SaveGameName, "first"));
    Packet(lobby, 0, 0, Named(Server::SaveGameName, "../outside"));
    lobby.insert(lobby.end(), {3, 40, 5, 0x0C});
    Save("HostClientCommands/lobby-start-save", lobby);

    // The same host with a saved game on disk, which its administrator loads.
    const Bytes saved = SavedGame();
    Bytes load = {0x34, static_cast<uint8_t>(saved.size() >> 8), static_cast<uint8_t>(saved.size())};
    Append(load, saved);
    load.push_back(1);
    Packet(load, 0, 0, Named(Server::LoadGameName, "fuzz"));
    load.push_back(2);
    Save("HostClientCommands/load-saved-game", load);

    // A dedicated host: commands before a handshake, a handshake sent as a
    // command, chat under the flood limit, and the administrator leaving.
    Bytes dedicated = {0x16, 1, 1, 6};
    Packet(dedicated, 2, 0, Named(EngineCommandNames::HandshakeResponse, Answer("Cy")));
    for (int i = 0; i < 6; ++i) Packet(dedicated, 1, 0, Named(EngineCommandNames::Chat, "spam"));
    dedicated.push_back(6);
    Packet(dedicated, 3, 0, Named(EngineCommandNames::Chat, "too early"));
    dedicated.push_back(4);
    Save("HostClientCommands/dedicated-join-chat-leave", dedicated);

    // Handshake answers: a local host with seats; a network host with a
    // password; a dedicated host that wants profiles (lookup finds profile
    // 7); a ban of the loopback address; a game that has started.
    auto join = [](uint8_t setup, uint8_t lookup, const std::vector<std::string>& answers) {
        Bytes bytes = {setup, lookup};
        for (std::size_t i = 0; i < answers.size(); ++i) {
            if (i > 0) bytes.push_back(0);
            Append(bytes, answers[i]);
        }
        return bytes;
    };
    Save("HostJoin/local-two", join(0x80, 0, {Answer("Ann"), Answer(" Bo\\x01by ")}));
    Save("HostJoin/network-password", join(0x85, 0, {Answer("Ann"), Answer("Bo", "guess"), Answer("Cy", "secret")}));
    Save("HostJoin/dedicated-profiles",
         join(0x32, 0x0F, {Answer("Ann", std::nullopt, "ab:cd"), Answer("Bo"), Answer("Cy", std::nullopt, "ef")}));
    Save("HostJoin/banned", join(0x09, 0, {Answer("Ann")}));
    Save("HostJoin/started", join(0x41, 0, {Answer("Ann"), "\xFF" + Answer("Bo")}));

    // Client streams: [int32 size][int32 frame][payload], with a ping
    // ([0x20][int64 time][extra]), commands, orders and a sync check; the
    // second ends in a header of a payload beyond a network host's limit.
    auto packet = [](int32_t frame, const Bytes& payload) {
        Bytes bytes = Le32(static_cast<int32_t>(payload.size() + 4));
        Append(bytes, Le32(frame));
        Append(bytes, payload);
        return bytes;
    };
    Bytes stream = {0x03};
    Append(stream, packet(0, Named(EngineCommandNames::Chat, "hello")));
    Bytes ping = {0x20};
    Append(ping, Le32(999'000));
    Append(ping, Le32(0));
    ping.push_back(1);
    Append(stream, packet(0, ping));
    Append(stream, packet(1, Named("Move", "1")));
    Append(stream, packet(2, Sync(2)));
    Save("HostReadLoop/network-two-clients", stream);
    Bytes refused = {0x01};
    Append(refused, packet(0, Named(EngineCommandNames::Chat, "hi")));
    Append(refused, Le32(131077 + 4));
    Append(refused, Le32(5));
    Save("HostReadLoop/too-long", refused);
    Bytes local = {0x00};
    Append(local, packet(3, Bytes(40, 7)));
    Append(local, Le32(2));
    Save("HostReadLoop/local-short-header", local);

    // Kick votes on a dedicated host of four players: two votes for, one
    // against, ticks as time passes; then a local host where the vote runs
    // out.
    Save("HostKickVotes/dedicated-passes", Bytes{0x05, 0x00, 0x04, 0x20, 0x04, 0x21, 0x00, 0x22, 0x01, 0x04, 0x23});
    Save("HostKickVotes/local-times-out", Bytes{0x02, 0x04, 0x04, 0x21, 0x01, 0x7E, 0x01, 0x04, 0x21, 0x03});
}
CPP
build/tools/make-host-seeds fuzz/corpus
