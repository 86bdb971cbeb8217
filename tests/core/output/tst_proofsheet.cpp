#include "core/output/PreparedReport.h"
#include "core/output/ProofSheet.h"
#include "core/sheet/SheetCards.h"
#include "core/store/StorePaths.h"

#include "Photos.h"
#include "TestFolder.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace confettia;
using namespace confettia::test;

namespace {

const QString Album = QStringLiteral("Matrimonio Rossi");

// Cards "A1 - Il bacio 1", "A2 - Il bacio 2"... without photos, none picked.
std::vector<ProofCard> numberedCards(int count)
{
    std::vector<ProofCard> cards;
    for (int i = 1; i <= count; ++i)
        cards.push_back(ProofCard{i, QStringLiteral("A%1 - Il bacio %1").arg(i), false, QString()});
    return cards;
}

PreparedReport prepared(const std::vector<ProofCard> &cards)
{
    return prepareReport(proofSheetReport(Album, cards));
}

// Pixels of a sheet rendered at `dpi`, from millimetres measured from the sheet's corner (the
// printable area starts 10 mm in on both sides).
QPoint pixelAt(double xMm, double yMm, int dpi)
{
    return QPoint(int(xMm * dpi / 25.4), int(yMm * dpi / 25.4));
}

QString captionOn(const PreparedPage &sheet, int cell)
{
    const auto *caption = sheet.find<TextObject>(QStringLiteral("txtDidascalia%1").arg(cell));
    return caption ? caption->text() : QString();
}

int cellsOn(const PreparedPage &sheet)
{
    int cells = 0;
    for (const ReportObject &object : sheet.objects)
        cells += int(nameOf(object).startsWith(QLatin1String("shpCornice")));
    return cells;
}

// The rows and columns of the sheet that hold ink (darker than light grey) inside `box`.
struct Ink
{
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
};
Ink inkIn(const QImage &sheet, const QRect &box)
{
    Ink ink;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (qGray(sheet.pixel(x, y)) < 160) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

// How many pixels from `x` to the right, on row `y`, are ink (darker than a light grey) in a row.
int inkRun(const QImage &sheet, int x, int y)
{
    int run = 0;
    while (x + run < sheet.width() && qGray(sheet.pixel(x + run, y)) < 200)
        ++run;
    return run;
}

// A picture in a PDF file as poppler's pdfimages lists it, a reader apart from Qt's.
struct PdfPicture
{
    QString type; // "image", or "smask" for a transparency mask
    QSize size;
    QString encoding; // "jpeg" for DCT
    int xPpi = 0;
    int yPpi = 0;
};

QList<PdfPicture> picturesIn(const QString &pdf)
{
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (pdfimages.isEmpty())
        qFatal("pdfimages (poppler-utils) is needed to read PDF files back");
    QProcess list;
    list.start(pdfimages, {QStringLiteral("-list"), pdf});
    if (!list.waitForFinished(60000) || list.exitCode() != 0)
        qFatal("pdfimages failed on %s", qPrintable(pdf));
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio,
    // after a header and a row of dashes.
    QList<PdfPicture> pictures;
    const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList f = lines.at(i).simplified().split(QLatin1Char(' '));
        if (f.size() < 14)
            continue;
        pictures << PdfPicture{f.at(2), QSize(f.at(3).toInt(), f.at(4).toInt()), f.at(8), f.at(12).toInt(), f.at(13).toInt()};
    }
    return pictures;
}

} // namespace

class tst_ProofSheet : public QObject
{
    Q_OBJECT

private slots:
    void sheetsHoldThirtyCardsInOrder_data();
    void sheetsHoldThirtyCardsInOrder();
    void cardLandsInItsCell_data();
    void cardLandsInItsCell();
    void pickStandsOutInBlackAndWhite();
    void longCaptionElided();
    void photoWithoutPictureLeavesAnEmptyFrame_data();
    void photoWithoutPictureLeavesAnEmptyFrame();
    void photoDecodedAtThePrintedSizeUpright_data();
    void photoDecodedAtThePrintedSizeUpright();
    void picturesGoToThePdfAsJpegAtMost300Ppi_data();
    void picturesGoToThePdfAsJpegAtMost300Ppi();
    void cardsReadInTheOrderGiven();
    void captionAsOnTheContactSheet_data();
    void captionAsOnTheContactSheet();
};

