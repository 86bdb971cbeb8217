#include "GuidePictures.h"

#include "core/gallery/GalleryWriter.h"
#include "core/store/AlbumCatalogue.h"
#include "core/store/AlbumFile.h"
#include "core/store/Scheda.h"
#include "core/store/StorePaths.h"
#include "core/help/HelpTexts.h"
#include "core/system/Desktop.h"
#include "core/system/ProgramFolder.h"
#include "ui/book/Impaginazione.h"
#include "ui/book/SpreadPictures.h"
#include "ui/catalogue/CreaAlbum.h"
#include "ui/editor/Album.h"
#include "ui/gallery/Galleria.h"
#include "ui/output/ExpAlbum.h"
#include "ui/sheet/Provini.h"
#include "ui/start/Avvio.h"
#include "ui/widgets/Widgets.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

namespace confettia::guide {

namespace {

// Refuses whatever a window asks while it is pictured: questions are answered no, dialogs are
// cancelled, nothing is opened or printed. What was asked is kept for the failure message.
class RefusingDesktop : public Desktop
{
public:
    RefusingDesktop() { Desktop::install(this); }
    ~RefusingDesktop() override { Desktop::install(nullptr); }
    RefusingDesktop(const RefusingDesktop &) = delete;
    RefusingDesktop &operator=(const RefusingDesktop &) = delete;

    QStringList asked;

