#pragma once
// ShotMetadataParts: the pieces the shot metadata page and the tabbed metadata editor share: the picture column, the
// camera and lens lines, the reference image or its "ADD REFERENCE IMAGE" panel, and the shot size writes.

#include "platform/decl/AnyView.h"
#include "platform/decl/Binding.h"

#include "platform/graphics/Image.h"

#include <memory>
#include <string>

namespace orv {

class GallerySettings;
class PhotoMetadata;

/// Which screen a piece is drawn for: the page of the metadata layout or the tabbed editor, whose twins differ in
/// sizes and in what the camera block holds.
enum class MetadataScreen { page, editor };

/// The left-hand column: the shot's picture in a black box (a red cross over it when archived) and below it the
/// reference image, or the panel that invites one. The editor's column also holds its camera block. At most 0.4 of
/// the device's useful width. Main thread only.
decl::AnyView leftHandStack(const std::shared_ptr<PhotoMetadata>& meta,
    const std::shared_ptr<GallerySettings>& settings, MetadataScreen screen);
/// The reference image framed in white on black; a tap opens the reference-image screen of the current shot.
decl::AnyView referenceImage(
    const gfx::Image& image, const std::shared_ptr<GallerySettings>& settings, MetadataScreen screen);
/// "ADD REFERENCE IMAGE" under the gallery icon; a tap opens the reference-image screen of the current shot.
decl::AnyView editReferenceImage(const std::shared_ptr<GallerySettings>& settings, MetadataScreen screen);
/// The camera line and the lens line with its angle of view; on the page also the scene's slug block, which opens
/// the scene editor when tapped. The editor's block has four lines and no slug.
decl::AnyView cameraLensMetaData(const std::shared_ptr<PhotoMetadata>& meta,
    const std::shared_ptr<GallerySettings>& settings, MetadataScreen screen);

/// Asks the gallery for its scene editor on the gallery's current folder, animated. With no current folder there is
/// nothing to edit and nothing changes.
void openSceneEditor(GallerySettings& settings);

/// The segment to show as chosen for the shot's size: 0 ("-") without one or for a name that is none of the nine.
int startingShotSize(const PhotoMetadata& meta);
/// Writes the size at that segment (none for segment 0 or an index off the list) and saves the shot's store, which
/// also stores every text typed before. A failed save is reported on the console and the shot keeps the value.
void changeShotSize(PhotoMetadata& meta, int selected);

/// Two-way bindings to the shot's description and notes; writes change the shot at once and save nothing.
decl::Binding<std::string> descriptionBinding(const std::shared_ptr<PhotoMetadata>& meta);
decl::Binding<std::string> notesBinding(const std::shared_ptr<PhotoMetadata>& meta);

/// A section caption: grey at the tiny size.
decl::AnyView metadataCaption(const std::string& text);
/// The space between the right column's members: 20 points on a tablet, 5 on phones.
double metadataColumnSpacing();

}
