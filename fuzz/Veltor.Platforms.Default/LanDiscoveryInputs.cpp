// Bytes as what the local network tells the LAN discovery service: services
// that come, change and go with their TXT records, browser and listener
// states with their error texts, advertised endpoints, and keys to resolve,
// mixed with the service's own calls (advertising, suspending) and the
// passing of time. A service's TXT record may be a game's own (the engine's
// encoding of a text from the input) with further entries. The backend is an in-process stand-in that resolves
// nothing, so no tunnel ever connects and nothing leaves the process.
//
// Nothing the network says may raise: only StartAdvertising's documented
// ArgumentOutOfRangeError for a bad port. The list of games
// is never null, sorted and without a repeated key, and holds no more games
// than services were reported.

#include "Veltor.Game/Network/Discovery/DiscoveredEntry.h"
#include "Veltor.Game/Network/Discovery/DiscoveryCodec.h"
#include "Veltor.Game/Network/Sockets/IpEndPoint.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Platforms.Default/Lan/DnsSdBackend.h"
#include "Veltor.Platforms.Default/Lan/LanDiscoveryService.h"
#include "Veltor.Platforms.Default/Lan/LanDiscoverySettings.h"
#include "Veltor.Platforms.Default/Lan/SerialDispatchQueue.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Platforms;
using Fuzzing::Check;

class QuietBackend final : public DnsSdBackend {
public:
    struct Browser final : DnsSdBrowser {
        explicit Browser(QuietBackend& owner) : Owner(owner) {}
        ~Browser() override {
            if (Owner.LatestBrowser == this) Owner.LatestBrowser = nullptr;
        }
        QuietBackend& Owner;
        DnsSdBrowserHandlers Handlers;
        void Start() override {}
        void Cancel() override { Handlers = {}; }
    };
    struct Listener final : DnsSdListener {
        explicit Listener(QuietBackend& owner) : Owner(owner) {}
        ~Listener() override {
            if (Owner.LatestListener == this) Owner.LatestListener = nullptr;
        }
        QuietBackend& Owner;
        DnsSdListenerHandlers Handlers;
        void SetAdvertisement(const std::string&, const std::string&,
                              const std::vector<std::pair<std::string, std::string>>& txt) override {
            for (const auto& [key, value] : txt)
                if (key.empty() || key.find('=') != std::string::npos || key.size() + value.size() > 254)
                    throw InvalidOperationError("The TXT record refuses the key '" + key + "'.");
        }
        void Start() override {}
        void Cancel() override { Handlers = {}; }
    };

    std::unique_ptr<DnsSdBrowser> CreateBrowser(const std::string&, DnsSdBrowserHandlers handlers) override {
        auto browser = std::make_unique<Browser>(*this);
        browser->Handlers = std::move(handlers);
        LatestBrowser = browser.get();
        return browser;
    }
    std::unique_ptr<DnsSdListener> CreateListener(DnsSdListenerHandlers handlers) override {
        auto listener = std::make_unique<Listener>(*this);
        listener->Handlers = std::move(handlers);
        LatestListener = listener.get();
        return listener;
    }
    std::optional<IpEndPoint> Resolve(const DnsSdService&) override { return std::nullopt; }

    // The newest ones while the service holds them; a cancelled one has no
    // handlers left.
    Browser* LatestBrowser = nullptr;
    Listener* LatestListener = nullptr;
};

std::string Text(Fuzzing::ByteReader& in, std::size_t most = 40) {
    std::string text;
    const std::size_t length = in.Byte() % (most + 1);
    for (std::size_t i = 0; i < length && in.More(); ++i) text.push_back(static_cast<char>(in.Byte()));
    return text;
}