    void showNotice(NoticeKind, const QString &text) override { asked << text; }
    bool askYesNo(const QString &text, DefaultAnswer) override
    {
        asked << text;
        return false;
    }
    void showPlainMessage(const QString &text) override { asked << text; }
    QString openFileName(const FileDialogRequest &request) override { return refuse(request); }
    QString saveFileName(const FileDialogRequest &request) override { return refuse(request); }
    QString folderName(const FileDialogRequest &request) override { return refuse(request); }
    void openUrl(const QUrl &url) override { asked << url.toString(); }
    Result<PrintAnswer> print(const PrintDocument &) override
    {
        asked << QStringLiteral("print dialog");
        return PrintAnswer::Cancelled;
    }
    Status preview(const PrintDocument &) override
    {
        asked << QStringLiteral("print preview");
        return {};
    }

private:
    QString refuse(const FileDialogRequest &request)
    {
        asked << request.title;
        return {};
    }
};

// Points the program at a folder for as long as it lives, then back where it was.
class ProgramFolderAt
{
public:
    explicit ProgramFolderAt(const QString &folder) : m_previous(ProgramFolder::path())
    {
        ProgramFolder::setPath(QString());
        m_wasDefault = ProgramFolder::path() == m_previous;
        ProgramFolder::setPath(folder);
    }
    ~ProgramFolderAt() { ProgramFolder::setPath(m_wasDefault ? QString() : m_previous); }
    ProgramFolderAt(const ProgramFolderAt &) = delete;
    ProgramFolderAt &operator=(const ProgramFolderAt &) = delete;

private:
    QString m_previous;
    bool m_wasDefault = false;
};

// The album the editor and the export window show: the example name the creation chapter gives,
// and a few cards so that the export grid shows what it holds.
const QString SampleAlbum = QStringLiteral("Anna e Marco - Villa dei Cedri");

struct SampleCard
{
    const char *titolo;
    const char *descrizione;
    const char *data;
    const char *codice;
    bool selected;
    QRgb sky;    // the colours of the sample card's picture
    QRgb ground;
};

const SampleCard SampleCards[] = {
    {"Arrivo della sposa", "La sposa scende dall'auto davanti alla chiesa", "14/06/2025", "AM-001", true, 0xFF9EC5E8, 0xFF8A7F72},
    {"Scambio degli anelli", "Gli sposi all'altare durante il rito", "14/06/2025", "AM-002", false, 0xFFF3E6C8, 0xFFB08A5A},
    {"Lancio del riso", "Gli sposi all'uscita dalla chiesa", "14/06/2025", "AM-003", true, 0xFFB8D8F0, 0xFFA9A9A9},
    {"Brindisi in giardino", "Gli invitati sul prato della villa", "14/06/2025", "AM-004", false, 0xFFA7D3F5, 0xFF6E9F4E},
    {"Taglio della torta", "La torta nuziale sotto il pergolato", "14/06/2025", "AM-005", true, 0xFFFBEFE4, 0xFF7FA65C},
    {"Primo ballo", "Gli sposi aprono le danze", "14/06/2025", "AM-006", false, 0xFF2E3A5C, 0xFFC9A86B},
};

// Writes the sample album into the program folder; returns its list line ("<name>.alb").
Result<QString> writeSampleAlbum()
{
    const QString folder = ProgramFolder::path();
    if (const Status made = AlbumCatalogue::create(folder, SampleAlbum); !made)
        return Result<QString>::failure(made.error());
    const QString line = SampleAlbum + QStringLiteral(".alb");
    auto album = AlbumFile::OpenAlbumFile(AlbumCatalogue::fileOfLine(folder, line));
    if (!album)
        return Result<QString>::failure(album.error());
    for (const SampleCard &sample : SampleCards) {
        TScheda card;
        TextToField(card, CardField::Titolo, QString::fromUtf8(sample.titolo));
        TextToField(card, CardField::Descrizione, QString::fromUtf8(sample.descrizione));
        TextToField(card, CardField::Data, QString::fromUtf8(sample.data));
        TextToField(card, CardField::Location, QStringLiteral("Villa dei Cedri"));
        TextToField(card, CardField::Abiti, QString::fromUtf8(sample.codice));
        setSegnala(card, sample.selected);
        if (const Result<int> appended = album.value()->AppendCard(card); !appended)
            return Result<QString>::failure(appended.error());
    }
    return line;
}

// A simple landscape for each sample card, stored as its photo: a sky, a ground and a sun.
Status writeSamplePhotos()
{
    if (const Status store = ensureStoreFolder(PhotoStoreFolder); !store)
        return store;
    int position = 0;
    for (const SampleCard &sample : SampleCards) {
        ++position;
        // As large as a camera's photo needs to be for a whole album page (2,400 px over a 30 cm
        // page's 27.6 cm is 220 ppi), so that the album book pictures them as it prints them.
        QImage picture(2400, 1600, QImage::Format_RGB32);
        QPainter painter(&picture);
        painter.scale(5, 5);
        painter.fillRect(0, 0, 480, 200, QColor::fromRgb(sample.sky));
        painter.fillRect(0, 200, 480, 120, QColor::fromRgb(sample.ground));
        painter.setBrush(QColor(0xFF, 0xF4, 0xC2));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint(120 + 40 * position, 90), 34, 34);
        painter.end();
        if (!picture.save(PhotoPath(SampleAlbum, position), "JPEG", 90))
            return Status::failure(QStringLiteral("cannot write the sample photo %1").arg(position));
    }
    return {};
}

// The contact sheet of the sample album once every cell has its thumbnail (they arrive from a
// worker thread).
QImage contactSheetPicture(const QString &albumFile)
{
    TfrmProvini sheet(albumFile, SampleAlbum);
    if (!sheet.load())
        return {};
    sheet.setWindowState(Qt::WindowNoState);
    sheet.resize(996, 560);
    sheet.show();
    const QDeadlineTimer deadline(10000);
    const auto allThumbnails = [&sheet] {
        for (int row = 0; row < sheet.model()->rowCount(); ++row) {
            if (sheet.model()->index(row).data(Qt::DecorationRole).value<QImage>().isNull())
                return false;
        }
        return true;
    };
    while (!allThumbnails() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    sheet.hide();
    return pictureOf(sheet);
}

// The album book of the sample album's marked photos, its second spread shown once its photos have
// arrived (they are decoded on worker threads).
QImage albumBookPicture(const QString &albumFile)
{
    TfrmImpaginazione window(albumFile, SampleAlbum);
    if (!window.load())
        return {};
    window.setWindowState(Qt::WindowNoState);
    window.resize(AlbumBookPictureSize);
    window.show();
    window.showSpread(1);
    const QDeadlineTimer deadline(10000);
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    while (!window.pictures()->settled() && !deadline.hasExpired());
    window.hide();
    return pictureOf(window);
}

// The sample album's gallery as a couple first sees it, in the browser the build finds (chromium,
// as README installs it), at PictureScale; none when there is no such browser or it shows nothing.
QImage galleryPagePicture(const QString &albumFile)
{
    QString browser;
    for (const char *name : {"chromium", "chromium-browser", "google-chrome"}) {
        browser = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!browser.isEmpty())
            break;
    }
    if (browser.isEmpty())
        return {};
    GalleryRequest request;
    request.albumPath = albumFile;
    request.albumName = SampleAlbum;
    request.settings = {SampleAlbum, TfrmGalleria::defaultMessage(), 60, QStringLiteral("studio@esempio.it")};
    request.folder = defaultGalleryFolder(SampleAlbum);
    const std::atomic<bool> cancelled{false};
    if (!writeGallery(request, {}, cancelled).written())
        return {};
    QTemporaryDir profile;
    const QString shot = QDir(profile.path()).filePath(QStringLiteral("galleria.png"));
    QStringList arguments{QStringLiteral("--headless"), QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                          QStringLiteral("--disable-background-networking"), QStringLiteral("--disable-component-update"),
                          QStringLiteral("--disable-sync"), QStringLiteral("--hide-scrollbars"),
                          QStringLiteral("--force-device-scale-factor=%1").arg(PictureScale),
                          QStringLiteral("--window-size=%1,%2").arg(GalleryPictureSize.width()).arg(GalleryPictureSize.height()),
                          // Time for the small pictures to arrive, which the page asks for once laid out,
                          // shown at once rather than fading in.
                          QStringLiteral("--virtual-time-budget=5000"), QStringLiteral("--run-all-compositor-stages-before-draw"),
                          QStringLiteral("--force-prefers-reduced-motion"),
                          QStringLiteral("--user-data-dir=") + QDir(profile.path()).filePath(QStringLiteral("profilo")),
                          QStringLiteral("--screenshot=") + shot,
                          QUrl::fromLocalFile(QDir(request.folder).filePath(GalleryIndexFile)).toString()};
    // A browser run by an administrator refuses to start with its sandbox: it is asked again without.
    for (bool sandboxed : {true, false}) {
        QProcess run;
        run.start(browser, sandboxed ? arguments : QStringList{QStringLiteral("--no-sandbox")} + arguments);
        if (run.waitForFinished(60000) && run.exitStatus() == QProcess::NormalExit && QFileInfo::exists(shot))
            break;
    }
    QImage picture(shot);
    if (picture.isNull())
        return {};
    picture.setDevicePixelRatio(PictureScale);
    return picture;
}

} // namespace

