/*
 * Returns a fixed text, written by hand, that lists the engine's areas for printing. Nothing is
 * measured or looked up, so the list changes only when someone edits it along with the code it
 * describes.
 */
#include "Veltor.iOS/Application/BuildSummary.h"

namespace Veltor::iOS {

// The vector is built anew on each call and belongs to the caller. Its strings carry no line
// breaks, so whoever prints them adds one after each.
std::vector<std::string> BuildSummary() {
    // An area may take several elements: "support: " is 9 characters long, so its second element
    // starts with 9 spaces to line up under the first. The number of elements is therefore not the
    // number of areas. Keep the comma after each string, as two adjacent literals without one are
    // joined into a single element with no error.
    return {
        "support: errors, checked integers, type descriptions and registry, events, ordered maps, streams,",
        "         flag sets, caches, notifying collections, log channels, trace ring, timers, identity key",
        "value types: cells, offsets, angles, lengths, positions, rotations, pairs, rectangles, polygons,",
        "             colours, float vectors, MT19937 generator, integer square roots",
        "data-tree text: parser, merging with inheritance, writer, typed loading and saving, user settings",
        "content: directories, file system, folder and zip packages, strict zip reader, manifest,",
        "         installed packages, object creator, Fluent translations, layouts, content context",
        "images: RawImage with PNG writing and reading under limits",
        "graphics: batch renderer with world and interface passes, sprite batches, sheets and the sheet",
        "          builder, sprite frames and draw items, palettes and the palette bank, shape drawers, fonts",
        "map: grid shapes, per-cell grids, regions, GridMap with its binary data, preview, entity inits",
        "simulation: the world tick, entities built from descriptors, components and registry, action chains,",
        "            state flags, participants, visibility, frozen images, command targets, world queries,",
        "            unsynchronised regions, the synchronisation hash",
        "lockstep: command records, frame packets, game setup, handshake texts, start check, frame command",
        "          manager with the local echo connection, sync check and report, command dispatcher,",
        "          replay recording and playback, desync report, the TCP network connection, endpoints,",
        "          discovery and link codecs",
        "input: key chords and bindings, input forwarding, display metrics, notification log",
        "application: start-up with a headless platform fallback, content set-up and teardown, the paced",
        "             frame loop with its logic and render steps, the shell map, shutdown in order",
        "app layer: the delegate's launch in landscape, the set-up overlay, the retail-content import with",
        "           its folder picker, the one-time content preparation, the language choice; the SDL",
        "           window (headless without a display) on the sample content's shell map",
    };
}

} // namespace Veltor::iOS
