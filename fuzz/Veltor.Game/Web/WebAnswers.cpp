// Bytes as the answers of the web services, through an HTTP client that
// hands them over in two pieces: the profile check always ends in a settled
// link state and calls back once, the details query updates only entries it
// was asked about or fails its batch, the profile check of a joining client
// posts its outcome exactly once, and a Content-Disposition value gives one
// valid file name or none.

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Web/ClientProfileVerification.h"
#include "Veltor.Game/Web/DownloadFileName.h"
#include "Veltor.Game/Web/HttpClient.h"
#include "Veltor.Game/Web/ProfileLinkCheck.h"
#include "Veltor.Game/Web/ProfileRecord.h"
#include "Veltor.Game/Web/RemoteDetailsQuery.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

namespace {

using Veltor::Fuzzing::Check;

class CannedClient final : public Veltor::HttpClient {
public:
    explicit CannedClient(std::span<const uint8_t> body) : body_(body) {}
    void Get(const std::string&, int64_t maxBodyBytes, const HeadHandler& onHead, const BodyHandler& onBody) override {
        Veltor::HttpResponseHead head;
        head.StatusCode = 200;
        if (!onHead(head)) return;
        if (static_cast<int64_t>(body_.size()) > maxBodyBytes) throw Veltor::IoError("over the cap");
        // The first byte picks the cut, from 0 to the full size, so either piece can be empty.
        // Four bytes starting with 7 give 7 % 5 = 2, two bytes in each piece. An empty body has no
        // first byte to read, hence the test.
        std::size_t cut = body_.empty() ? 0 : body_[0] % (body_.size() + 1);
        onBody(body_.subspan(0, cut));
        onBody(body_.subspan(cut));
    }

private:
    std::span<const uint8_t> body_;
};

// Keeps just the last link state it was given; discarding the key counts as settled, with NoKey.
class Key final : public Veltor::ProfileKeyLink {
public:
    std::string Fingerprint() const override { return std::string(64, 'a'); }
    void SetProfile(std::shared_ptr<const Veltor::ProfileRecord>) override {}
    void SetLinkState(Veltor::ProfileLinkState state) override { State = state; }
    void DiscardKey() override { State = Veltor::ProfileLinkState::NoKey; }
    // Starts as Checking, so a link check that returns without setting a state is noticed.
    Veltor::ProfileLinkState State = Veltor::ProfileLinkState::Checking;
};

class Entry final : public Veltor::RemoteMapEntry {
public:
    int32_t DetailsStatus() const override { return Status; }
    // Records the status alone; the node and the callback are left untouched.
    void UpdateFromRemote(int32_t status, const Veltor::TextNode*, const DetailsCallback&) override { Status = status; }
    // Starts as Searching, which the entry point does not accept as an end state, so an entry the
    // query forgets is noticed.
    int32_t Status = Searching;
};

class Cache final : public Veltor::RemoteMapEntries {
public:
    // Null for an id the cache does not hold, which an answer made of arbitrary bytes may well
    // name. The map keeps ownership of the entry.
    Veltor::RemoteMapEntry* FindEntry(std::string_view id) override {
        auto found = entries.find(std::string(id));
        return found == entries.end() ? nullptr : &found->second;
    }
    std::map<std::string, Entry> entries{{"a", {}}, {"b", {}}};
};

// Counts the outcomes, so both a missing and a repeated post show.
class Host final : public Veltor::ProfileVerificationHost {
public:
    void SetClientFingerprint(const std::string&) override {}
    void PostProfileOutcome(std::shared_ptr<const Veltor::ProfileRecord>) override { ++Posted; }
    int Posted = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    std::span<const uint8_t> body(data, size);
    // Every client made here reads the same bytes, so one input serves as the answer to all three
    // services.
    Veltor::HttpClientFactory clients = [body] { return std::make_unique<CannedClient>(body); };

    Key key;
    int completed = 0;
    Veltor::RunProfileLinkCheck(clients, key, "http://127.0.0.1/", 1 << 20, [&] { ++completed; });
    // Checked straight after the call, so the callback must have run before the check returns,
    // also when the client raised for a body over the cap.
    Check(completed == 1 && key.State != Veltor::ProfileLinkState::Checking);

    Cache cache;
    Veltor::RemoteDetailsRequest request;
    request.Ids = {"a", "b"};
    request.BaseAddress = "http://127.0.0.1/";
    Veltor::RunRemoteDetailsQuery(clients, cache, request);
    // A failed batch must settle its entries too: both ids were asked for, so neither may be left
    // as Searching.
    for (const auto& [id, entry] : cache.entries)
        Check(entry.Status == Veltor::RemoteMapEntry::NotAvailable ||
              entry.Status == Veltor::RemoteMapEntry::AvailableRemotely);

    Host host;
    Veltor::ClientProfileClaim claim{"token", "127.0.0.1:1", std::string(64, 'b'), "c2ln"};
    Veltor::RunClientProfileVerification(clients, host, claim, "http://127.0.0.1/", 1 << 20);
    // Exactly one post is due even when the answer is unreadable, or the joining client would get
    // no outcome.
    Check(host.Posted == 1);

    // The raw bytes serve once more, now as the header value, without a client in between.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<std::string> name = Veltor::DownloadFileName(text);
    // No name is a valid answer. Separators are looked for separately, so the check does not rest
    // on IsValidFileName alone.
    if (name) Check(Veltor::StorageKey::IsValidFileName(*name) && name->find_first_of("/\\") == std::string::npos);
    return 0;
}
