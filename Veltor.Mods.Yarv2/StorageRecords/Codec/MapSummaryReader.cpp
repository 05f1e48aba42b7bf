#include "Veltor.Mods.Yarv2/StorageRecords/Codec/MapSummaryReader.h"

#include "Veltor.Mods.Yarv2/StorageValues/ByteReader.h"
#include "Veltor.Mods.Yarv2/StorageValues/MapSummary.h"
#include "Veltor.Mods.Yarv2/StorageValues/MapSummaryEntry.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordFootprint.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

std::shared_ptr<const MapSummary> MapSummaryReader::Read(std::span<const uint8_t> data, int32_t& version) {
    ByteReader reader = ByteReader::Create(data);
    reader.ExpectSummaryHeader();
    int32_t storedVersion = reader.ReadInt32();
    std::string firstName = reader.ReadRequiredString();
    std::string secondName = reader.ReadRequiredString();
    std::vector<std::string> categories = reader.ReadStringList(MaxCategories);
    std::string thirdName = reader.ReadRequiredString();
    int32_t number = reader.ReadInt32();
    int32_t pairX = reader.ReadInt32();
    int32_t pairY = reader.ReadInt32();
    int32_t x = reader.ReadInt32();
    int32_t y = reader.ReadInt32();
    int32_t width = reader.ReadInt32();
    int32_t height = reader.ReadInt32();
    int32_t entryCount = reader.ReadCount(MaxEntries);
    std::vector<std::shared_ptr<const MapSummaryEntry>> entries;
    entries.reserve(entryCount);
    while (static_cast<int32_t>(entries.size()) < entryCount) entries.push_back(ReadEntry(reader));
    int32_t cellCount = reader.ReadCount(MaxCells);
    std::vector<PackedCell> cells;
    cells.reserve(cellCount);
    while (static_cast<int32_t>(cells.size()) < cellCount) cells.push_back(reader.ReadPackedCell());
    reader.ExpectEnd();
    auto summary = MapSummary::Create(std::move(firstName), std::move(secondName), std::move(categories),
                                      std::move(thirdName), number, Int2Pair(pairX, pairY),
                                      IntRect(x, y, width, height), std::move(entries), std::move(cells));
    // No summary is written at a version below 1, so such bytes are damaged
    // data, not a wrong argument of the caller.
    if (storedVersion < 1) throw InvalidDataError("The stored summary has no valid format version.");
    std::vector<uint8_t> canonical = RecordFootprint::EncodeSummary(summary.get(), storedVersion, data.size());
    if (!std::equal(canonical.begin(), canonical.end(), data.begin(), data.end()))
        throw InvalidDataError("The stored summary is not in its canonical form.");
    version = storedVersion;
    return summary;
}

std::shared_ptr<const MapSummaryEntry> MapSummaryReader::ReadEntry(ByteReader& reader) {
    std::string firstText = reader.ReadRequiredString();
    std::optional<std::string> secondText = reader.ReadString();
    std::optional<std::string> thirdText = reader.ReadString();
    std::optional<std::string> fourthText = reader.ReadString();
    std::array<bool, 7> flags{};
    for (bool& flag : flags) flag = reader.ReadBool();
    std::optional<std::string> fifthText = reader.ReadString();
    bool eighthFlag = reader.ReadBool();
    uint32_t red = reader.ReadByte();
    uint32_t green = reader.ReadByte();
    uint32_t blue = reader.ReadByte();
    uint32_t alpha = reader.ReadByte();
    uint32_t colour = (alpha << 24) | (red << 16) | (green << 8) | blue;
    PackedCell cell = reader.ReadPackedCell();
    std::array<std::optional<int32_t>, 3> numbers{};
    for (auto& number : numbers) {
        bool hasValue = reader.ReadBool();
        int32_t value = reader.ReadInt32();
        if (hasValue) number = value;
    }
    std::vector<std::string> firstList = reader.ReadStringList(MaxListTexts);
    std::vector<std::string> secondList = reader.ReadStringList(MaxListTexts);
    return MapSummaryEntry::Create(std::move(firstText), std::move(secondText), std::move(thirdText),
                                   std::move(fourthText), flags, std::move(fifthText), eighthFlag, colour, cell,
                                   numbers, std::move(firstList), std::move(secondList));
}

} // namespace Veltor::Yarv2
