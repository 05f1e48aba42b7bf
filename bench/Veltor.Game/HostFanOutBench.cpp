// The game host's relay: one of 8 loopback clients sends 100 frames of 64
// bytes of orders, and each of the other 7 reads them all (the sender reads
// its acknowledgements). The reference is a bare Boost.Asio relay that does
// the same with the same packets: it reads each client packet and writes it
// to the others, with an acknowledgement to the sender, and nothing else.
// Wall time per round, measured by hand (the work is on other threads).

#include "TestSupport/Network/HostTestClient.h"
#include "TestSupport/Network/OnHostThread.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"

#include <benchmark/benchmark.h>
#include <boost/asio.hpp>

#include <array>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace HostFanOutBench {

using namespace Veltor;
using Testing::HostPacket;
using Testing::HostTestClient;

constexpr int Clients = 8;
constexpr int FramesPerRound = 100;
// One well-formed order of 64 bytes (the host relays only what it can read):
// an order name of 41 letters, a cell target and three numbers.
const std::vector<uint8_t> Orders = [] {
    std::vector<uint8_t> orders = {0xFF, 41};
    const std::string name = "FanOutOrder" + std::string(30, 'x');
    orders.insert(orders.end(), name.begin(), name.end());
    const uint8_t rest[] = {0x81, 0x00, 0xFF, 0xFF, 0xFF, 0x0F, 0x02, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF};
    orders.insert(orders.end(), std::begin(rest), std::end(rest));
    return orders;
}();

bool IsFrameFrom(const HostPacket& packet, int32_t client, int32_t frame) {
    return packet.Client == client && packet.Frame() == frame && packet.Data.size() == 4 + Orders.size();
}

bool IsAckOf(const HostPacket& packet, int32_t frame) {
    return packet.Data.size() == 6 && packet.Data[4] == 0x10 && packet.Frame() == frame;
}

// One round: the sender's frames start at `first`; the host moves each by
// `shift` before it relays it.
void RunRound(std::vector<std::unique_ptr<HostTestClient>>& clients, int32_t first, int32_t shift) {
    HostTestClient& sender = *clients.front();
    for (int i = 0; i < FramesPerRound; ++i) sender.Send(first + i, Orders);
    const int32_t last = first + FramesPerRound - 1 + shift;
    for (std::size_t c = 1; c < clients.size(); ++c)
        if (!clients[c]->ReadUntil([&](const HostPacket& p) { return IsFrameFrom(p, sender.Index, last); }))
            throw std::runtime_error("a relayed frame did not arrive");
    if (!sender.ReadUntil([&](const HostPacket& p) { return IsAckOf(p, last); }))
        throw std::runtime_error("the last acknowledgement did not arrive");
}

template <class Round>
void TimeRounds(benchmark::State& state, Round round) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        round();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * FramesPerRound * (Clients - 1));
}

void BM_HostFanOut(benchmark::State& state) {
    Server::Options options;
    options.EventWaitMs = 20;
    options.AcceptWaitMs = 20;
    const IpEndPoint endPoints[] = {*IpEndPoint::TryParse("127.0.0.1:0")};
    HostContent content;
    content.ContentId = "test-content";
    content.ContentVersion = "1.0";
    // A local host, whose start asks for no map: frames are relayed only
    // once the match has started.
    Server host(endPoints, ServerSettingsSection{}, content, 1, std::move(options));
    std::vector<std::unique_ptr<HostTestClient>> clients;
    for (int i = 0; i < Clients; ++i) {
        clients.push_back(std::make_unique<HostTestClient>(host.ListenEndPoints().front()));
        clients.back()->Join("Player" + std::to_string(i));
        clients.back()->ReadUntil([](const HostPacket& p) {
            const auto names = p.CommandNames();
            return std::find(names.begin(), names.end(), EngineCommandNames::GameSetup) != names.end();
        });
    }
    Testing::OnHostThread(host, [](Server& server) {
        for (SessionClient& client : server.LobbyInfo().Clients) client.State = ClientState::Ready;
        server.StartGame();
    });
    for (auto& client : clients)
        for (int i = 0; i < 3; ++i)
            if (!client->ReadUntil([](const HostPacket& p) { return p.Data.size() == 4; }))
                throw std::runtime_error("the match did not start");
    int32_t frame = 1;
    TimeRounds(state, [&] {
        RunRound(clients, frame, 1);
        frame += FramesPerRound;
    });
}
BENCHMARK(BM_HostFanOut)->Name("HostFanOut/Ours")->UseManualTime()->Unit(benchmark::kMillisecond);

