/*
 * Appends values to a byte vector in a fixed layout, with larger pieces built from the smaller
 * writers. Nothing is rolled back: when a later field throws, the bytes of the earlier ones stay
 * in the sink.
 */
#include "Veltor.Mods.Yarv2/StorageValues/SummaryWriter.h"

#include "Veltor.Mods.Yarv2/StorageValues/MapSummaryEntry.h"
#include "Veltor.Mods.Yarv2/StorageValues/StrictUtf8.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

void SummaryWriter::WriteBool(Sink& sink, bool value) { sink.push_back(value ? 1 : 0); }

void SummaryWriter::WriteInt32(Sink& sink, int32_t value) { WriteUInt32(sink, static_cast<uint32_t>(value)); }

void SummaryWriter::WriteUInt32(Sink& sink, uint32_t value) {
    // Lowest byte first whatever the machine's own order: 0x00010002 goes out as 02 00 01 00.
    for (int i = 0; i < 4; ++i) sink.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void SummaryWriter::WriteOptionalText(Sink& sink, const std::optional<std::string>& text) {
    if (!text) {
        sink.push_back(0);
        return;
    }
    // All checks come before the first push, so a refused text adds nothing to the sink. "ab" goes
    // out as 01 02 00 00 00 61 62.
    auto bytes = StrictUtf8::Encode(*text, "text");
    if (bytes.empty()) throw ArgumentError("The empty text has no stored form.", "text");
    if (bytes.size() > UINT32_MAX) throw ArgumentOutOfRangeError("text", "The text is too long.");
    sink.push_back(1);
    WriteUInt32(sink, static_cast<uint32_t>(bytes.size()));
    sink.insert(sink.end(), bytes.begin(), bytes.end());
}

void SummaryWriter::WriteRequiredText(Sink& sink, const std::optional<std::string>& text) {
    if (!text) throw ArgumentNullError("text");
    WriteOptionalText(sink, text);
}

void SummaryWriter::WriteTextList(Sink& sink, const std::vector<std::string>& texts) {
    WriteUInt32(sink, static_cast<uint32_t>(texts.size()));
    // Each item carries the presence byte 1 too, although a list item cannot be absent.
    for (const std::string& text : texts) WriteRequiredText(sink, text);
}

void SummaryWriter::WriteCell(Sink& sink, PackedCell cell) {
    WriteInt32(sink, cell.X());
    WriteInt32(sink, cell.Y());
    sink.push_back(cell.Layer());
}

void SummaryWriter::WriteEntry(Sink& sink, const MapSummaryEntry* entry) {
    if (!entry) throw ArgumentError("A summary entry is absent.", "entry");
    // The order of these calls is the layout itself, as no field is tagged with a name; moving one
    // changes the stored form.
    WriteRequiredText(sink, entry->FirstText());
    WriteOptionalText(sink, entry->SecondText());
    WriteOptionalText(sink, entry->ThirdText());
    WriteOptionalText(sink, entry->FourthText());
    for (bool flag : entry->Flags()) WriteBool(sink, flag);
    WriteOptionalText(sink, entry->FifthText());
    WriteBool(sink, entry->EighthFlag());
    // The colour goes out as red, green, blue, then alpha.
    uint32_t v = entry->Colour();
    // 0x80FF4020 goes out as FF 40 20 80.
    sink.push_back(static_cast<uint8_t>((v >> 16) & 0xFF));
    sink.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    sink.push_back(static_cast<uint8_t>(v & 0xFF));
    sink.push_back(static_cast<uint8_t>(v >> 24));
    WriteCell(sink, entry->Cell());
    for (const std::optional<int32_t>& number : entry->Numbers()) {
        WriteBool(sink, number.has_value());
        // An absent number still takes four zero bytes, so each number fills five; only the flag
        // tells it from a present 0.
        WriteInt32(sink, number.value_or(0));
    }
    WriteTextList(sink, entry->FirstList());
    WriteTextList(sink, entry->SecondList());
}

} // namespace Veltor::Yarv2