DnsSdBrowseResult Result(Fuzzing::ByteReader& in) {
    DnsSdBrowseResult result;
    result.Service.Name = Text(in);
    result.Service.Type = (in.Byte() & 1) ? std::string(LanDiscoveryService::ServiceType) : Text(in, 12);
    result.Service.Domain = (in.Byte() & 1) ? std::string("local.") : Text(in, 12);
    const uint8_t entries = in.Byte();
    if (entries == 0xFF) return result; // no TXT record at all
    result.Txt.emplace();
    // A game's own record of a text from the input, so that games are found;
    // the entries that follow may add to it or spoil it.
    if (entries & 0x80) {
        const DiscoveryCodec::KeyedTexts chunks = DiscoveryCodec::EncodeChunks(Text(in, 200), 64);
        for (std::size_t i = 0; i < chunks.Count(); ++i)
            result.Txt->emplace_back(chunks.At(i).first, chunks.At(i).second);
    }
    for (uint8_t i = 0; i < (entries & 0x7F) % 12 && in.More(); ++i) {
        std::string key = Text(in, 12);
        if (in.Byte() & 1)
            result.Txt->emplace_back(std::move(key), Text(in, 80));
        else
            result.Txt->emplace_back(std::move(key), std::nullopt);
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    Fuzzing::ByteReader in{data, size};
    int64_t now = 0;
    SerialDispatchQueue queue(false, [&now] { return now; });
    auto backend = std::make_shared<QuietBackend>();
    std::size_t reported = 0;
    {
        LanDiscoveryService service(backend, LanDiscoverySettings{true, true, false}, queue);
        service.StartBrowsing();
        queue.RunDue();
        // Each operation reads all its fields first, so that the input means
        // the same whatever the service holds at the time.
        while (in.More()) {
            switch (in.Byte() % 9) {
            case 0: {
                std::optional<DnsSdBrowseResult> removed, added;
                const uint8_t which = in.Byte();
                if (which & 1) removed = Result(in);
                if (which & 2) added = Result(in);
                if (added) ++reported;
                if (backend->LatestBrowser && backend->LatestBrowser->Handlers.OnChange)
                    backend->LatestBrowser->Handlers.OnChange(removed, added);
                break;
            }
            case 1: {
                const auto state = static_cast<DnsSdBrowserState>(in.Byte() % 5);
                const std::string error = Text(in);
                if (backend->LatestBrowser && backend->LatestBrowser->Handlers.OnState)
                    backend->LatestBrowser->Handlers.OnState(state, error);
                break;
            }
            case 2: {
                const auto state = static_cast<DnsSdListenerState>(in.Byte() % 6);
                const std::string error = Text(in);
                const int32_t port = in.Int32();
                if (backend->LatestListener && backend->LatestListener->Handlers.OnState)
                    backend->LatestListener->Handlers.OnState(state, error, port);
                break;
            }
            case 3: {
                const std::string endpoint = Text(in);
                const bool added = in.Byte() & 1;
                if (backend->LatestListener && backend->LatestListener->Handlers.OnAdvertisedEndpoint)
                    backend->LatestListener->Handlers.OnAdvertisedEndpoint(endpoint, added);
                break;
            }
            case 4: {
                // The engine advertises keys a TXT record takes; the values
                // are the game's (its title and players' names among them).
                LanDiscoveryService::TxtEntries entries;
                for (uint8_t n = in.Byte() % 6; n > 0 && in.More(); --n) {
                    std::string key = "k" + std::to_string(in.Byte());
                    entries.emplace_back(std::move(key), Text(in, 60));
                }
                const int32_t port = (in.Byte() & 1) ? in.Int32() : 4000;
                try {
                    service.StartAdvertising(entries, port);
                } catch (const Error& error) {
                    Fuzzing::Expect<Fuzzing::ErrorKinds<ArgumentOutOfRangeError>>(error);
                }
                break;
            }
            case 5: {
                IpEndPoint endpoint;
                (void)service.TryResolve(Text(in, 80), endpoint);
                break;
            }
            case 6:
                if (in.Byte() & 1)
                    service.Suspend();
                else
                    service.Resume();
                break;
            case 7: now += int64_t{in.Byte()} * 50; break;
            default:
                if (in.Byte() & 1)
                    service.StopBrowsing();
                else
                    service.StartBrowsing();
                break;
            }
            queue.RunDue();
            const LanDiscoveryService::GameList games = service.Games();
            Check(games != nullptr);
            Check(games->size() <= reported);
            for (std::size_t i = 1; i < games->size(); ++i) Check((*games)[i - 1].Key < (*games)[i].Key);
        }
        service.Dispose();
        queue.RunDue();
    }
    return 0;
}
