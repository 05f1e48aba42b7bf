#include "Veltor.Game/Web/CurlHttpClient.h"

#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <charconv>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Veltor {

namespace {

std::string_view CurlHttpClientTrim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The largest response head taken, all lines together; libcurl itself
// refuses a single line of more (and calls that running out of memory).
constexpr std::size_t MaxHeadBytes = CURL_MAX_HTTP_HEADER;

constexpr std::string_view ContentLengthName = "content-length:";

// One length of a Content-Length value: decimal digits alone, within int64.
// libcurl reads a value up to its first non-digit and takes the last of
// several headers, so a head that gives two lengths, or one followed by
// anything, would be read as some length the server may not have meant.
bool CurlHttpClientParseLength(std::string_view text, int64_t& length) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, length);
    return error == std::errc() && at == end && text.front() != '-';
}

std::string CurlHttpClientQuoted(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& v : values) text += (text.empty() ? "'" : ", '") + v + "'";
    return text;
}

struct Transfer {
    CURL* curl = nullptr;
    // The head's lines so far and whether its closing blank line came: a
    // connection that ends before it has sent no complete answer.
    std::size_t headBytes = 0;
    bool headComplete = false;
    bool headTooLarge = false;
    int64_t maxBodyBytes = 0;
    const HttpClient::HeadHandler* onHead = nullptr;
    const HttpClient::BodyHandler* onBody = nullptr;
    HttpResponseHead head;
    bool headDelivered = false;
    bool stopped = false;
    bool overCap = false;
    int64_t received = 0;
    std::exception_ptr error;
    // The Content-Length values of the head, as they stand, and the one
    // length they give; why the head was refused over them, once it was.
    std::vector<std::string> lengthValues;
    std::optional<int64_t> announcedLength;
    std::string lengthRefusal;

    // False when the head gives no length that can be trusted.
    bool TakeContentLength(std::string_view value) {
        lengthValues.emplace_back(value);
        // A list ("5, 5") is one length given more than once.
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = value.find(',', start);
            const std::string_view item =
                CurlHttpClientTrim(value.substr(start, comma == std::string_view::npos ? value.npos : comma - start));
            int64_t length = 0;
            if (!CurlHttpClientParseLength(item, length)) {
                lengthRefusal = fmt::format("its Content-Length header holds '{}', which is not a length", value);
                return false;
            }
            if (announcedLength && *announcedLength != length) {
                lengthRefusal = fmt::format("its Content-Length headers give different lengths: {}",
                                            CurlHttpClientQuoted(lengthValues));
                return false;
            }
            announcedLength = length;
            if (comma == std::string_view::npos) return true;
            start = comma + 1;
        }
    }

    // False when the request is to end now.
    bool DeliverHead() {
        if (headDelivered) return !stopped;
        headDelivered = true;
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        head.StatusCode = static_cast<int32_t>(status);
        curl_off_t length = -1;
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
            head.ContentLength = length;
        if (head.ContentLength > maxBodyBytes) {
            overCap = true;
            return false;
        }
        try {
            stopped = !(*onHead)(head);
        } catch (...) {
            error = std::current_exception();
            return false;
        }
        return !stopped;
    }
};

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    transfer.headBytes += line.size();
    if (transfer.headBytes > MaxHeadBytes) {
        transfer.headTooLarge = true;
        return 0;
    }
    // A new status line starts the head of a further response (after 100 Continue).
    if (AsciiStartsWithIgnoringCase(line, "HTTP/")) {
        transfer.head.ContentDisposition.reset();
        transfer.headComplete = false;
        transfer.lengthValues.clear();
        transfer.announcedLength.reset();
    } else if (line == "\r\n" || line == "\n") {
        transfer.headComplete = true;
    } else if (AsciiStartsWithIgnoringCase(line, "content-disposition:")) {
        transfer.head.ContentDisposition = std::string(CurlHttpClientTrim(line.substr(20)));
    } else if (AsciiStartsWithIgnoringCase(line, ContentLengthName)) {
        // Ends the transfer before any of the body is handed on.
        if (!transfer.TakeContentLength(CurlHttpClientTrim(line.substr(ContentLengthName.size())))) return 0;
    }
    return size * count;
}

size_t OnBodyBytes(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    size_t length = size * count;
    if (!transfer.DeliverHead()) return CURL_WRITEFUNC_ERROR;
    if (static_cast<int64_t>(length) > transfer.maxBodyBytes - transfer.received) {
        transfer.overCap = true;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer.received += static_cast<int64_t>(length);
    try {
        (*transfer.onBody)(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data), length));
    } catch (...) {
        transfer.error = std::current_exception();
        return CURL_WRITEFUNC_ERROR;
    }
    return length;
}

} // namespace

void CurlHttpClient::InitialiseLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlHttpClient::CurlHttpClient(CurlHttpOptions options) : options_(options) {
    InitialiseLibrary();
    handle_ = curl_easy_init();
    if (handle_ == nullptr) throw IoError("The HTTP client could not be created.");
}