void tst_ProofSheet::sheetsHoldThirtyCardsInOrder_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("onLastSheet");

    QTest::newRow("no card: no sheet") << 0 << 0 << 0;
    QTest::newRow("one card") << 1 << 1 << 1;
    QTest::newRow("a full sheet") << 30 << 1 << 30;
    QTest::newRow("one card over") << 31 << 2 << 1;
    QTest::newRow("two full sheets and a row") << 65 << 3 << 5;
}

void tst_ProofSheet::sheetsHoldThirtyCardsInOrder()
{
    QFETCH(int, cards);
    QFETCH(int, sheets);
    QFETCH(int, onLastSheet);

    const PreparedReport report = prepared(numberedCards(cards));
    QCOMPARE(report.pageCount(), sheets);
    QCOMPARE(proofSheetCount(cards), sheets);
    int card = 0;
    for (int s = 0; s < sheets; ++s) {
        const PreparedPage &sheet = report.pages().at(std::size_t(s));
        QCOMPARE(sheet.layout.pageSize().id(), QPageSize::A4);
        QCOMPARE(sheet.layout.orientation(), QPageLayout::Portrait);
        QCOMPARE(sheet.find<TextObject>(QStringLiteral("txtAlbum"))->text(), Album);
        QCOMPARE(sheet.find<TextObject>(QStringLiteral("txtPagina"))->text(),
                 QStringLiteral("Pagina %1 di %2").arg(s + 1).arg(sheets));
        const int cells = cellsOn(sheet);
        QCOMPARE(cells, s + 1 == sheets ? onLastSheet : 30);
        for (int cell = 1; cell <= cells; ++cell) {
            ++card;
            QCOMPARE(captionOn(sheet, cell), QStringLiteral("A%1 - Il bacio %1").arg(card));
        }
        QCOMPARE(captionOn(sheet, cells + 1), QString());
    }
    QCOMPARE(card, cards);
}

void tst_ProofSheet::cardLandsInItsCell_data()
{
    QTest::addColumn<int>("card"); // from 1, of 31
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QPointF>("frame"); // top-left corner, mm in the printable area

    // Columns are 38 mm wide; rows 44.5 mm high under the 10 mm header; a 36 mm square frame sits
    // 1 mm inside its cell.
    QTest::newRow("first") << 1 << 0 << 1 << QPointF(1, 11);
    QTest::newRow("end of the first row") << 5 << 0 << 5 << QPointF(153, 11);
    QTest::newRow("start of the second row") << 6 << 0 << 6 << QPointF(1, 55.5);
    QTest::newRow("middle") << 18 << 0 << 18 << QPointF(77, 144.5);
    QTest::newRow("last of the sheet") << 30 << 0 << 30 << QPointF(153, 233.5);
    QTest::newRow("first of the next sheet") << 31 << 1 << 1 << QPointF(1, 11);
}

void tst_ProofSheet::cardLandsInItsCell()
{
    QFETCH(int, card);
    QFETCH(int, sheet);
    QFETCH(int, cell);
    QFETCH(QPointF, frame);

    const ProofPlace place = proofPlaceOf(card - 1);
    QCOMPARE(place.sheet, sheet);
    QCOMPARE(place.row * 5 + place.column + 1, cell);

    const PreparedReport report = prepared(numberedCards(31));
    const PreparedPage &page = report.pages().at(std::size_t(sheet));
    const QString n = QString::number(cell);
    const auto *shape = page.find<RectObject>(QStringLiteral("shpCornice") + n);
    const auto *picture = page.find<PictureObject>(QStringLiteral("imgFoto") + n);
    const auto *caption = page.find<TextObject>(QStringLiteral("txtDidascalia") + n);
    QVERIFY(shape && picture && caption);
    QCOMPARE(shape->rect, QRectF(frame, QSizeF(36, 36)));
    // The picture keeps 2 mm clear of the frame; the caption runs under it across the cell.
    QCOMPARE(picture->rect, QRectF(frame + QPointF(2, 2), QSizeF(32, 32)));
    QCOMPARE(caption->text(), QStringLiteral("A%1 - Il bacio %1").arg(card));
    QCOMPARE(caption->rect, QRectF(frame.x() - 0.5, frame.y() + 36.5, 37, 5));
    // The lowest caption still ends above the bottom margin (277 mm of printable height).
    QVERIFY(caption->rect.bottom() <= 277);
}

