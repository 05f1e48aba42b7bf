#pragma once

// What layouts need of the loaded content they belong to: its manifest
// (which names the layout files), the file system that serves those files
// and the object creator that makes widgets and logic objects. The content
// context implements it and outlives every layout registry and widget tree
// made with it.

namespace Veltor {

class ContentManifest;
class ObjectCreator;
class ReadOnlyFileSystem;

class LayoutContent {
public:
    virtual ~LayoutContent() = default;

    virtual const ContentManifest& Manifest() const = 0;
    virtual const ReadOnlyFileSystem& FileSystem() const = 0;
    virtual ObjectCreator& Creator() = 0;

protected:
    LayoutContent() = default;
    LayoutContent(const LayoutContent&) = default;
    LayoutContent& operator=(const LayoutContent&) = default;
};

} // namespace Veltor
