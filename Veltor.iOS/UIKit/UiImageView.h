#pragma once

#include "Veltor.iOS/UIKit/UiView.h"

namespace Veltor::iOS {

// Content mode 2 scales the picture to fill the view, keeping proportions.
class UiImageView : public UiView {
public:
    explicit UiImageView(std::string imagePath) : ImagePath(std::move(imagePath)) {}
    std::string KindName() const override { return "image"; }

    // An image loads when the file exists and holds data.
    static bool CanLoad(const std::string& path);

    const std::string ImagePath;
    int ContentMode = 0;
};

} // namespace Veltor::iOS
