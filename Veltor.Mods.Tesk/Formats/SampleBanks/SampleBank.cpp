/*
 * Holds the bank's data stream in an atomic pointer that turns null on Dispose, and hands out
 * packages that serve the samples. OpenSample takes the stream through DataStream, so a disposed
 * bank fails before the name or token is looked at. Each package gets its own copy of the entries
 * and its own view, which it releases itself.
 */
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBank.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Streams/SharedStreamSegment.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/DelegateBoundHolder.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBankFormat.h"

#include <utility>

namespace Veltor::Tesk {

SampleBank::SampleBank(std::vector<SampleBankEntry> entries, std::shared_ptr<SharedStreamSegment> dataStream,
                       Common::AccessToken owner)
    : entries_(std::move(entries)), owner_(std::move(owner)) {
    if (dataStream == nullptr) throw ArgumentNullError("dataStream");
    stream_.store(std::move(dataStream));
}

SampleBank::~SampleBank() {
    try {
        Dispose();
    } catch (...) {
        // Closing the stream failed; nothing is left to give back.
    }
}

std::shared_ptr<SharedStreamSegment> SampleBank::DataStream() const {
    // Loaded once, so the pointer tested is the one returned even if Dispose runs in between.
    std::shared_ptr<SharedStreamSegment> stream = stream_.load();
    if (stream == nullptr) throw ObjectDisposedError("SampleBank");
    return stream;
}

std::shared_ptr<ContentPackage> SampleBank::OpenSample(std::string_view name, const Common::AccessToken* token) const {
    const std::shared_ptr<SharedStreamSegment> stream = DataStream();
    const std::string_view suffix = SampleBankFormat::NameSuffix;
    // The length test comes first: with a name shorter than the suffix, the unsigned subtraction
    // would wrap.
    if (name.size() < suffix.size() || !AsciiEqualsIgnoringCase(name.substr(name.size() - suffix.size()), suffix))
        throw ArgumentError("A sample bank serves only names of its samples' file type.", "name");
    // Identity is settled before Check runs, so a foreign token is refused whatever its own state.
    if (token == nullptr || !token->SameIdentity(owner_))
        throw InvalidOperationError("The access token does not belong to this sample bank.");
    token->Check();
    // The name is not looked up among the entries; it becomes the package's name, and the package
    // receives all entries.
    return std::make_shared<DelegateBoundHolder>(std::string(name), entries_, stream->CreateView(), owner_);
}

void SampleBank::Dispose() {
    // Later or concurrent calls get null from the exchange and release nothing.
    if (std::shared_ptr<SharedStreamSegment> old = stream_.exchange(nullptr)) old->Release();
}

} // namespace Veltor::Tesk
