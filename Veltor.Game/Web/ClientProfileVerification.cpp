/*
 * Turns a client's claim into either a verified profile or null, and hands that result to the
 * host. The start function moves its inputs into a task for the runner, which calls the
 * synchronous function, which in turn posts whatever the check returns. The check goes from cheap
 * to costly: the fingerprint's form, the fetched answer, the key, the withdrawal mark and last the
 * signature. Each refusal writes its own log line, while the host sees only null.
 */
#include "Veltor.Game/Web/ClientProfileVerification.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Crypto/PublicKeyText.h"
#include "Veltor.Game/Support/Crypto/RsaSignatures.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Web/ProfileRecord.h"
#include "Veltor.Game/Web/WebLog.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

constexpr std::size_t ShownTextLimit = 80;

// Outside text for a log line: printable ASCII as it is, every other byte as
// \xNN, and at most ShownTextLimit bytes of the original.
std::string ShownText(std::string_view text) {
    std::string shown;
    // The limit counts bytes read, not characters written: 80 line feeds become 80 times \x0A, 320
    // characters. The backslash is escaped too, so a literal \x0A in the input shows as \x5Cx0A
    // and can't be mistaken for an escaped byte.
    for (std::size_t i = 0; i < text.size() && i < ShownTextLimit; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\')
            shown.push_back(static_cast<char>(c));
        else
            shown += fmt::format("\\x{:02X}", c);
    }
    if (text.size() > ShownTextLimit) shown += "...";
    return shown;
}

std::shared_ptr<const ProfileRecord> Verify(const HttpClientFactory& clients, const ClientProfileClaim& claim,
                                            ProfileVerificationHost& host, const std::string& baseAddress,
                                            int64_t maxAnswerBytes) {
    // Goes through ShownText because the fingerprint's form is not yet checked here.
    const std::string prefix = claim.EndPoint + " failed to authenticate as " + ShownText(claim.Fingerprint);
    if (!IsKeyFingerprintText(claim.Fingerprint)) {
        WriteLogLine(WebLogChannel, prefix + " (not a key fingerprint)");
        return nullptr;
    }
    // Creating the client, fetching, loading, decoding and recording all report failure by
    // throwing; any std::exception among them ends as null, so the caller still has an outcome to
    // post.
    try {
        std::unique_ptr<HttpClient> client = clients();
        TextEntry first = FetchProfileAnswer(*client, baseAddress + claim.Fingerprint, maxAnswerBytes);
        if (first.Key().View() != ProfileRecord::AnswerKey) {
            WriteLogLine(WebLogChannel,
                         prefix + " (the profile service answered '" + ShownText(first.Key().View()) + "')");
            return nullptr;
        }
        auto profile = std::make_shared<const ProfileRecord>(TypedObjectLoader::LoadNew<ProfileRecord>(first.Node()));
        std::vector<uint8_t> pem = Base64Decode(profile->PublicKey);
        RsaKeyParameters key =
            PublicKeyFromPem(std::string_view(reinterpret_cast<const char*>(pem.data()), pem.size()));
        // Tested after the key is parsed, so a withdrawn profile whose key can't be read is logged
        // as one that could not be checked.
        if (profile->KeyWithdrawn) {
            WriteLogLine(WebLogChannel, prefix + " (the key has been withdrawn)");
            return nullptr;
        }
        if (!VerifyText(key, claim.AuthToken, claim.Signature)) {
            WriteLogLine(WebLogChannel, prefix + " (the signature does not match)");
            return nullptr;
        }
        // Reached only once the signature has matched, so a refused claim leaves the host's
        // fingerprint untouched.
        host.SetClientFingerprint(claim.Fingerprint);
        WriteLogLine(WebLogChannel, fmt::format("{} authenticated as {} (profile {})", claim.EndPoint,
                                                ShownText(profile->ProfileName), profile->ProfileId));
        return profile;
    } catch (const std::exception& error) {
        WriteLogLine(WebLogChannel, prefix + " (the profile could not be checked)");
        WriteLogError(WebLogChannel, error);
        return nullptr;
    }
}

} // namespace

bool IsKeyFingerprintText(std::string_view text) noexcept {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

void RunClientProfileVerification(const HttpClientFactory& clients, ProfileVerificationHost& host,
                                  const ClientProfileClaim& claim, const std::string& baseAddress,
                                  int64_t maxAnswerBytes) {
    host.PostProfileOutcome(Verify(clients, claim, host, baseAddress, maxAnswerBytes));
}

std::shared_ptr<CompletionTask> StartClientProfileVerification(WebTaskRunner& runner, HttpClientFactory clients,
                                                               std::shared_ptr<ProfileVerificationHost> host,
                                                               ClientProfileClaim claim, std::string baseAddress,
                                                               int64_t maxAnswerBytes) {
    // Thrown on the caller's thread, before a task exists, since the task dereferences the host.
    if (!host) throw ArgumentNullError("host");
    // The task owns all it uses, and its shared pointer keeps the host alive until the outcome is
    // posted.
    return runner.Start([clients = std::move(clients), host = std::move(host), claim = std::move(claim),
                         baseAddress = std::move(baseAddress), maxAnswerBytes] {
        RunClientProfileVerification(clients, *host, claim, baseAddress, maxAnswerBytes);
    });
}

} // namespace Veltor
