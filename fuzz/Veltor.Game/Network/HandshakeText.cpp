// Bytes as a handshake request or answer text, and as a host message: the
// readers raise only their documented errors, an answer or a request that
// was read writes back to a text that reads to the same one, and a redacted
// answer never carries a password.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Network/Messages/HandshakeRequest.h"
#include "Veltor.Game/Network/Messages/HandshakeResponse.h"
#include "Veltor.Game/Network/Messages/ServerMessagePayload.h"
#include "Veltor.Game/Network/Messages/ServerMessageText.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogSink.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

using Veltor::Fuzzing::Attempt;
using Veltor::Fuzzing::Check;

// The parser's and the loader's errors, and FormatError for a request
// without any entry.
using TextErrors = Veltor::Fuzzing::DataTreeErrors;

void Answer(std::string_view text) {
    Veltor::HandshakeResponse response;
    if (!Attempt<TextErrors>([&] { response = Veltor::HandshakeResponse::Parse(text, "fuzz"); })) return;
    Check(response.Client.has_value());
    std::string written;
    try {
        written = response.Serialize();
    } catch (const Veltor::ArgumentError&) {
        return;
    }
    Veltor::HandshakeResponse again = Veltor::HandshakeResponse::Parse(written, "fuzz again");
    Check(again.Serialize() == written);
    std::optional<std::string> redacted = Veltor::HandshakeResponse::RedactPassword(written, "fuzz again");
    Check(redacted.has_value() == response.HasPassword());
    if (redacted) Check(!Veltor::HandshakeResponse::Parse(*redacted, "redacted").HasPassword());
}

void Request(std::string_view text) {
    Veltor::HandshakeRequest request;
    if (!Attempt<TextErrors>([&] { request = Veltor::HandshakeRequest::Parse(text, "fuzz"); })) return;
    std::string written;
    if (!Attempt<Veltor::Fuzzing::ErrorKinds<Veltor::ArgumentError>>([&] { written = request.Serialize(); })) return;
    const Veltor::HandshakeRequest again = Veltor::HandshakeRequest::Parse(written, "fuzz again");
    Check(again.ContentId == request.ContentId && again.ContentVersion == request.ContentVersion &&
          again.KeyId == request.KeyId && again.KeyName == request.KeyName && again.AuthToken == request.AuthToken);
    Check(again.Serialize() == written);
}

void Message(std::string_view text) {
    Attempt<TextErrors>([&] {
        Veltor::TextNode node(Veltor::SharedText(), Veltor::ParseTextString(text, "fuzz", true));
        Veltor::ServerMessagePayload payload(node);
        Veltor::ServerMessageText::ReadArguments(node);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Answer(text);
    Request(text);
    Message(text);
    return 0;
}
