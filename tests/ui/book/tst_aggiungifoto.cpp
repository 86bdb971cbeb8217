// "Aggiungi foto..." on a laptop's 1366 × 768 screen: the photos the book lacks as the contact
// sheet's thumbnails with their codes under them, the marked ones told apart, several chosen by
// mouse or keyboard and handed back in album order; the dialog fits the screen however many
// photos it offers, with the keyboard on the grid.
#include "ui/book/AggiungiFoto.h"
#include "ui/sheet/ContactSheetDelegate.h"
#include "ui/sheet/ContactSheetView.h"
#include "core/book/BookPhotos.h"
#include "core/editor/PreviewCache.h"
#include "core/photos/ThumbnailCache.h"
#include "core/sheet/ContactSheetModel.h"
#include "core/store/StorePaths.h"

#include "BookAlbum.h"
#include "OffscreenScreen.h"
#include "ScriptedDesktop.h"
#include "Photos.h"
#include "TestFolder.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QtTest>

using namespace confettia;
using namespace confettia::test;

namespace {

const QString Album = QStringLiteral("Sposi");

// Cards 1..count offered, in album order, as "Abiti n"; their stored photos need not exist.
QList<BookPhoto> offeredPhotos(int count)
{
    QList<BookPhoto> photos;
    for (int position = 1; position <= count; ++position) {
        BookPhoto photo;
        photo.position = position;
        photo.code = QStringLiteral("Abiti %1").arg(position);
        photo.title = QStringLiteral("Titolo %1").arg(position);
        photos.push_back(photo);
    }
    return photos;
}

} // namespace