void useScreenScale()
{
    qputenv("QT_SCALE_FACTOR", QByteArray::number(PictureScale));
}

QSize pictureSize(const QWidget &window)
{
    if (const auto *gradient = dynamic_cast<const GradientWindow *>(&window))
        return gradient->content()->size();
    return window.size();
}

QImage pictureOf(QWidget &window)
{
    // Shown at its content size, not maximised: the picture must not depend on the screen.
    const QSize size = pictureSize(window);
    window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    window.resize(size);
    // Off the pointer: a window opening under it would show the hint or the raised button of
    // whatever the pointer happens to be over instead of its opening status line.
    window.move(QCursor::pos() + QPoint(1, 1));
    window.show();
    window.activateWindow();
    // Showing, activating and the first focus arrive as events.
    QCoreApplication::processEvents();
    const QImage picture = window.grab(QRect(QPoint(0, 0), size)).toImage();
    window.hide();
    QCoreApplication::processEvents();
    return picture;
}

Result<QList<GuideChapter>> guideChapters()
{
    using Chapters = Result<QList<GuideChapter>>;
    QTemporaryDir folder;
    if (!folder.isValid())
        return Chapters::failure(folder.errorString());
    const ProgramFolderAt programFolder(folder.path());
    RefusingDesktop desktop;

    const Result<QString> album = writeSampleAlbum();
    if (!album)
        return Chapters::failure(album.error());

    QList<GuideChapter> chapters;
    {
        TfrmAvvio start;
        chapters.append({HelpTexts::overview(), QStringLiteral("TfrmAvvio"), pictureOf(start)});
    }
    {
        TfrmCreaAlbum creation;
        chapters.append({HelpTexts::albumCreation(), QStringLiteral("TfrmCreaAlbum"), pictureOf(creation)});
    }
    {
        // The editor as the album list opens it: the album named, an empty card, the placeholder photo.
        TfrmAlbum editor;
        editor.lblFile->setText(AlbumCatalogue::fileOfLine(ProgramFolder::path(), *album));
        editor.lblNome->setText(AlbumCatalogue::nameOfLine(*album));
        chapters.append({HelpTexts::albumManagement(), QStringLiteral("TfrmAlbum"), pictureOf(editor)});
        TfrmExpAlbum exportWindow(&editor);
        chapters.append({HelpTexts::albumExport(), QStringLiteral("TfrmExpAlbum"), pictureOf(exportWindow)});
    }
    if (const Status photos = writeSamplePhotos(); !photos)
        return Chapters::failure(photos.error());
    chapters.append({HelpTexts::additionalFeatures(), QStringLiteral("TfrmProvini"),
                     contactSheetPicture(AlbumCatalogue::fileOfLine(ProgramFolder::path(), *album))});
    chapters.append({HelpTexts::albumBook(), QStringLiteral("TfrmImpaginazione"),
                     albumBookPicture(AlbumCatalogue::fileOfLine(ProgramFolder::path(), *album))});
    // The page the couple see; where no browser is found, the dialog that writes it.
    const QString albumFile = AlbumCatalogue::fileOfLine(ProgramFolder::path(), *album);
    if (const QImage page = galleryPagePicture(albumFile); !page.isNull()) {
        chapters.append({HelpTexts::gallery(), GalleryPagePicture, page});
    } else {
        TfrmGalleria dialog(nullptr, albumFile, SampleAlbum, {}, false);
        chapters.append({HelpTexts::gallery(), QStringLiteral("TfrmGalleria"), pictureOf(dialog)});
    }

    if (!desktop.asked.isEmpty())
        return Chapters::failure(QStringLiteral("a window asked while it was pictured: ")
                                 + desktop.asked.join(QStringLiteral(" | ")));
    for (const GuideChapter &chapter : chapters) {
        if (chapter.picture.isNull() || chapter.picture.devicePixelRatio() < PictureScale)
            return Chapters::failure(QStringLiteral("%1 was not pictured at %2x (is the screen scale set?)")
                                         .arg(chapter.window)
                                         .arg(PictureScale));
    }
    return chapters;
}

} // namespace confettia::guide
