// Bytes as a game listing's text to the list side: reading raises only the
// engine's errors, and a listing read back writes text that reads again.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Hosting/GameListing.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <string>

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
    return 0;
}
