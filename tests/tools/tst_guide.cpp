// The PDF manual as the build renders it: each chapter carries the picture of its window, whole,
// sharp and as the window opens, and the PDF holds those pictures without loss.
#include "guide/GuideDocument.h"
#include "guide/GuidePictures.h"

#include "TestFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace confettia;
using namespace confettia::guide;
using namespace confettia::test;

namespace {

// Whether the picture shows `colour` anywhere in `area` (in window pixels).
bool showsColour(const QImage &picture, const QRect &area, const QColor &colour)
{
    const qreal scale = picture.devicePixelRatio();
    // At a ratio of 2 the area (122, 332) of 750 by 46 becomes (244, 664) of 1500 by 92. Clipping
    // to the picture keeps pixel() in range; an area wholly outside leaves nothing to scan and
    // gives false.
    const QRect pixels = QRect((QPointF(area.topLeft()) * scale).toPoint(), (QSizeF(area.size()) * scale).toSize())
                             .intersected(picture.rect());
    // Opaque, and compared bit for bit, so a blended or antialiased shade does not count.
    const QRgb wanted = colour.rgb();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (picture.pixel(x, y) == wanted)
                return true;
    return false;
}

// Counts the colours of a picture, stopping once `enough` are found.
int distinctColours(const QImage &picture, int enough)
{
    QSet<QRgb> colours;
    // The limit is checked between rows only, so the result can exceed `enough`; callers should
    // compare with >=.
    for (int y = 0; y < picture.height() && colours.size() < enough; ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    return int(colours.size());
}

// Whether the browser the manual's gallery picture is taken in is on the path, as README installs it.
bool browserFound()
{
    return !QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty();
}

// What a plain text search finds in a PDF file, without a PDF parser.
struct PdfSummary
{
    int pages = 0;
    QList<QSize> images;
    // Images whose dictionary names DCTDecode, the PDF filter for JPEG data.
    int lossyImages = 0;
};

// A file that cannot be opened gives an empty summary, the same as a PDF without pages or images.
PdfSummary summarise(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 turns each byte into one character, so the binary streams between the dictionaries
    // cannot upset the decoding.
    const QString pdf = QString::fromLatin1(file.readAll());
    PdfSummary summary;
    // The lookahead leaves out "/Type /Pages", the nodes of the page tree: three pages under one
    // node count as 3, not 4.
    summary.pages = int(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
    // Matches only dictionaries that give Subtype, Width and Height in this order. The third group
    // is the rest of the dictionary up to its ">>", where the filter's name is looked for.
    static const QRegularExpression image(
        QStringLiteral("/Subtype\\s*/Image\\s*/Width\\s+(\\d+)\\s*/Height\\s+(\\d+)([^>]*)>>"));
    for (auto it = image.globalMatch(pdf); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        summary.images << QSize(m.captured(1).toInt(), m.captured(2).toInt());
        if (m.captured(3).contains(QStringLiteral("/DCTDecode")))
            ++summary.lossyImages;
    }
    return summary;
}

} // namespace

// The chapters are made once in initTestCase() and shared by the tests through m_chapters, so no
// test may change them. A slot ending in _data fills the table of rows for the test of the same
// name.
class TestGuide : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void chapterPictureIsTheWholeWindow_data();
    void chapterPictureIsTheWholeWindow();
    void chapterPictureShowsTheWindowAsItOpens_data();
    void chapterPictureShowsTheWindowAsItOpens();
    void picturingLeavesTheProgramFolderAlone();
    void pdfHoldsEveryPictureAtFullResolution();
    void pdfFailsWhereAFolderStands();

private:
    QList<GuideChapter> m_chapters;
};

void TestGuide::initTestCase()
{
    const Result<QList<GuideChapter>> chapters = guideChapters();
    // A failure here keeps Qt Test from running the other tests, which would have no chapters to
    // look at.
    QVERIFY2(chapters.ok(), qPrintable(chapters.error()));
    m_chapters = *chapters;
}

void TestGuide::chapterPictureIsTheWholeWindow_data()
{
    QTest::addColumn<int>("chapter");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("windowSize"); // the content panel of a maximised window, a dialog's size

    QTest::newRow("overview: start window")
        << 0 << HelpTexts::overview().title << QStringLiteral("TfrmAvvio") << QSize(995, 692);
    QTest::newRow("creation: album creation")
        << 1 << HelpTexts::albumCreation().title << QStringLiteral("TfrmCreaAlbum") << QSize(995, 692);
    QTest::newRow("management: card editor")
        << 2 << HelpTexts::albumManagement().title << QStringLiteral("TfrmAlbum") << QSize(996, 692);
    QTest::newRow("export: export window")
        << 3 << HelpTexts::albumExport().title << QStringLiteral("TfrmExpAlbum") << QSize(862, 560);
    QTest::newRow("additional features: contact sheet")
        << 4 << HelpTexts::additionalFeatures().title << QStringLiteral("TfrmProvini") << QSize(996, 560);
    QTest::newRow("album book: its window")
        << 5 << HelpTexts::albumBook().title << QStringLiteral("TfrmImpaginazione") << AlbumBookPictureSize;
    // The page in the browser README installs; the dialog that writes it where there is none.
    if (browserFound())
        QTest::newRow("gallery: its page") << 6 << HelpTexts::gallery().title << GalleryPagePicture << GalleryPictureSize;
    else
        QTest::newRow("gallery: its dialog") << 6 << HelpTexts::gallery().title << QStringLiteral("TfrmGalleria") << QSize(600, 560);
}

void TestGuide::chapterPictureIsTheWholeWindow()
{
    QFETCH(int, chapter);
    QFETCH(QString, title);
    QFETCH(QString, window);
    QFETCH(QSize, windowSize);

    QCOMPARE(m_chapters.size(), 7);
    const GuideChapter &c = m_chapters.at(chapter);
    QCOMPARE(c.topic.title, title);
    QCOMPARE(c.window, window);
    // The window's own size (never the screen's), drawn at twice its size: two pixels each way
    // for every pixel of the window.
    QCOMPARE(c.picture.devicePixelRatio(), qreal(2));
    QCOMPARE(c.picture.size(), windowSize * 2);
    // Painted: a blank or single-colour picture has a handful of colours at most.
    QVERIFY(distinctColours(c.picture, 64) >= 64);
}

void TestGuide::chapterPictureShowsTheWindowAsItOpens_data()
{
    QTest::addColumn<int>("chapter");
    QTest::addColumn<QRect>("area"); // in window pixels
    QTest::addColumn<QColor>("colour");

    const QColor focused(0xFF, 0xFF, 0x00);
    const QColor statusText(Qt::white);
    QTest::newRow("creation: the name field has the focus") << 1 << QRect(122, 332, 750, 46) << focused;
    QTest::newRow("management: the title field has the focus") << 2 << QRect(666, 164, 298, 22) << focused;
    QTest::newRow("management: the placeholder photo") << 2 << QRect(38, 102, 614, 410) << QColor(0xEE, 0xF2, 0xF7);
    QTest::newRow("management: the status line's opening text") << 2 << QRect(22, 646, 950, 24) << statusText;
    QTest::newRow("export: the grid holds the album's cards") << 3 << QRect(20, 93, 821, 409) << QColor(0xEE, 0xF3, 0xF9);
    QTest::newRow("export: the status line's opening text") << 3 << QRect(20, 506, 821, 32) << statusText;
    // The colour of "Seleziona foto" behind the sample album's marked cards.
    QTest::newRow("contact sheet: marked cards framed") << 4 << QRect(0, 40, 996, 300) << QColor(0xFD, 0xD3, 0xA0);
    // The surround of the large spread, and the spread's white page with a photo on it.
    QTest::newRow("album book: the spread shown") << 5 << QRect(0, 0, 300, 300) << QColor(0x4A, 0x55, 0x60);
    QTest::newRow("album book: its pages") << 5 << QRect(0, 0, 800, 500) << QColor(Qt::white);
    // "Invia la scelta" in the page's bar, and the sample album's first photo in its grid.
    if (browserFound()) {
        QTest::newRow("gallery: the bar's button") << 6 << QRect(900, 200, 300, 80) << QColor(0xB0, 0x3A, 0x5B);
        QTest::newRow("gallery: a photo of the album") << 6 << QRect(0, 250, 600, 300) << QColor(0xFF, 0xF4, 0xC2);
    }
}

void TestGuide::chapterPictureShowsTheWindowAsItOpens()
{
    QFETCH(int, chapter);
    QFETCH(QRect, area);
    QFETCH(QColor, colour);

    QVERIFY(chapter < m_chapters.size());
    QVERIFY(showsColour(m_chapters.at(chapter).picture, area, colour));
}

void TestGuide::picturingLeavesTheProgramFolderAlone()
{
    // Makes a new, empty temporary folder the program folder, so whatever is found in it
    // afterwards was left by guideChapters().
    const TestFolder folder;
    const QString before = folder.path();
    const Result<QList<GuideChapter>> chapters = guideChapters();
    QVERIFY2(chapters.ok(), qPrintable(chapters.error()));
    // First the setting is compared, then the folder itself: a leftover file or subfolder makes
    // the list differ from the empty one.
    QCOMPARE(ProgramFolder::path(), before);
    QCOMPARE(QDir(before).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestGuide::pdfHoldsEveryPictureAtFullResolution()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString withPictures = dir.filePath(QStringLiteral("Guida.pdf"));
    const QString textOnly = dir.filePath(QStringLiteral("Testo.pdf"));
    QList<GuideChapter> withoutPictures = m_chapters;
    for (GuideChapter &c : withoutPictures)
        c.picture = QImage();

    QVERIFY(writeGuide(withPictures, m_chapters).ok());
    QVERIFY(writeGuide(textOnly, withoutPictures).ok());

    const PdfSummary pictured = summarise(withPictures);
    const PdfSummary text = summarise(textOnly);
    // Each chapter's window at twice its size, pixel for pixel.
    const QList<QSize> expected{QSize(1990, 1384), QSize(1990, 1384), QSize(1992, 1384), QSize(1724, 1120), QSize(1992, 1120),
                                AlbumBookPictureSize * 2, (browserFound() ? GalleryPictureSize : QSize(600, 560)) * 2};
    QCOMPARE(pictured.images, expected);
    QCOMPARE(pictured.lossyImages, 0);
    QCOMPARE(text.images, QList<QSize>());
    QVERIFY2(pictured.pages > text.pages, qPrintable(QStringLiteral("%1 pages with pictures, %2 without")
                                                         .arg(pictured.pages)
                                                         .arg(text.pages)));
}

void TestGuide::pdfFailsWhereAFolderStands()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Guida.pdf"));
    // Makes a folder with the PDF's own name. A folder cannot be opened as a file for writing,
    // whatever the user's rights, so writeGuide() has to report a failure.
    QVERIFY(QDir().mkpath(path));
    QVERIFY(!writeGuide(path, m_chapters).ok());
}

// Written out because QTEST_MAIN would create the application first, leaving no place for
// useScreenScale() ahead of it.
int main(int argc, char *argv[])
{
    useScreenScale();
    QApplication app(argc, argv);
    TestGuide test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guide.moc"
