#pragma once

// Reading a sound file with the content's sound loaders: each loader (the
// objects that are no SoundLoader are passed over) is asked in turn with
// the stream at position 0, and the first that recognises the data wins.

#include "Veltor.Game/Support/Types/Object.h"

#include <memory>
#include <span>
#include <string_view>

namespace Veltor {

class SoundFormat;
class Stream;

// The stream itself when it can seek, else its bytes read into memory, so
// that every loader can start at position 0.
std::unique_ptr<Stream> MakeSoundStreamSeekable(std::unique_ptr<Stream> stream);

// The format of the first loader that recognises the stream, or null when
// none does. A loader's error passes on.
std::unique_ptr<SoundFormat> FindSoundFormat(std::span<const std::unique_ptr<Object>> loaders, Stream& stream);

} // namespace Veltor
