#pragma once

// The reference track file that a single probe flight is held against:
// comma-separated, one header line, then one row per sample:
//
//     type,index,tick,x,y,z,second,third,action,detail
//     probe-flyer-reference,0,1,1280,1920,300,0,256,"PitchUp","tick=1, speed=0, arc=0"
//
// The type must be the reference type, the index counts up from 0, the
// tick must be a number and is not compared, the two angles are normalised
// to 0..1023. The file is only read: it must be a regular file of at most
// 64 MiB with lines of at most 64 KiB, in UTF-8 (a byte-order mark is
// skipped; a UTF-16 one is refused).

#include "Veltor.Mods.Yarv2/Scenarios/Flights/TrackSample.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ReferenceTrack {
public:
    ReferenceTrack() = delete;

    static constexpr std::string_view Header = "type,index,tick,x,y,z,second,third,action,detail";
    static constexpr size_t FieldCount = 10;
    static constexpr size_t MaxFileBytes = size_t{64} << 20;
    static constexpr size_t MaxLineBytes = size_t{64} << 10;

    // ArgumentError for an empty path; IoError when the file cannot be
    // opened or read; InvalidDataError for a file that is not a regular
    // file, too large, not UTF-8, without the header or with an unclosed
    // quote; TrackRowError naming the row of a bad row.
    static std::vector<TrackSample> Load(const std::string& path);
    // The samples of a file's text (the same checks as Load after opening).
    static std::vector<TrackSample> Parse(std::string_view text);

    // The text as an int32, white space around it and a leading sign
    // allowed; TrackRowError naming the column and the row otherwise.
    static int32_t ParseIntField(std::string_view text, std::string_view column, int32_t row);
    // The fields of one comma-separated line: quotes group, a doubled quote
    // inside quotes is one quote. InvalidDataError for a line that ends
    // inside quotes; an empty line is one empty field.
    static std::vector<std::string> SplitCsvLine(std::string_view line);
};

} // namespace Veltor::Yarv2
