#pragma once
// The calls into the module that packs and unpacks shot archives with libarchive (ShotZipPacking.cpp), for
// ShotZip.cpp alone; each does what its namesake in ShotZip.h says.

#include "app/gallerydata/ShotZip.h"

extern "C" void orv_zip_files(const std::vector<std::filesystem::path>& files, const std::filesystem::path& archive,
    pf::Date modified, pf::Result<void>& result);

extern "C" void orv_unzip_into(const std::filesystem::path& archive, const std::filesystem::path& folder,
    const std::function<void(const std::string& entryName)>& onFile, orv::UnzipLimits limits, pf::Result<void>& result);
