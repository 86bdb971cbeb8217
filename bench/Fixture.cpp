// The benchmark's data: an album of many cards with realistic Italian text and photo-like JPEGs,
// written through the program's own record code.
#include "Bench.h"

#include "core/store/Scheda.h"
#include "core/store/StorePaths.h"
#include "core/system/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>
#include <filesystem>
#include <system_error>

using namespace confettia;

namespace bench {
namespace {

// Drawn from with replacement by sentence(), so a word may repeat within one text. Accented
// letters and apostrophes are included, so the card fields also receive text beyond plain ASCII.
// Adding or removing an entry changes the text that makeAlbum() draws from its fixed seed.
const QStringList Words = {
    QStringLiteral("sposi"), QStringLiteral("sposa"), QStringLiteral("sposo"), QStringLiteral("chiesa"),
    QStringLiteral("altare"), QStringLiteral("anelli"), QStringLiteral("bouquet"), QStringLiteral("velo"),
    QStringLiteral("abito"), QStringLiteral("bianco"), QStringLiteral("avorio"), QStringLiteral("pizzo"),
    QStringLiteral("testimoni"), QStringLiteral("parenti"), QStringLiteral("amici"), QStringLiteral("invitati"),
    QStringLiteral("ricevimento"), QStringLiteral("villa"), QStringLiteral("giardino"), QStringLiteral("tramonto"),
    QStringLiteral("luce"), QStringLiteral("naturale"), QStringLiteral("controluce"), QStringLiteral("ritratto"),
    QStringLiteral("primo"), QStringLiteral("ballo"), QStringLiteral("taglio"), QStringLiteral("torta"),
    QStringLiteral("brindisi"), QStringLiteral("confetti"), QStringLiteral("bomboniere"), QStringLiteral("fiori"),
    QStringLiteral("rose"), QStringLiteral("peonie"), QStringLiteral("ulivo"), QStringLiteral("mare"),
    QStringLiteral("scalinata"), QStringLiteral("uscita"), QStringLiteral("riso"), QStringLiteral("lancio"),
    QStringLiteral("emozione"), QStringLiteral("sorriso"), QStringLiteral("lacrime"), QStringLiteral("padre"),
    QStringLiteral("madre"), QStringLiteral("nonna"), QStringLiteral("bambini"), QStringLiteral("paggetti"),
    QStringLiteral("damigelle"), QStringLiteral("corteo"), QStringLiteral("auto"), QStringLiteral("d'epoca"),
    QStringLiteral("città"), QStringLiteral("perché"), QStringLiteral("più"), QStringLiteral("felicità"),
    QStringLiteral("con"), QStringLiteral("della"), QStringLiteral("nel"), QStringLiteral("sulla"),
    QStringLiteral("e"), QStringLiteral("di"), QStringLiteral("tra"), QStringLiteral("dopo"),
};
// This list and the two after it must each keep at least one entry: makeAlbum() indexes them with
// a number drawn below their size.
const QStringList Places = {
    QStringLiteral("Roma, Basilica di Santa Sabina"), QStringLiteral("Firenze, Villa Medicea"),
    QStringLiteral("Napoli, Castel dell'Ovo"), QStringLiteral("Amalfi, Duomo di Sant'Andrea"),
    QStringLiteral("Lago di Como, Villa Balbiano"), QStringLiteral("Siena, Borgo San Felice"),
    QStringLiteral("Taormina, Teatro Antico"), QStringLiteral("Venezia, Ca' Sagredo"),
    QStringLiteral("Matera, Chiesa di San Pietro Caveoso"), QStringLiteral("Bologna"),
};
const QStringList People = {
    QStringLiteral("Marco Rossi"), QStringLiteral("Giulia Bianchi"), QStringLiteral("Luca Grossi"),
    QStringLiteral("Francesca Esposito"), QStringLiteral("Davide Ricci"), QStringLiteral("Chiara Romano"),
    QStringLiteral("Niccolò Ferrari"), QStringLiteral("Anna Colombo"),
};
const QStringList Cameras = {
    QStringLiteral("Canon EOS R5"), QStringLiteral("Nikon Z7 II"), QStringLiteral("Sony A7 IV"),
    QStringLiteral("Fujifilm X-T4"), QStringLiteral("Leica M10"), QStringLiteral("Canon EOS 5D Mark IV"),
};

// Both limits are inclusive: bounded() excludes its upper end, hence the + 1. With limits 0 and 6
// the result has 0 to 6 words, so an empty text is a possible result.
QString sentence(QRandomGenerator &random, int minWords, int maxWords)
{
    const int n = int(random.bounded(minWords, maxWords + 1));
    QStringList words;
    for (int i = 0; i < n; ++i)
        words << Words.at(int(random.bounded(Words.size())));
    QString s = words.join(QLatin1Char(' '));
    // A draw of zero words leaves the string empty, with no first character to change.
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

} // namespace

// Paints a gradient, scatters translucent ellipses over it and then adds noise to every pixel. The
// seed starts the only source of randomness, so callers pass different seeds to get different
// pictures.
QImage photoLike(int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0, QColor::fromHsv(int(random.bounded(360)), 120, 90));
    g.setColorAt(1, QColor::fromHsv(int(random.bounded(360)), 80, 230));
    p.fillRect(image.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    const int shapes = 300;
    for (int i = 0; i < shapes; ++i) {
        QColor c = QColor::fromHsv(int(random.bounded(360)), int(random.bounded(40, 220)), int(random.bounded(60, 255)));
        c.setAlpha(int(random.bounded(60, 200)));
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        // The added 1 and 2 keep the range from being empty and the size at least 1, even for a
        // tiny picture. A width of 6000 gives ellipses 151 to 1001 pixels wide.
        const int w = int(random.bounded(width / 40 + 1, width / 6 + 2));
        const int h = int(random.bounded(height / 40 + 1, height / 6 + 2));
        // The drawn point is the top left corner of the ellipse's box, so shapes may run over the
        // right and bottom edges, where they are clipped.
        p.drawEllipse(int(random.bounded(width)), int(random.bounded(height)), w, h);
    }
    // Painting has to be finished before the pixels are changed directly through scanLine().
    p.end();
    // Sensor-like grain, so that the JPEG is as large and as slow to decode as a camera's.
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // From -8 to 8, and the same for all three channels, so the grain changes brightness
            // rather than colour. The clamping below matters because qRgb() keeps only the low
            // eight bits: 250 + 8 would become 2 instead of 255.
            const int n = int(random.bounded(17)) - 8;
            const QRgb px = line[x];
            line[x] = qRgb(qBound(0, qRed(px) + n, 255), qBound(0, qGreen(px) + n, 255), qBound(0, qBlue(px) + n, 255));
        }
    }
    return image;
}

