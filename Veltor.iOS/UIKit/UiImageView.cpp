/*
 * Judges an image by its file alone, without decoding it; the error_code overloads turn
 * file-system errors into false.
 */
#include "Veltor.iOS/UIKit/UiImageView.h"

#include <filesystem>
#include <system_error>

namespace Veltor::iOS {

bool UiImageView::CanLoad(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    return std::filesystem::file_size(path, error) > 0 && !error;
}

} // namespace Veltor::iOS
