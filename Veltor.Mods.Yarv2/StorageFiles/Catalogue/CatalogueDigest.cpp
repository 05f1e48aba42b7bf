/*
 * Serialises a catalogue into one unambiguous byte form and hashes it. A tag, the version and the
 * entry count come first, then one length-prefixed block per entry; changing the order or width of
 * any write changes the digest and so breaks agreement with published ones.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueDigest.h"

#include "Veltor.Mods.Yarv2/StorageValues/CanonicalWriter.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

namespace Veltor::Yarv2 {

namespace {

// Accepts 0 to 4294967295 and keeps the bit pattern through the signed cast: 4294967295 is written
// as four FF bytes.
void WriteCatalogueNumber(Stream& stream, int64_t value) {
    if (value < 0 || value > 0xFFFFFFFFLL) throw OverflowError("A catalogue number does not fit 32 unsigned bits.");
    WriteInt32LittleEndian(stream, static_cast<int32_t>(static_cast<uint32_t>(value)));
}

} // namespace

std::string ComputeCatalogueDigest(int64_t formVersion, std::span<const CatalogueEntry> entries) {
    MemoryStream form;
    WriteLengthPrefixedText(form, CatalogueFormTexts::Tag);
    WriteCatalogueNumber(form, formVersion);
    WriteCatalogueNumber(form, static_cast<int64_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CatalogueEntry& entry = entries[i];
        // The entry is built in its own stream because its byte length has to be written ahead of
        // it.
        MemoryStream block;
        // The zero-based position is part of the block, tying each entry to its place in the list.
        WriteCatalogueNumber(block, static_cast<int64_t>(i));
        WriteLengthPrefixedText(block, entry.Name());
        WriteLengthPrefixedText(block, entry.Source());
        WriteCatalogueNumber(block, static_cast<int64_t>(entry.Kinds().size()));
        // Kinds and marks start at 1 and the name tables at 0, so kind 2 is written as "second".
        // CatalogueEntry's constructor keeps both within 1 and 2, which keeps these lookups in
        // bounds.
        for (const int32_t kind : entry.Kinds())
            WriteLengthPrefixedText(block, CatalogueFormTexts::KindNames[kind - 1]);
        WriteLengthPrefixedText(block, CatalogueFormTexts::MarkNames[entry.Mark() - 1]);
        WriteCatalogueNumber(form, static_cast<int64_t>(block.Bytes().size()));
        form.Write(block.Bytes());
    }
    return HashHexOfBytes(form.Bytes());
}

} // namespace Veltor::Yarv2