void tst_ProofSheet::pickStandsOutInBlackAndWhite()
{
    // Two square light photos side by side; the first card is picked. What a black-and-white
    // printer makes of the sheet: its grey.
    TestFolder folder;
    const QColor light(150, 190, 230);
    const QString one = folder.write(QStringLiteral("uno.jpg"), jpegBytes(halves(QSize(400, 400), light, light)));
    const QString two = folder.write(QStringLiteral("due.jpg"), jpegBytes(halves(QSize(400, 400), light, light)));
    const std::vector<ProofCard> cards{{1, QStringLiteral("A1 - Scelta"), true, one},
                                       {2, QStringLiteral("A2 - Scartata"), false, two}};
    const int dpi = 300;
    const QImage sheet = renderPage(prepared(cards), 0, dpi).convertToFormat(QImage::Format_Grayscale8);
    const auto grey = [&sheet, dpi](double xMm, double yMm) { return qGray(sheet.pixel(pixelAt(xMm, yMm, dpi))); };

    // Frames start at 10 + 1 mm from the sheet's left edge (38 mm further for the second) and at
    // 10 + 11 mm from its top; halfway down, each frame's band runs right from its left edge.
    const double middle = 21.0 + 18.0;
    const int pickBand = inkRun(sheet, pixelAt(11.0, middle, dpi).x(), pixelAt(11.0, middle, dpi).y());
    const int plainBand = inkRun(sheet, pixelAt(49.0, middle, dpi).x(), pixelAt(49.0, middle, dpi).y());
    // The pick's band is over a millimetre wide and dark; the other card's is thin and lighter.
    QVERIFY2(pickBand >= int(1.2 * dpi / 25.4), qPrintable(QString::number(pickBand)));
    QVERIFY2(plainBand >= 1 && plainBand <= int(0.5 * dpi / 25.4), qPrintable(QString::number(plainBand)));
    QVERIFY2(grey(11.75, middle) < 100, qPrintable(QString::number(grey(11.75, middle))));
    QVERIFY2(grey(49.1, middle) > grey(11.75, middle) + 60,
             qPrintable(QStringLiteral("%1 against %2").arg(grey(49.1, middle)).arg(grey(11.75, middle))));

    // The check mark: white strokes on a dark 7 mm square at the frame's top-right corner (the
    // first frame ends 47 mm from the sheet's left edge). Its lowest point lies 42 % across and
    // 76 % down the square; a point near the square's left edge, off the strokes, is dark.
    const QPointF corner(47.0 - 7.0, 21.0);
    QVERIFY2(grey(corner.x() + 0.42 * 7, corner.y() + 0.72 * 7) > 200,
             qPrintable(QString::number(grey(corner.x() + 0.42 * 7, corner.y() + 0.72 * 7))));
    QVERIFY2(grey(corner.x() + 0.8, corner.y() + 3.0) < 100, qPrintable(QString::number(grey(corner.x() + 0.8, corner.y() + 3.0))));
    // Not on the card that is not picked: its corner shows the photo.
    QVERIFY(grey(corner.x() + 38.0 + 0.8, corner.y() + 3.0) > 150);

    // The photo, whole, inside either frame.
    for (const double left : {11.0, 49.0}) {
        QVERIFY(std::abs(grey(left + 2.3, middle) - qGray(light.rgb())) < 12);
        QVERIFY(std::abs(grey(left + 18, middle) - qGray(light.rgb())) < 12);
    }
}

void tst_ProofSheet::longCaptionElided()
{
    // "W" is as tall as a capital; the ellipsis is three dots on the baseline. A caption cut at the
    // cell's edge would show Ws up to the edge; an elided one ends in dots.
    std::vector<ProofCard> cards{{1, QStringLiteral("A1 - ") + QString(120, QLatin1Char('W')), false, QString()}};
    const int dpi = 300;
    const QImage sheet = renderPage(prepared(cards), 0, dpi);
    // The caption's box: 10 + 0.5 mm from the left, 37 mm wide; 10 + 47.5 mm down, 5 mm high.
    const QRect box(pixelAt(10.5, 57.5, dpi), pixelAt(47.5, 62.5, dpi) - QPoint(1, 1));
    const Ink ink = inkIn(sheet, box);
    QVERIFY(ink.right > ink.left);
    // The start of the caption, its code, is printed at the left of the cell.
    QVERIFY2(ink.left < box.left() + 1.5 * dpi / 25.4, qPrintable(QString::number(ink.left - box.left())));
    // The last half millimetre of ink lies only in the lowest third of the line: the dots.
    const int lastColumns = int(0.5 * dpi / 25.4);
    const Ink tail = inkIn(sheet, QRect(QPoint(ink.right - lastColumns, box.top()), QPoint(ink.right, box.bottom())));
    const int lineHeight = ink.bottom - ink.top + 1;
    QVERIFY2(tail.top > ink.top + 2 * lineHeight / 3,
             qPrintable(QStringLiteral("ink %1..%2, its end from %3").arg(ink.top).arg(ink.bottom).arg(tail.top)));
}

