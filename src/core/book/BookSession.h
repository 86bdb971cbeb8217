#pragma once
// The album book while its window is open: the book, the photo chosen in it, and the history of
// its edits. Each edit is one undoable step of its own; after every edit, undo and redo the book
// is saved. The window shows what this holds and asks it for every change; it holds no book of
// its own.
//
// Another copy of the program may have the same album's book open: before each save the file is
// compared with what this session read or last wrote, and when another copy saved it since, nothing
// is written; changedElsewhere() says so once the step is done, and the window lets the person
// keep this book (keepThisBook) or take the other (takeSavedBook).
#include "core/book/BookEdits.h"
#include "core/book/BookLayout.h"
#include "core/book/BookPicks.h"
#include "core/system/Result.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

class QUndoStack;

namespace confettia {

class BookSession : public QObject
{
    Q_OBJECT
public:
    explicit BookSession(QObject *parent = nullptr);
    ~BookSession() override;

    // The book the window opens on, with nothing chosen and no history; saved when `save` is set
    // (a book laid out anew, or one that lost photos since it was saved). `fileDigest`: the digest
    // of the saved file it was read from (bookFileDigest); empty when it came from none.
    // `shownSpread` is the spread the file keeps as the one shown last.
    void open(const Book &book, bool save, const QByteArray &fileDigest = {}, int shownSpread = 0);
    // The book saved by another copy of the program, read again (`fileDigest` the digest of what
    // was read, `shownSpread` the spread it keeps): shown in place of this one, with nothing chosen
    // and no history; saved when `save` is set (it lost photos as it followed the album).
    void takeSavedBook(const Book &book, bool save, const QByteArray &fileDigest, int shownSpread = 0);
    // This book written over the one another copy of the program saved.
    void keepThisBook();
    // The book brought up to date with an album rewritten elsewhere: the history, which names the
    // cards by their old places, is cleared; the book is saved.
    void replace(const Book &book);

    const Book &book() const { return m_book; }
    // The pages the last edit, undo or redo changed (pagesChanged); none after a book is opened or
    // replaced.
    const QList<int> &changedPages() const { return m_changedPages; }

    // The album's marked cards with a photo, as last read (AlbumPhotos::marked), and where the book
    // as it is now parts from them.
    void setMarked(const QList<BookPhoto> &marked) { m_marked = marked; }
    PicksDifference picks() const { return picksDifference(m_book, m_marked); }
    // The photo chosen, and where it is now; none when it is no longer in the book.
    const std::optional<BookPhoto> &chosen() const { return m_chosen; }
    std::optional<PhotoPlace> chosenPlace() const;
    // Chooses a photo, or nothing; not an edit.
    void choose(const std::optional<PhotoPlace> &place);
    QUndoStack *undoStack() const { return m_undo; }
    // "Annulla modifica" and "Ripeti modifica".
    void undo();
    void redo();

    // The spread the book's file keeps as the one its window showed last.
    int shownSpread() const { return m_shownSpread; }
    // The spread the window shows as it closes, kept with the book for its next opening. Not an
    // edit: no step of the history, and the file is written only when it keeps another spread.
    void keepShownSpread(int spread);

    // The edits, each on the book as it is now. Done: one step of the history, the book saved and
    // changed() sent. Refused: nothing changes, and the reason comes back.
    // "Scambia foto": the photo chosen afterwards is the one now at `target` when that lies on
    // spread `shownSpread`, else the one now at `dragged`.
    BookEdit swapPhotos(const PhotoPlace &dragged, const PhotoPlace &target, int shownSpread);
    BookEdit movePhoto(const PhotoPlace &place, Towards towards);
    // A photo dropped on page `page` of the strip.
    BookEdit movePhotoTo(const PhotoPlace &place, int page);
    BookEdit toggleDoublePage(const PhotoPlace &place);
    // "Foto da sola" (Alone) and "Pagina intera" (FullPage).
    BookEdit toggleRoom(const PhotoPlace &place, PhotoRoom room);
    // The crop of a photo filling its page or spread moved: consecutive moves of one photo make a
    // single step of the history, so that Ctrl+Z puts its crop back where it was before them.
    BookEdit moveCrop(const PhotoPlace &place, const QPoint &steps);
    // Alt + "+" and Alt + "-" (zoomCrop): one step of the history with the crop's moves around it.
    BookEdit zoomCrop(const PhotoPlace &place, int steps);
    // The photo that takes its place is chosen next, else the one before it on its page.
    BookEdit removePhoto(const PhotoPlace &place);
    BookEdit nextArrangement(int page);
    BookEdit addPhotos(const QList<BookPhoto> &photos);
    // The book brought to the picks as they are now (picks()): one step.
    BookEdit followPicks();
    // "Impagina di nuovo" and a new format; none when done, else why the photos do not fit.
    std::optional<TooManyPhotos> layOutAgain();
    std::optional<TooManyPhotos> changeFormat(const BookFormat &format);
    // "Titolo" and "Sottotitolo" of the title page: a line that differs from what the page shows
    // is kept as written (its default no longer follows the album). One step; nothing when
    // neither changes.
    void retitle(const QString &title, const QString &subtitle);
    // The book with its photos' sizes read again from the store (withStoredPhotoSizes): one step
    // of the history, so that what came before it can still be undone.
    void photosReadAgain(const Book &book);

    // The book checked against album `albumPath` as it is now (bookFitsAlbum). When another copy of
    // the program rewrote the album since, the book follows its cards (bookFollowingAlbum) and
    // replaces this one (see replace): `followed` is set, with the photos dropped. Fails with the
    // system's text when the album cannot be read.
    struct AlbumCheck
    {
        bool followed = false;
        QList<BookPhoto> dropped;
    };
    Result<AlbumCheck> checkAgainstAlbum(const QString &albumPath, const QString &albumName);

signals:
    // The book or the photo chosen changed: an edit, an undo, a redo, a book opened or replaced.
    void changed();
    // The book could not be saved: the system's text.
    void saveFailed(const QString &error);
    // The saved file was written by another copy of the program since this session read or wrote
    // it: the last change was not saved. Sent once the change is done.
    void changedElsewhere();

private:
    friend class BookStep;
    friend class CropMoveStep;
    // The book and the photo chosen as a step leaves them: shown, and saved.
    void setState(const Book &book, const std::optional<BookPhoto> &chosen);
    void push(const QString &name, const Book &changed, const std::optional<BookPhoto> &chosen);
    // Pushes `changed` when `edit` was done, the photo at its place chosen.
    BookEdit pushDone(const QString &name, const BookEdit &edit, const Book &changed);
    // Pushes `changed` when the crop edit `edit` was done and changed something, merged with the
    // crop edits of the same photo just before it.
    BookEdit pushCropStep(const BookEdit &edit, const Book &changed, const PhotoPlace &place);
    // Saves the book unless another copy of the program saved the file since.
    void save();
    // Writes the book whatever the file holds.
    void write();
    // Sends changedElsewhere() when the last save found the file changed.
    void tellChangedElsewhere();

    Book m_book;
    int m_shownSpread = 0;
    QList<int> m_changedPages;
    QList<BookPhoto> m_marked;
    std::optional<BookPhoto> m_chosen;
    QUndoStack *m_undo = nullptr;
    QByteArray m_fileDigest;     // of the file as this session read or last wrote it; empty: no file
    bool m_changedElsewhere = false;
};

} // namespace confettia