// Owns the temporary folder that holds everything the fixture writes; deleting it removes the
// folder with its contents.
struct Fixture::Data
{
    QTemporaryDir dir;
};

Fixture::Fixture(const Options &options) : d(new Data), m_options(options)
{
    // Must come first: the photo and album paths below are all formed from this folder.
    ProgramFolder::setPath(d->dir.path());
    const double pixels = options.megapixels * 1e6;
    // Sides in the ratio 3:2 whose product is the requested pixel count: 24 megapixels give
    // sqrt(36,000,000) = 6000 by 4000.
    const int width = int(std::lround(std::sqrt(pixels * 3.0 / 2.0)));
    const int height = int(std::lround(pixels / width));
    m_bigPhoto = ProgramFolder::filePath(QStringLiteral("foto_grande.jpg"));
    {
        // The enclosing block destroys the writer, which closes the file before anything reads it.
        QImageWriter writer(m_bigPhoto, "jpeg");
        writer.setQuality(92);
        writer.write(photoLike(width, height, 1));
    }
    // Three different photos in the store, landscape and portrait, at the same size.
    (void)ensureStoreFolder(PhotoStoreFolder);
    const QStringList shapes = {QStringLiteral("l"), QStringLiteral("p"), QStringLiteral("l")};
    for (int i = 0; i < shapes.size(); ++i) {
        const QString path = ProgramFolder::filePath(QStringLiteral("foto_%1.jpg").arg(i + 1));
        QImageWriter writer(path, "jpeg");
        writer.setQuality(90);
        // Seeds 10 to 12 keep these pictures different from the big photo, made with seed 1.
        // Portrait swaps the sides, so the pixel count stays the same.
        writer.write(shapes[i] == QLatin1String("l") ? photoLike(width, height, 10 + i) : photoLike(height, width, 10 + i));
        m_storedPhotos << path;
    }
    m_photoCards = std::min(options.cards, 12);
    // Comes after the loop because makeAlbum() copies the cards' photos from m_storedPhotos.
    makeAlbum(albumName(), options.cards, m_photoCards);
}

