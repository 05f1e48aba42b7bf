#include "Veltor.Game/Web/SharedWebHandler.h"

#include "Veltor.Game/Support/Errors.h"

#include <curl/curl.h>

#include <array>
#include <mutex>

namespace Veltor {

namespace {

// libcurl asks for a lock per kind of shared data; any thread may run a
// transfer on the share.
class CurlShare {
public:
    CurlShare() {
        CurlHttpClient::InitialiseLibrary();
        share_ = curl_share_init();
        if (share_ == nullptr) throw IoError("The shared web connection pool could not be created.");
        curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &Lock);
        curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &Unlock);
        curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    CurlShare(const CurlShare&) = delete;
    CurlShare& operator=(const CurlShare&) = delete;
    // Lives for the process; the share itself is left to the process's end,
    // since a client of another thread may still hold it while statics go.
    CURLSH* Handle() const noexcept { return share_; }

private:
    static std::mutex& MutexFor(void* user, curl_lock_data data) {
        auto* self = static_cast<CurlShare*>(user);
        return self->locks_[static_cast<std::size_t>(data) % self->locks_.size()];
    }
    static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* user) { MutexFor(user, data).lock(); }
    static void Unlock(CURL*, curl_lock_data data, void* user) { MutexFor(user, data).unlock(); }

    CURLSH* share_ = nullptr;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks_;
};

CurlShare& Share() {
    static CurlShare share;
    return share;
}

} // namespace

std::unique_ptr<HttpClient> SharedWebHandler::CreateClient(CurlHttpOptions options) {
    options.Share = Share().Handle();
    options.ConnectionLifetimeSeconds = ConnectionLifetimeSeconds;
    options.MaxPooledConnections = MaxConnections;
    return std::make_unique<CurlHttpClient>(options);
}

HttpClientFactory SharedWebHandler::Factory(CurlHttpOptions options) {
    return [options] { return CreateClient(options); };
}

} // namespace Veltor