void tst_ProofSheet::photoWithoutPictureLeavesAnEmptyFrame_data()
{
    QTest::addColumn<QByteArray>("content"); // of the photo store file
    QTest::addColumn<bool>("folder");        // a folder where the photo should be

    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("not a picture") << QByteArray("Questo non è un JPEG") << false;
    QTest::newRow("a JPEG's start and nothing else") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) << false;
    QTest::newRow("a folder") << QByteArray() << true;
}

void tst_ProofSheet::photoWithoutPictureLeavesAnEmptyFrame()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, folder);

    TestFolder program;
    const QString broken = PhotoPath(Album, 1);
    if (folder)
        QVERIFY(QDir().mkpath(broken));
    else if (!content.isEmpty())
        program.write(PhotoStoreFolder + QStringLiteral("/") + QFileInfo(broken).fileName(), content);
    const QString good = program.write(QStringLiteral("rosso.jpg"), jpegBytes(halves(QSize(400, 400), Qt::red, Qt::red)));
    const std::vector<ProofCard> cards{{1, QStringLiteral("A1 - Rotta"), true, broken},
                                       {2, QStringLiteral("A2 - Buona"), false, good}};

    const int dpi = 150;
    const QImage sheet = renderPage(prepared(cards), 0, dpi);
    // The frame, empty inside; the next card printed as usual.
    QVERIFY(near(sheet.pixel(pixelAt(11.75, 39.0, dpi)), ProofMarkColour, 3));
    for (double x = 14.0; x < 46.0; x += 4.0)
        QVERIFY(near(sheet.pixel(pixelAt(x, 39.0, dpi)), Qt::white, 2));
    QVERIFY(near(sheet.pixel(pixelAt(67.0, 39.0, dpi)), Qt::red));
}

void tst_ProofSheet::photoDecodedAtThePrintedSizeUpright_data()
{
    QTest::addColumn<int>("orientation"); // the EXIF tag; 0 for none
    QTest::addColumn<QSize>("fitInto");   // the picture's box in the device's pixels
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("redAt");

    // Stored 1200 x 800 with its left half red, printed 32 mm square: 377 pixels at 300 ppi.
    QTest::newRow("no tag") << 0 << QSize(200, 200) << QSize(200, 133) << QPoint(20, 66);
    QTest::newRow("turned a quarter clockwise") << 6 << QSize(200, 200) << QSize(133, 200) << QPoint(66, 20);
    QTest::newRow("a printer's 1,200 dpi: 300 ppi") << 0 << QSize(1512, 1512) << QSize(377, 251) << QPoint(40, 125);
    QTest::newRow("turned, at 1,200 dpi") << 6 << QSize(1512, 1512) << QSize(251, 377) << QPoint(125, 40);
}

void tst_ProofSheet::photoDecodedAtThePrintedSizeUpright()
{
    QFETCH(int, orientation);
    QFETCH(QSize, fitInto);
    QFETCH(QSize, size);
    QFETCH(QPoint, redAt);

    TestFolder folder;
    QByteArray jpeg = jpegBytes(halves(QSize(1200, 800), Qt::red, Qt::blue));
    if (orientation)
        jpeg = withOrientation(jpeg, orientation);
    const QString path = folder.write(QStringLiteral("foto.jpg"), jpeg);
    const QImage picture = proofPhoto(path, QSizeF(32, 32))(fitInto);
    QCOMPARE(picture.size(), size);
    QVERIFY(near(picture.pixel(redAt), Qt::red));
    QVERIFY(near(picture.pixel(size.width() - 1 - redAt.x(), size.height() - 1 - redAt.y()), Qt::blue));
}

void tst_ProofSheet::picturesGoToThePdfAsJpegAtMost300Ppi_data()
{
    QTest::addColumn<int>("dpi"); // the PDF writer's, as a printer's
    QTest::addColumn<int>("ppi"); // the pictures' at the most

    QTest::newRow("a printer's 1,200 dpi") << 1200 << 300;
    QTest::newRow("600 dpi") << 600 << 300;
    QTest::newRow("150 dpi: no sharper than the device") << 150 << 150;
}