Fixture::~Fixture()
{
    // The program folder is reset before the directory it names is deleted.
    ProgramFolder::setPath({});
    delete d;
}

QString Fixture::programFolder() const
{
    return ProgramFolder::path();
}

QString Fixture::albumPath() const
{
    return ProgramFolder::filePath(albumName() + QStringLiteral(".alb"));
}

// Asked of the file system at each call, so it follows changes to the album file.
qint64 Fixture::albumBytes() const
{
    return QFileInfo(albumPath()).size();
}

// Replaces whatever is at the target. A hard link shares its data with the source, so writing into
// one in place would change the other as well.
void Fixture::linkOrCopy(const QString &from, const QString &to)
{
    // A hard link cannot be created over an existing name, and QFile::copy() does not overwrite
    // either.
    QFile::remove(to);
    std::error_code failed;
    std::filesystem::create_hard_link(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                                      failed);
    // Copying is the fallback where linking fails, for example across file systems; the run stops
    // only if both fail.
    if (failed && !QFile::copy(from, to))
        qFatal("cannot put a photo at %s", qPrintable(to));
}

// Writes the cards as consecutive records of TScheda::Size bytes, so card n starts at (n - 1) *
// Size. An existing album of that name is replaced. With photoCards 0 no photo is touched.
QString Fixture::makeAlbum(const QString &name, int cards, int photoCards)
{
    const QString path = ProgramFolder::filePath(name + QStringLiteral(".alb"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    // The fixed seed gives card n the same text in every album, whatever the album's name or
    // length.
    QRandomGenerator random(42);
    QByteArray block;
    for (int i = 1; i <= cards; ++i) {
        TScheda card;
        TextToField(card, CardField::Titolo, sentence(random, 2, 9));
        TextToField(card, CardField::Descrizione, sentence(random, 4, 30));
        // Days stop at 28, so the date is valid in every month, February included.
        const int day = int(random.bounded(1, 29)), month = int(random.bounded(1, 13)), year = int(random.bounded(1995, 2027));
        // About one card in ten gets no date.
        if (random.bounded(10) != 0)
            TextToField(card, CardField::Data, QStringLiteral("%1/%2/%3").arg(day, 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')).arg(year));
        TextToField(card, CardField::Location, Places.at(int(random.bounded(Places.size()))));
        TextToField(card, CardField::Fotografo, People.at(int(random.bounded(People.size()))));
        TextToField(card, CardField::Fotocamera, Cameras.at(int(random.bounded(Cameras.size()))));
        TextToField(card, CardField::Fotoritocco, sentence(random, 0, 12));
        TextToField(card, CardField::Abiti, sentence(random, 0, 20));
        TextToField(card, CardField::Accessori, sentence(random, 0, 10));
        TextToField(card, CardField::Trucco, sentence(random, 0, 10));
        TextToField(card, CardField::Giudizio, sentence(random, 0, 6));
        TextToField(card, CardField::Note, sentence(random, 0, 25));
        setSegnala(card, random.bounded(6) == 0);
        block.append(reinterpret_cast<const char *>(card.bytes.data()), TScheda::Size);
        // Records are gathered into blocks of about 1 MiB to avoid one write per card. The second
        // condition writes the remainder after the last card; with no cards the file stays empty.
        if (block.size() >= (1 << 20) || i == cards) {
            file.write(block);
            block.clear();
        }
    }
    file.close();
    for (int i = 1; i <= photoCards; ++i) {
        const QString target = PhotoPath(name, i);
        QFile::remove(target);
        // The stored photos are dealt out in rotation: with three of them, cards 1, 4, 7 and 10
        // get the first. The old target is removed beforehand because QFile::copy() refuses to
        // overwrite.
        QFile::copy(m_storedPhotos.at((i - 1) % m_storedPhotos.size()), target);
    }
    return path;
}

} // namespace bench