CurlHttpClient::~CurlHttpClient() { curl_easy_cleanup(static_cast<CURL*>(handle_)); }

void CurlHttpClient::Get(const std::string& address, int64_t maxBodyBytes, const HeadHandler& onHead,
                         const BodyHandler& onBody) {
    Send(address, {}, maxBodyBytes, onHead, onBody);
}

void CurlHttpClient::Send(const std::string& address, const HttpRequestExtras& extras, int64_t maxBodyBytes,
                          const HeadHandler& onHead, const BodyHandler& onBody) {
    CURL* curl = static_cast<CURL*>(handle_);
    curl_easy_reset(curl);
    Transfer transfer;
    transfer.curl = curl;
    transfer.maxBodyBytes = maxBodyBytes;
    transfer.onHead = &onHead;
    transfer.onBody = &onBody;

    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.ConnectTimeoutMilliseconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.TimeoutMilliseconds));
    if (options_.Share != nullptr) curl_easy_setopt(curl, CURLOPT_SHARE, static_cast<CURLSH*>(options_.Share));
    if (options_.ConnectionLifetimeSeconds > 0) {
        curl_easy_setopt(curl, CURLOPT_MAXAGE_CONN, static_cast<long>(options_.ConnectionLifetimeSeconds));
        curl_easy_setopt(curl, CURLOPT_MAXLIFETIME_CONN, static_cast<long>(options_.ConnectionLifetimeSeconds));
    }
    if (options_.MaxPooledConnections > 0)
        curl_easy_setopt(curl, CURLOPT_MAXCONNECTS, static_cast<long>(options_.MaxPooledConnections));
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBodyBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // The header list lives until the transfer is over, then goes with it.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, &curl_slist_free_all);
    auto addHeader = [&headers](const std::string& line) {
        if (line.find_first_of("\r\n") != std::string::npos)
            throw ArgumentError("A request header holds a line break.", "extras");
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (grown == nullptr) throw IoError("The request headers could not be built.");
        (void)headers.release();
        headers.reset(grown);
    };
    for (const auto& [name, value] : extras.Headers) {
        if (name.empty() || name.find(':') != std::string::npos)
            throw ArgumentError("A request header name is empty or holds a colon.", "extras");
        addHeader(name + ": " + value);
    }
    if (extras.Body) {
        addHeader("Content-Type: " + extras.ContentType);
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(extras.Body->size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, extras.Body->data());
    }
    if (headers != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    CURLcode result = curl_easy_perform(curl);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);

    if (!transfer.lengthRefusal.empty())
        throw IoError(fmt::format("The answer of {} was refused: {}.", address, transfer.lengthRefusal));
    // libcurl refuses a Content-Length value that does not start with a
    // digit (a negative one, say) itself, before the header line reaches
    // the client, so its value is not known here.
    if (result == CURLE_WEIRD_SERVER_REPLY &&
        std::string_view(errorText).find("Content-Length") != std::string_view::npos)
        throw IoError(fmt::format("The answer of {} was refused: its Content-Length header holds a value that is not "
                                  "a length (a negative number or no number).",
                                  address));
    // The head broke a rule of HTTP: that, not its end, is what went wrong.
    if (result == CURLE_WEIRD_SERVER_REPLY)
        throw IoError(fmt::format("The answer of {} was refused: {}", address,
                                  errorText[0] != '\0' ? errorText : curl_easy_strerror(result)));
    if (transfer.error) std::rethrow_exception(transfer.error);
    if (transfer.overCap)
        throw IoError(fmt::format("The answer of {} is larger than {} bytes.", address, maxBodyBytes));
    if (transfer.stopped) return;
    // libcurl reports a head line beyond its limit as running out of memory.
    if (transfer.headTooLarge || (result == CURLE_OUT_OF_MEMORY && !transfer.headComplete))
        throw IoError(
            fmt::format("The answer of {} was refused: its head is larger than {} bytes.", address, MaxHeadBytes));
    // Some of a head came and then the connection ended (libcurl may call
    // that a success or a partial file).
    if ((transfer.headBytes > 0 || result == CURLE_OK) && !transfer.headComplete)
        throw IoError(fmt::format("The answer of {} ended within its head: the connection closed before the head "
                                  "was complete.",
                                  address));
    if (result != CURLE_OK)
        throw IoError(fmt::format("The request of {} failed: {}", address, curl_easy_strerror(result)));
    // An answer without a body reaches no write callback.
    if (!transfer.DeliverHead()) {
        if (transfer.error) std::rethrow_exception(transfer.error);
        if (transfer.overCap)
            throw IoError(fmt::format("The answer of {} is larger than {} bytes.", address, maxBodyBytes));
    }
}

HttpClientFactory CurlHttpClient::Factory(CurlHttpOptions options) {
    return [options] { return std::make_unique<CurlHttpClient>(options); };
}

} // namespace Veltor
