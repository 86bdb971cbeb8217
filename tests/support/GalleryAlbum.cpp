/*
 * Builds photos loaded with the metadata a camera leaves behind, and albums whose cards refer to
 * them. cameraPhoto puts the colour profile and the comment on the image before encoding it, then
 * splices the XMP and EXIF segments into the finished JPEG. writeGalleryAlbum stores such a photo
 * for each card that has one and then writes the album.
 */
#include "GalleryAlbum.h"

#include "Photos.h"

#include "core/store/StorePaths.h"

#include <QColorSpace>
#include <QFile>

namespace confettia::test {

QByteArray cameraPhoto(const QSize &stored, int orientation, const QColor &left, const QColor &right, bool withShotAt)
{
    QImage picture = halves(stored, left, right);
    picture.setColorSpace(QColorSpace(QColorSpace::AdobeRgb)); // written as an ICC profile
    picture.setText(QStringLiteral("Description"), QStringLiteral("Villa dei Cedri, tavolo 7")); // as a comment
    QByteArray jpeg = jpegBytes(picture, 90);
    // The explicit length of 29 keeps the NUL that ends the XMP signature.
    const QByteArray xmp = QByteArray("http://ns.adobe.com/xap/1.0/\0", 29)
                           + "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF><rdf:Description exif:GPSLatitude='45,0N'/>"
                             "</rdf:RDF></x:xmpmeta>";
    QByteArray segment("\xFF\xE1", 2);
    // The length is big-endian and counts its own two bytes, but not the marker.
    segment += char((xmp.size() + 2) >> 8);
    segment += char((xmp.size() + 2) & 0xFF);
    segment += xmp;
    // The segment goes in after the two-byte start marker. withExif later inserts at the same
    // place, so EXIF ends up ahead of XMP.
    jpeg = jpeg.left(2) + segment + jpeg.mid(2);
    const ExifTags tags{withShotAt ? CameraShotAt : QByteArray(), "Canon", "Canon EOS R5", "012345678901"};
    CameraExif camera{orientation, cameraThumbnail(picture)};
    camera.gpsPosition = true;
    camera.makerNote = QByteArray("Canon maker note: lens serial 9876543210");
    return withExif(jpeg, tags, camera);
}

QString writeGalleryAlbum(const TestFolder &folder, const QString &name, const QList<GalleryCard> &cards)
{
    QList<TScheda> records;
    for (int i = 0; i < cards.size(); ++i) {
        const GalleryCard &card = cards.at(i);
        TScheda record = sampleCard(QString::number(i + 1), card.marked);
        TextToField(record, CardField::Titolo, card.title);
        TextToField(record, CardField::Abiti, card.code);
        records << record;
        if (card.photo.isValid())
            folder.write(QStringLiteral("%1/%2_Foto_%3.jpg").arg(PhotoStoreFolder, name).arg(i + 1),
                         cameraPhoto(card.photo, card.orientation));
    }
    return writeAlbum(folder, name, records);
}

} // namespace confettia::test