void tst_ProofSheet::picturesGoToThePdfAsJpegAtMost300Ppi()
{
    QFETCH(int, dpi);
    QFETCH(int, ppi);

    // A lying and an upright photo, larger than 300 ppi of their printed size; the first picked.
    TestFolder folder;
    const QString lying = folder.write(QStringLiteral("orizzontale.jpg"), jpegBytes(halves(QSize(1800, 1200), Qt::red, Qt::blue)));
    const QString upright = folder.write(QStringLiteral("verticale.jpg"), jpegBytes(halves(QSize(1200, 1800), Qt::green, Qt::blue)));
    const std::vector<ProofCard> cards{{1, QStringLiteral("A1 - Orizzontale"), true, lying},
                                       {2, QStringLiteral("A2 - Verticale"), false, upright}};
    const QString pdf = folder.file(QStringLiteral("provini.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(dpi);
        QVERIFY(paintDocument(prepared(cards), writer));
    }

    const QList<PdfPicture> pictures = picturesIn(pdf);
    QCOMPARE(pictures.size(), 2);
    for (const PdfPicture &picture : pictures) {
        const QString seen = QStringLiteral("%1 %2x%3 %4 at %5x%6 ppi")
                                 .arg(picture.type)
                                 .arg(picture.size.width())
                                 .arg(picture.size.height())
                                 .arg(picture.encoding)
                                 .arg(picture.xPpi)
                                 .arg(picture.yPpi);
        QVERIFY2(picture.type == QLatin1String("image") && picture.encoding == QLatin1String("jpeg"), qPrintable(seen));
        QVERIFY2(picture.xPpi <= ppi && picture.yPpi <= ppi, qPrintable(seen));
        // Not needlessly soft either: the picture's long side fills the 32 mm box.
        QVERIFY2(std::max(picture.size.width(), picture.size.height()) >= int(32 / 25.4 * ppi) - 2, qPrintable(seen));
    }
}

void tst_ProofSheet::cardsReadInTheOrderGiven()
{
    TestFolder folder;
    TScheda third = sampleCard(QStringLiteral("3"), true);
    TextToField(third, CardField::Abiti, QString());
    const QString album = writeAlbum(folder, Album, {sampleCard(QStringLiteral("1"), false),
                                                     sampleCard(QStringLiteral("2"), true), third});

    const auto cards = readProofCards(album, Album, {3, 1, 2});
    QVERIFY(cards);
    QCOMPARE(cards->size(), std::size_t(3));
    // A card without a code shows its title alone.
    const struct
    {
        int position;
        const char *caption;
        bool marked;
    } expected[] = {{3, "Titolo 3", true}, {1, "Abiti 1 - Titolo 1", false}, {2, "Abiti 2 - Titolo 2", true}};
    for (std::size_t i = 0; i < 3; ++i) {
        const ProofCard &card = cards->at(i);
        QCOMPARE(card.position, expected[i].position);
        QCOMPARE(card.caption, QString::fromUtf8(expected[i].caption));
        QCOMPARE(card.marked, expected[i].marked);
        QCOMPARE(card.photoPath, folder.file(QStringLiteral("Album_Fotografico/Matrimonio Rossi_Foto_%1.jpg").arg(card.position)));
    }

    const auto beyond = readProofCards(album, Album, {1, 4});
    QVERIFY(!beyond);
    QVERIFY(!beyond.error().isEmpty());
}

void tst_ProofSheet::captionAsOnTheContactSheet_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");

    QTest::newRow("code and title") << "A12" << "Il bacio" << "A12 - Il bacio";
    QTest::newRow("no code: the title alone") << "" << "Il bacio" << "Il bacio";
    QTest::newRow("no title: the code alone") << "A12" << "" << "A12";
    QTest::newRow("neither: the card's number") << "" << "" << "Scheda 2";
}

void tst_ProofSheet::captionAsOnTheContactSheet()
{
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QString, caption);

    TestFolder folder;
    TScheda card = sampleCard(QStringLiteral("2"));
    TextToField(card, CardField::Abiti, code);
    TextToField(card, CardField::Titolo, title);
    const QString album = writeAlbum(folder, Album, {sampleCard(QStringLiteral("1")), card});

    const auto onContactSheet = readSheetCards(album);
    QVERIFY(onContactSheet);
    QCOMPARE(onContactSheet->size(), 2);
    QCOMPARE(onContactSheet->at(1).caption(), caption);
    const auto onProofSheet = readProofCards(album, Album, {2});
    QVERIFY(onProofSheet);
    QCOMPARE(onProofSheet->at(0).caption, caption);
    // Blanks around either text are not part of it.
    QCOMPARE(cardCaption(QStringLiteral("  ") + code + QStringLiteral(" "), title + QStringLiteral("\t"), 2), caption);
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    tst_ProofSheet test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_proofsheet.moc"
