#pragma once
// The EXIF library, for the units of this folder that read or write tags; no header of the
// program's interface includes this one.
#include "core/photos/PhotoFacts.h"

#include <QString>

// The library's headers of its 0.27 series still use std::auto_ptr.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
#include <exiv2/exiv2.hpp>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace confettia::exif {

// Sets the library up, once for the whole program: stops it printing warnings about odd tags on the
// console, makes it safe to use from several threads and lets it read ISO base-media files (Canon's
// CR3), which the library reads only when asked to. Every function that hands the library a file
// or bytes calls it first.
void setUpLibrary();

// An ASCII tag's text without the NULs and blanks cameras pad it with; empty when absent.
QString tagText(const Exiv2::ExifData &exif, const char *key);

// Shooting time, make, model and the body's serial number (not the file's time).
PhotoFacts factsOf(const Exiv2::ExifData &exif);

} // namespace confettia::exif