class tst_AggiungiFoto : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedDesktop> m_desktop;

    // The album's photos the book of its marked ones lacks, as the book's window offers them.
    std::unique_ptr<TfrmAggiungiFoto> openDialog(const QString &cards)
    {
        const QString path = writeBookAlbum(*m_folder, Album, cards);
        const Result<AlbumPhotos> album = readAlbumPhotos(path, Album);
        if (!album)
            return nullptr;
        QSet<int> marked;
        for (const BookPhoto &photo : album->marked)
            marked.insert(photo.position);
        QList<BookPhoto> offered = album->marked + album->others;
        std::sort(offered.begin(), offered.end(), [](const BookPhoto &a, const BookPhoto &b) { return a.position < b.position; });
        auto dialog = std::make_unique<TfrmAggiungiFoto>(Album, offered, marked);
        dialog->show();
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog.get()))
            return nullptr;
        return dialog;
    }

    static ContactSheetDelegate *cells(const TfrmAggiungiFoto &dialog)
    {
        return qobject_cast<ContactSheetDelegate *>(dialog.lstFoto->itemDelegate());
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_desktop = std::make_unique<ScriptedDesktop>();
    }
    void cleanup()
    {
        QVERIFY2(m_desktop->shown.isEmpty(), "no box is expected");
        m_desktop.reset();
        m_folder.reset();
    }

    void choosing_data()
    {
        // Steps apart by spaces: "click:N", "ctrl+click:N", "shift+click:N" on the cell of row N
        // (from 0), or a key with its modifiers ("Right", "Shift+Right", "Ctrl+Space", "Ctrl+A").
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QList<int>>("chosen"); // positions, in album order

        QTest::newRow("nothing chosen at opening") << QString() << QList<int>();
        QTest::newRow("a click chooses one") << QStringLiteral("click:3") << QList<int>{4};
        QTest::newRow("another click chooses another instead") << QStringLiteral("click:3 click:5") << QList<int>{6};
        QTest::newRow("a click on a mark chooses, the mark unchanged") << QStringLiteral("mark:0 ctrl+mark:4") << QList<int>{1, 5};
        QTest::newRow("Ctrl+click adds one and takes it back")
            << QStringLiteral("click:6 ctrl+click:1 ctrl+click:3 ctrl+click:6") << QList<int>{2, 4};
        QTest::newRow("Shift+click chooses the run between") << QStringLiteral("click:5 shift+click:2") << QList<int>{3, 4, 5, 6};
        QTest::newRow("arrows move the choice, Shift+arrows widen it")
            << QStringLiteral("Right Right Shift+Right Shift+Right") << QList<int>{3, 4, 5};
        QTest::newRow("the space bar chooses the current photo") << QStringLiteral("Space") << QList<int>{1};
        QTest::newRow("the space bar again takes it back") << QStringLiteral("Space Space") << QList<int>();
        QTest::newRow("Ctrl+arrows move without choosing, Ctrl+Space chooses")
            << QStringLiteral("Space Ctrl+Right Ctrl+Right Ctrl+Space Ctrl+Right Space") << QList<int>{1, 3, 4};
        QTest::newRow("Ctrl+A chooses every photo") << QStringLiteral("Ctrl+A") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    }
    // Several photos chosen by mouse or keyboard as in any list of files; the count says how many,
    // "Aggiungi" (or Enter) hands them back in album order, only when there are some.
    void choosing()
    {
        QFETCH(QString, steps);
        QFETCH(QList<int>, chosen);

        auto dialog = openDialog(QStringLiteral("LPlWSlLP"));
        QVERIFY(dialog);
        QCOMPARE(dialog->model()->rowCount(), 8);
        ContactSheetView *grid = dialog->lstFoto;
        QCOMPARE(QApplication::focusWidget(), grid);
        for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step.contains(u':')) {
                const Qt::KeyboardModifiers modifiers = step.startsWith(u"ctrl") ? Qt::ControlModifier
                                                        : step.startsWith(u"shift") ? Qt::ShiftModifier : Qt::NoModifier;
                const int row = step.section(u':', 1).toInt();
                const QRect cell = grid->visualRect(dialog->model()->index(row));
                const QPoint at = step.contains(QLatin1String("mark")) ? cells(*dialog)->checkRect(cell).center() : cell.center();
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, at);
            } else {
                const QKeySequence keys(step);
                QTest::keyClick(grid, Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
            }
        }
        QCOMPARE(dialog->lblScelte->text(), chosen.size() == 1 ? QStringLiteral("1 foto scelta")
                                                                : QStringLiteral("%1 foto scelte").arg(chosen.size()));
        QCOMPARE(dialog->cmdAggiungi->isEnabled(), !chosen.isEmpty());
        for (int row = 0; row < 8; ++row)
            QCOMPARE(dialog->model()->isMarked(row), QStringLiteral("LPlWSlLP")[row].isUpper());
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(dialog->isVisible(), chosen.isEmpty());
        if (!chosen.isEmpty()) {
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
            QCOMPARE(positionsOf(dialog->chosen()), chosen);
        }
    }

    void closing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");

        QTest::newRow("Aggiungi") << QStringLiteral("cmdAggiungi") << int(QDialog::Accepted);
        QTest::newRow("Annulla") << QStringLiteral("cmdAnnulla") << int(QDialog::Rejected);
        QTest::newRow("Esc") << QStringLiteral("Esc") << int(QDialog::Rejected);
    }
    void closing()
    {
        QFETCH(QString, how);
        QFETCH(int, result);

        auto dialog = openDialog(QStringLiteral("LPlW"));
        QVERIFY(dialog);
        QTest::keyClick(dialog->lstFoto, Qt::Key_A, Qt::ControlModifier);
        if (how == u"Esc")
            QTest::keyClick(dialog->lstFoto, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QPushButton *>(how), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), result);
    }

    // The cells show the contact sheet's thumbnails, kept in its cache (made there when missing),
    // at their photo's shape and the cell's size; a card whose photo is gone says so.
    void thumbnailsFromTheSheetsCache()
    {
        writeBookAlbum(*m_folder, Album, QStringLiteral("LLL"));
        m_folder->write(PhotoStoreFolder + QLatin1Char('/') + QFileInfo(PhotoPath(Album, 2)).fileName(),
                        jpegBytes(halves(QSize(900, 600), Qt::red, Qt::blue)));
        m_folder->write(PhotoStoreFolder + QLatin1Char('/') + QFileInfo(PhotoPath(Album, 3)).fileName(),
                        jpegBytes(halves(QSize(600, 900), Qt::red, Qt::blue)));
        // The sheet has a thumbnail of card 1 already: a green one, which the dialog shows.
        QImage green(ThumbnailSide, 213, QImage::Format_RGB32);
        green.fill(Qt::green);
        ThumbnailCache::shared(ThumbnailCache::pathFor(Album))->store(1, FileStamp::of(PhotoPath(Album, 1)), {jpegBytes(green), 1, {}});
        QList<BookPhoto> offered = offeredPhotos(4); // card 4 has no photo
        TfrmAggiungiFoto dialog(Album, offered, {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.requestVisibleThumbnails();
        dialog.finishThumbnails();

        const auto thumbnail = [&](int row) { return dialog.model()->index(row).data(Qt::DecorationRole).value<QImage>(); };
        QCOMPARE(thumbnail(0).size(), QSize(128, 85));
        QVERIFY(qGreen(thumbnail(0).pixel(10, 40)) > 200 && qRed(thumbnail(0).pixel(10, 40)) < 60);
        QCOMPARE(thumbnail(1).size(), QSize(128, 85));
        QCOMPARE(thumbnail(2).size(), QSize(85, 128));
        QVERIFY(thumbnail(3).isNull());
        QVERIFY(dialog.model()->index(3).data(ContactSheetModel::NoPhotoRole).toBool());
        // Made for the dialog, kept whole for the sheet.
        const std::optional<StoredThumbnail> kept =
            ThumbnailCache::shared(ThumbnailCache::pathFor(Album))->find(2, FileStamp::of(PhotoPath(Album, 2)));
        QVERIFY(kept);
        QCOMPARE(kept->longSide(), ThumbnailSide);
    }

    // A marked card is told by the contact sheet's mark, its fill round the picture and under the
    // code, and its code in bold; a chosen one by the highlight all round it, marked or not.
    void marksAndChoiceToldApart()
    {
        auto dialog = openDialog(QStringLiteral("LlLl"));
        QVERIFY(dialog);
        dialog->lstFoto->selectionModel()->select(dialog->model()->index(2), QItemSelectionModel::Select);
        dialog->lstFoto->selectionModel()->select(dialog->model()->index(3), QItemSelectionModel::Select);
        const QImage grid = dialog->lstFoto->viewport()->grab().toImage();
        const QColor markFill(0xFD, 0xD3, 0xA0);
        const QColor highlight = dialog->lstFoto->palette().color(QPalette::Highlight);
        for (int row = 0; row < 4; ++row) {
            const bool marked = row % 2 == 0;
            const bool chosen = row >= 2;
            const QRect cell = dialog->lstFoto->visualRect(dialog->model()->index(row));
            int fill = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    fill += grid.pixelColor(x, y).rgb() == markFill.rgb() ? 1 : 0;
            QVERIFY2(marked ? fill > cell.width() * 10 : fill == 0, qPrintable(QStringLiteral("row %1: %2").arg(row).arg(fill)));
            for (const QPoint corner : {cell.topLeft() + QPoint(1, 1), cell.bottomRight() - QPoint(1, 1)})
                QCOMPARE(grid.pixelColor(corner).rgb() == highlight.rgb(), chosen);
            QCOMPARE(dialog->model()->index(row).data(Qt::FontRole).value<QFont>().bold(), marked);
            QCOMPARE(dialog->model()->index(row).data(Qt::DisplayRole).toString(), QStringLiteral("Abiti %1").arg(row + 1));
        }
    }

    // However many photos are offered, the dialog lies within a laptop's screen with its buttons
    // whole, the grid scrolls, and the keyboard is on the grid with nothing chosen yet.
    void fitsTheScreen_data()
    {
        QTest::addColumn<int>("photos");
        QTest::newRow("a few") << 3;
        QTest::newRow("thousands") << 4000;
    }
    void fitsTheScreen()
    {
        QFETCH(int, photos);
        auto *window = new QWidget;
        window->resize(1366, 728);
        window->show();
        const std::unique_ptr<QWidget> owner(window);
        TfrmAggiungiFoto dialog(Album, offeredPhotos(photos), {}, window);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        const QRect screen = dialog.screen()->availableGeometry();
        QVERIFY2(screen.contains(dialog.frameGeometry()), qPrintable(QStringLiteral("%1x%2").arg(dialog.width()).arg(dialog.height())));
        QVERIFY(dialog.width() >= 1000 && dialog.height() >= 600);
        for (QWidget *control : QList<QWidget *>{dialog.lblIstruzioni, dialog.lstFoto, dialog.lblScelte, dialog.cmdAggiungi, dialog.cmdAnnulla})
            QVERIFY2(dialog.rect().contains(QRect(control->mapTo(&dialog, QPoint(0, 0)), control->size())), qPrintable(control->objectName()));
        QCOMPARE(dialog.lstFoto->verticalScrollBar()->maximum() > 0, photos > 40);
        QCOMPARE(QApplication::focusWidget(), dialog.lstFoto);
        QVERIFY(dialog.chosen().isEmpty());
        QTest::keyClick(dialog.lstFoto, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(dialog.chosen().size(), photos);
        QCOMPARE(dialog.lblScelte->text(), QStringLiteral("%1 foto scelte").arg(photos));
    }

};

int main(int argc, char *argv[])
{
    // An offscreen screen as the laptop's, at 100 %.
    return confettia::test::execOnOffscreenScreen<tst_AggiungiFoto>(1366, 768, argc, argv);
}

#include "tst_aggiungifoto.moc"
