// The album book while its window is open, with a second copy of the program saving the same
// album's book: before every save the file is compared with what this session read or wrote, so
// that the other copy's book is never overwritten unasked, whatever its size and time say; the
// person then keeps this book or takes the other.
#include "core/book/BookFile.h"
#include "core/book/BookFollowing.h"
#include "core/book/BookSession.h"

#include "BookAlbum.h"
#include "TestFolder.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

using namespace confettia;
using namespace confettia::test;

namespace {

const QString Album = QStringLiteral("Sposi");

QByteArray savedBytes()
{
    QFile file(bookFilePath(Album));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestBookSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    QList<BookPhoto> m_photos;

    Book book(const QString &pages) const { return bookOfPages(Album, m_photos, pages); }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        writeBookAlbum(*m_folder, Album, QStringLiteral("LLPLWLSL"));
        for (int i = 1; i <= 8; ++i) {
            BookPhoto photo;
            photo.position = i;
            photo.code = QStringLiteral("Abiti %1").arg(i);
            photo.title = QStringLiteral("Titolo %1").arg(i);
            photo.size = i == 3 ? QSize(40, 60) : QSize(60, 40);
            m_photos << photo;
        }
    }
    void cleanup() { m_folder.reset(); }

    void saveChecksTheFile_data()
    {
        QTest::addColumn<QString>("meanwhile"); // what the other copy of the program does
        QTest::addColumn<bool>("fromFile");     // the session opened on a book read from its file
        QTest::addColumn<bool>("told");         // changedElsewhere, and nothing written

        QTest::newRow("nothing: saved") << QString() << true << false;
        QTest::newRow("another book saved: not overwritten") << QStringLiteral("saved") << true << true;
        // Two photos of the same length of text swapped: the same size, and the same time given back.
        QTest::newRow("another book of the same size and time") << QStringLiteral("same size and time") << true << true;
        QTest::newRow("the file deleted: saved") << QStringLiteral("deleted") << true << false;
        QTest::newRow("a book saved where none was") << QStringLiteral("saved") << false << true;
    }
    void saveChecksTheFile()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, fromFile);
        QFETCH(bool, told);

        const Book opened = book(QStringLiteral("1 2|3|4 5|6|7|8||||"));
        if (fromFile)
            QVERIFY(saveBook(opened));
        const QByteArray read = savedBytes();
        BookSession session;
        QSignalSpy elsewhere(&session, &BookSession::changedElsewhere);
        session.open(opened, false, fromFile ? bookFileDigest(read) : QByteArray());

        const QString path = bookFilePath(Album);
        const Book other = book(QStringLiteral("2 1|3|4 5|6|7|8||||"));
        if (meanwhile == u"saved") {
            QVERIFY(saveBook(other));
        } else if (meanwhile == u"same size and time") {
            const QDateTime time = QFileInfo(path).lastModified();
            QVERIFY(saveBook(other));
            QVERIFY(setModified(path, time));
            QCOMPARE(savedBytes().size(), read.size());
            QVERIFY(savedBytes() != read);
        } else if (meanwhile == u"deleted") {
            QVERIFY(QFile::remove(path));
        }
        const QByteArray before = savedBytes();

        QVERIFY(session.swapPhotos({3, 0}, {3, 1}, 1).ok());
        QCOMPARE(elsewhere.size(), told ? 1 : 0);
        QCOMPARE(savedBytes(), told ? before : bookFileContent(session.book()));
        // The edit stands in the window, to be kept or given up.
        QCOMPARE(pagesOf(session.book()), QStringLiteral("1 2|3|5 4|6|7|8||||"));
        QCOMPARE(session.undoStack()->count(), 1);
    }

    // Kept: this book is written over the other, and later saves go on as before. Taken: the other
    // book is shown, its history empty, the file as the other copy left it; later edits are saved.
    void keepOrTake_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("this book kept") << true;
        QTest::newRow("the other book taken") << false;
    }
    void keepOrTake()
    {
        QFETCH(bool, keep);
        QVERIFY(saveBook(book(QStringLiteral("1 2|3|4 5|6|7|8||||"))));
        const Result<ReopenedBook> read = reopenBook(m_folder->file(Album + QStringLiteral(".alb")), Album);
        QVERIFY(read && read->book);
        BookSession session;
        QSignalSpy elsewhere(&session, &BookSession::changedElsewhere);
        session.open(*read->book, false, read->fileDigest);
        QVERIFY(saveBook(book(QStringLiteral("2 1|3|4 5|6|7|8||||"))));
        QVERIFY(session.swapPhotos({3, 0}, {3, 1}, 1).ok());
        QCOMPARE(elsewhere.size(), 1);

        if (keep) {
            session.keepThisBook();
            QCOMPARE(savedBytes(), bookFileContent(session.book()));
        } else {
            const Result<ReopenedBook> other = reopenBook(m_folder->file(Album + QStringLiteral(".alb")), Album);
            QVERIFY(other && other->book);
            const QByteArray otherBytes = savedBytes();
            session.takeSavedBook(*other->book, false, other->fileDigest);
            QCOMPARE(pagesOf(session.book()), QStringLiteral("2 1|3|4 5|6|7|8||||"));
            QCOMPARE(session.undoStack()->count(), 0);
            QCOMPARE(savedBytes(), otherBytes);
        }
        const QString wanted = keep ? QStringLiteral("2 1|3|5 4|6|7|8||||") : QStringLiteral("1 2|3|4 5|6|7|8||||");
        QVERIFY(session.swapPhotos({1, 0}, {1, 1}, 0).ok());
        QCOMPARE(pagesOf(session.book()), wanted);
        QCOMPARE(savedBytes(), bookFileContent(session.book()));
        session.undo();
        QCOMPARE(savedBytes(), bookFileContent(session.book()));
        QCOMPARE(elsewhere.size(), 1);
    }

    // An undo or a redo is a save like any other: after another copy saved, it writes nothing and
    // says so.
    void undoAfterAnotherCopySaved()
    {
        BookSession session;
        QSignalSpy elsewhere(&session, &BookSession::changedElsewhere);
        session.open(book(QStringLiteral("1 2|3|4 5|6|7|8||||")), true);
        QVERIFY(session.swapPhotos({1, 0}, {1, 1}, 0).ok());
        QCOMPARE(elsewhere.size(), 0);
        QVERIFY(saveBook(book(QStringLiteral("1|2 3|4 5|6|7|8||||"))));
        const QByteArray other = savedBytes();
        session.undo();
        QCOMPARE(elsewhere.size(), 1);
        QCOMPARE(savedBytes(), other);
    }

    void shownSpreadKept_data()
    {
        QTest::addColumn<bool>("edited");     // a swap saved before the window closes
        QTest::addColumn<bool>("otherSaved"); // another copy saved its book before the window closes
        QTest::addColumn<int>("closedOn");

        QTest::newRow("closed on another spread") << false << false << 4;
        QTest::newRow("edited, then closed on another spread") << true << false << 4;
        QTest::newRow("closed on the spread the file keeps: nothing written") << true << false << 2;
        QTest::newRow("another copy saved meanwhile: its book kept") << false << true << 4;
    }
    // The spread the window closes on is kept with the book through the same save as every edit:
    // the file is written only when it keeps another spread, every edit's save keeps the spread the
    // file had, and a book another copy saved meanwhile is never overwritten for it. No step of
    // the history.
    void shownSpreadKept()
    {
        QFETCH(bool, edited);
        QFETCH(bool, otherSaved);
        QFETCH(int, closedOn);

        QVERIFY(saveBook(book(QStringLiteral("1 2|3|4 5|6|7|8||||")), 2));
        const Result<ReopenedBook> read = reopenBook(m_folder->file(Album + QStringLiteral(".alb")), Album);
        QVERIFY(read && read->book);
        QCOMPARE(read->shownSpread, 2);
        BookSession session;
        QSignalSpy elsewhere(&session, &BookSession::changedElsewhere);
        session.open(*read->book, false, read->fileDigest, read->shownSpread);
        if (edited) {
            QVERIFY(session.swapPhotos({1, 0}, {1, 1}, 0).ok());
            QCOMPARE(savedBytes(), bookFileContent(session.book(), 2));
        }
        if (otherSaved)
            QVERIFY(saveBook(book(QStringLiteral("1|2 3|4 5|6|7|8||||"))));
        const QByteArray before = savedBytes();
        const int steps = session.undoStack()->count();

        session.keepShownSpread(closedOn);
        QCOMPARE(session.undoStack()->count(), steps);
        QCOMPARE(elsewhere.size(), 0);
        if (otherSaved || closedOn == 2) {
            QCOMPARE(savedBytes(), before);
            return;
        }
        QCOMPARE(savedBytes(), bookFileContent(session.book(), closedOn));
        // What was written is what the session checks the next save against.
        QVERIFY(session.swapPhotos({3, 0}, {3, 1}, 1).ok());
        QCOMPARE(elsewhere.size(), 0);
        QCOMPARE(savedBytes(), bookFileContent(session.book(), closedOn));
    }
};

QTEST_GUILESS_MAIN(TestBookSession)
#include "tst_booksession.moc"
