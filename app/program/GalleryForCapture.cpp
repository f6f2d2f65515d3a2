/*
 * Forwards every call of the capture pipeline to the gallery handler given at construction, which
 * must exist, and adds no state of its own.
 */
#include "app/program/GalleryForCapture.h"

#include "app/gallerydata/GalleryHandler.h"

#include <utility>

namespace orv {

std::string GalleryForCapture::createNewVideoMetaData()
{
    return m_gallery->createNewVideoMetaData();
}

void GalleryForCapture::setCurrentFileName(const std::string& name)
{
    m_gallery->setCurrentFileName(name);
}

std::string GalleryForCapture::markStillTaken()
{
    return m_gallery->markStillTaken();
}

void GalleryForCapture::unmarkStill(const std::string& mark)
{
    m_gallery->unmarkStill(mark);
}

void GalleryForCapture::saveImage(
    const gfx::Image& processed, const gfx::Image& originalPhoto, shell::WhereToSaveMedia where)
{
    // The handler takes a completion, but the capture interface has none for stills, so an empty
    // one is passed; saveMovie hands on its caller's.
    m_gallery->saveImage(processed, originalPhoto, where, [] {});
}

void GalleryForCapture::saveMovie(
    const std::filesystem::path& url, shell::WhereToSaveMedia where, std::function<void()> saved)
{
    m_gallery->saveMovie(url, where, std::move(saved));
}

}
