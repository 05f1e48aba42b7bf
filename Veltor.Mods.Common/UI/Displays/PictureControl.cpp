/*
 * Draws an image found by collection and name, and shows a tooltip while the mouse is over it. The
 * data comes through replaceable callbacks: DrawPassA calls SpriteSource, which asks the two name
 * sources and then the picture's own lookup cache. The default name and hint callbacks reach the
 * fields through a shared Anchor instead of the picture itself, so they still work in a copy after
 * the picture they came from is destroyed.
 */
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <utility>

namespace Veltor::Common {

// What the default callbacks read: the picture while it lives, then the
// values it had when it went (a copy may still hold the callbacks).
struct PictureControl::Anchor {
    // Null once the picture is destroyed; only then do the three values below count, as they are
    // filled in by the destructor.
    const PictureControl* Picture = nullptr;
    std::string Collection;
    std::string Image;
    std::optional<std::string> HintKey;
};

namespace {

using PictureImageKey = std::optional<std::pair<std::string, std::string>>;
using PictureImageCache = LastResultCache<PictureImageKey, std::shared_ptr<const SpriteFrame>>;
using PictureHintCache = LastResultCache<std::optional<std::string>, std::string>;

} // namespace

struct PictureControl::SpriteLookup {
    int32_t Lookups = 0;
    // The function captures this, so a SpriteLookup must stay at one address; it is made by
    // make_shared and passed on by pointer. Lookups counts the runs of this function, including
    // those for an empty key, which gives no sprite.
    PictureImageCache Cache{[this](const PictureImageKey& key) -> std::shared_ptr<const SpriteFrame> {
        ++Lookups;
        if (!key) return nullptr;
        return StaticGraphicsCache::TryGetImage(key->first, key->second);
    }};
};

namespace {

// The one localisation transform of every picture's hint cache.
const PictureHintCache::Function& PictureHintText() {
    static const PictureHintCache::Function transform = [](const std::optional<std::string>& key) {
        return key && !key->empty() ? LocalizeText(*key) : std::string();
    };
    return transform;
}

} // namespace

PictureControl::PictureControl() : anchor_(std::make_shared<Anchor>()), lookup_(std::make_shared<SpriteLookup>()) {
    anchor_->Picture = this;
    std::shared_ptr<Anchor> anchor = anchor_;
    // Captures the anchor, not this, so that the callback may outlive the picture. The cache sits
    // behind a shared pointer, so copies of the callback use the same one.
    HintTextSource = [anchor, cache = std::make_shared<PictureHintCache>(PictureHintText())] {
        return std::optional<std::string>(
            cache->Get(anchor->Picture != nullptr ? anchor->Picture->HintKey : anchor->HintKey));
    };
    ImageNameSource = [anchor] {
        return std::optional<std::string>(anchor->Picture != nullptr ? anchor->Picture->ImageName : anchor->Image);
    };
    ImageCollectionSource = [anchor] {
        return std::optional<std::string>(anchor->Picture != nullptr ? anchor->Picture->ImageCollection
                                                                     : anchor->Collection);
    };
    BindDefaultSpriteSource();
}

// The name and hint sources are taken over as they are, so default ones go on reading the source's
// fields, or those of the first picture in a chain of copies. Changing ImageName on the copy then
// does not change what it draws; replace ImageNameSource for that. A replaced SpriteSource is not
// carried over.
PictureControl::PictureControl(const PictureControl& source)
    : WidgetNode(source), TooltipLayoutId(source.TooltipLayoutId), TooltipHostWidgetId(source.TooltipHostWidgetId),
      ImageCollection(source.ImageCollection), ImageName(source.ImageName), ClickThrough(source.ClickThrough),
      Stretch(source.Stretch), ImageNameSource(source.ImageNameSource),
      ImageCollectionSource(source.ImageCollectionSource), HintTextSource(source.HintTextSource),
      anchor_(std::make_shared<Anchor>()), lookup_(std::make_shared<SpriteLookup>()) {
    anchor_->Picture = this;
    BindDefaultSpriteSource();
}

PictureControl::~PictureControl() {
    // The values are saved while the members still exist, then Picture is cleared, which switches
    // the callbacks over to them.
    anchor_->Collection = ImageCollection;
    anchor_->Image = ImageName;
    anchor_->HintKey = HintKey;
    anchor_->Picture = nullptr;
}

// The function captures this and is valid only while this picture lives, so each constructor binds
// its own instead of copying it.
void PictureControl::BindDefaultSpriteSource() {
    // The name sources are read at every call, as they may be replaced.
    SpriteSource = [this, lookup = lookup_]() -> std::shared_ptr<const SpriteFrame> {
        std::optional<std::string> collection = ImageCollectionSource ? ImageCollectionSource() : std::nullopt;
        std::optional<std::string> image = ImageNameSource ? ImageNameSource() : std::nullopt;
        // A missing source, or one that answers nothing, goes through the cache as an empty key
        // and yields a null sprite.
        if (!collection || !image) return lookup->Cache.Get(std::nullopt);
        return lookup->Cache.Get(std::make_pair(std::move(*collection), std::move(*image)));
    };
}

int32_t PictureControl::ImageLookups() const noexcept { return lookup_->Lookups; }

void PictureControl::DrawPassA() {
    if (!SpriteSource) return;
    const std::shared_ptr<const SpriteFrame> sprite = SpriteSource();
    // An image the collections lack draws nothing.
    if (sprite == nullptr) return;
    const UiRect bounds = RenderBounds();
    const auto x = static_cast<float>(bounds.X), y = static_cast<float>(bounds.Y);
    if (Stretch)
        DrawSpriteScaled(*sprite, x, y, static_cast<float>(bounds.Width), static_cast<float>(bounds.Height));
    else
        DrawSpriteAt(*sprite, x, y);
}

bool PictureControl::HandleMouse(const PointerInput& input) {
    if (ClickThrough) return false;
    // Takes every mouse event inside the bounds, whatever its kind or button, even when no image
    // is drawn.
    return RenderBounds().Contains(input.Position);
}

void PictureControl::MouseEntered() {
    if (!TooltipHostWidgetId || !HintTextSource) return;
    TooltipHostControl& host = host_.Get(*this, *TooltipHostWidgetId);
    WidgetArgs arguments;
    // Hands over the callback, not its present text; the default one stays usable through the
    // anchor if the picture goes first.
    arguments.Set(std::string(TooltipHostControl::TextArgument), HintTextSource);
    host.ShowTooltip(TooltipLayoutId.value_or(std::string()), std::move(arguments));
}

void PictureControl::MouseExited() {
    // Does not test HintTextSource as MouseEntered does, so the host is told to hide even if this
    // picture showed nothing.
    if (!TooltipHostWidgetId) return;
    host_.Get(*this, *TooltipHostWidgetId).HideCurrent();
}

const TypeInfo& PictureControl::StaticType() {
    using T = PictureControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("PictureControl")
                                      .Base<WidgetNode>()
                                      .Field("TooltipLayoutId", &T::TooltipLayoutId)
                                      .Field("TooltipHostWidgetId", &T::TooltipHostWidgetId)
                                      .Field("ImageCollection", &T::ImageCollection)
                                      .Field("ImageName", &T::ImageName)
                                      .Field("ClickThrough", &T::ClickThrough)
                                      .Field("Stretch", &T::Stretch)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
