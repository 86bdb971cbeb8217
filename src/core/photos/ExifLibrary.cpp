#include "core/photos/ExifLibrary.h"

#include <mutex>

namespace confettia::exif {

void setUpLibrary()
{
    // Its XMP parser must also be set up once before threads read photos at the same time (the
    // contact sheet reads on two).
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
        // Off by default in the library's 0.27 series: without it a CR3 file is "of an unknown
        // image type" and every recent Canon body's RAW files are unreadable.
        Exiv2::enableBMFF(true);
    });
}

QString tagText(const Exiv2::ExifData &exif, const char *key)
{
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end())
        return {};
    QString text = QString::fromStdString(it->toString());
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text.trimmed();
}

PhotoFacts factsOf(const Exiv2::ExifData &exif)
{
    PhotoFacts facts;
    facts.shotAt = exifDateTime(tagText(exif, "Exif.Photo.DateTimeOriginal"));
    facts.make = tagText(exif, "Exif.Image.Make");
    facts.model = tagText(exif, "Exif.Image.Model");
    facts.serial = tagText(exif, "Exif.Photo.BodySerialNumber");
    return facts;
}

} // namespace confettia::exif