// The reference relay: [int32 size][int32 frame][payload] in, [int32 size]
// [int32 from][int32 frame][payload] out to every other client, and a
// 6-byte acknowledgement [frame][0x10][1] back to the sender.
class AsioRelay {
public:
    AsioRelay() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {}
    ~AsioRelay() {
        io_.stop();
        if (thread_.joinable()) thread_.join();
    }

    uint16_t Port() const { return acceptor_.local_endpoint().port(); }

    void AcceptThenRun(int count) {
        thread_ = std::thread([this, count] {
            for (int i = 0; i < count; ++i) {
                auto connection = std::make_shared<Connection>(acceptor_.accept(), i);
                connections_.push_back(connection);
            }
            for (auto& connection : connections_) ReadHeader(connection);
            io_.run();
        });
    }

private:
    struct Connection {
        Connection(boost::asio::ip::tcp::socket s, int32_t id) : socket(std::move(s)), Id(id) {}
        boost::asio::ip::tcp::socket socket;
        int32_t Id;
        std::array<uint8_t, 8> header{};
        std::vector<uint8_t> body;
    };

    static void PutInt32(std::vector<uint8_t>& out, int32_t value) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    }
    static int32_t Int32At(const uint8_t* at) {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = (value << 8) | at[i];
        return static_cast<int32_t>(value);
    }

    void ReadHeader(std::shared_ptr<Connection> connection) {
        boost::asio::async_read(connection->socket, boost::asio::buffer(connection->header),
                                [this, connection](boost::system::error_code error, std::size_t) {
                                    if (!error) ReadBody(connection);
                                });
    }

    void ReadBody(std::shared_ptr<Connection> connection) {
        const int32_t size = Int32At(connection->header.data());
        connection->body.resize(static_cast<std::size_t>(size - 4));
        boost::asio::async_read(connection->socket, boost::asio::buffer(connection->body),
                                [this, connection](boost::system::error_code error, std::size_t) {
                                    if (error) return;
                                    Relay(*connection);
                                    ReadHeader(connection);
                                });
    }

    void Relay(Connection& from) {
        const int32_t frame = Int32At(from.header.data() + 4) + 1;
        auto packet = std::make_shared<std::vector<uint8_t>>();
        PutInt32(*packet, static_cast<int32_t>(from.body.size()) + 4);
        PutInt32(*packet, from.Id);
        PutInt32(*packet, frame);
        packet->insert(packet->end(), from.body.begin(), from.body.end());
        for (auto& to : connections_)
            if (to.get() != &from)
                boost::asio::async_write(to->socket, boost::asio::buffer(*packet),
                                         [packet](boost::system::error_code, std::size_t) {});
        auto ack = std::make_shared<std::vector<uint8_t>>();
        PutInt32(*ack, 6);
        PutInt32(*ack, 0);
        PutInt32(*ack, frame);
        ack->push_back(0x10);
        ack->push_back(1);
        boost::asio::async_write(from.socket, boost::asio::buffer(*ack),
                                 [ack](boost::system::error_code, std::size_t) {});
    }

    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::vector<std::shared_ptr<Connection>> connections_;
    std::thread thread_;
};

void BM_AsioFanOut(benchmark::State& state) {
    AsioRelay relay;
    relay.AcceptThenRun(Clients);
    const IpEndPoint endPoint = *IpEndPoint::TryParse("127.0.0.1:" + std::to_string(relay.Port()));
    std::vector<std::unique_ptr<HostTestClient>> clients;
    for (int i = 0; i < Clients; ++i) {
        clients.push_back(std::make_unique<HostTestClient>(endPoint));
        clients.back()->Index = i;
    }
    int32_t frame = 1;
    TimeRounds(state, [&] {
        RunRound(clients, frame, 1);
        frame += FramesPerRound;
    });
}
BENCHMARK(BM_AsioFanOut)->Name("HostFanOut/Reference")->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace HostFanOutBench
