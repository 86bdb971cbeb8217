/*
 * Keeps the open book, its chosen photo and a QUndoStack of whole-book snapshots. An accepted
 * edit, made on a copy of m_book, is pushed as a step whose redo() calls setState, which notes the
 * changed pages, saves and emits changed(); undo takes the same path with the earlier snapshot.
 * save() first compares the digest of the file on disk with m_fileDigest. A mismatch only sets
 * m_changedElsewhere, which tellChangedElsewhere reports once the stack has finished.
 */
#include "core/book/BookSession.h"

#include "core/book/BookFile.h"
#include "core/book/BookFollowing.h"
#include "core/book/BookOpening.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace confettia {

// One step of the book's history, undone and redone by putting back the book as it was before or
// after it, with the photo chosen then.
class BookStep : public QUndoCommand
{
public:
    // Full copies of the book on both sides mean that no kind of edit needs an inverse of its own.
    BookStep(BookSession *session, const QString &name, Book before, std::optional<BookPhoto> chosenBefore, Book after,
             std::optional<BookPhoto> chosenAfter)
        : QUndoCommand(name), m_session(session), m_before(std::move(before)), m_after(std::move(after)),
          m_chosenBefore(std::move(chosenBefore)), m_chosenAfter(std::move(chosenAfter))
    {
    }
    void undo() override { m_session->setState(m_before, m_chosenBefore); }
    void redo() override { m_session->setState(m_after, m_chosenAfter); }

protected:
    // Not owned: the session is the parent of the stack, and the stack owns the steps.
    BookSession *m_session;
    Book m_before;
    Book m_after;
    std::optional<BookPhoto> m_chosenBefore;
    std::optional<BookPhoto> m_chosenAfter;
};

// A move of a photo's crop, which the next move of the same photo's crop joins: one step from the
// crop before the first to the crop after the last. A step whose moves brought the crop back where
// it was is dropped.
class CropMoveStep : public BookStep
{
public:
    CropMoveStep(BookSession *session, const QString &name, Book before, std::optional<BookPhoto> chosenBefore, Book after,
                 std::optional<BookPhoto> chosenAfter, BookPhoto photo)
        : BookStep(session, name, std::move(before), std::move(chosenBefore), std::move(after), std::move(chosenAfter)),
          m_photo(std::move(photo))
    {
    }
    // QUndoStack calls mergeWith only when both steps have the same id other than -1, the default
    // BookStep keeps. The static_cast below relies on no other kind of step returning Id.
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const CropMoveStep *>(other);
        if (!next->m_photo.sameCard(m_photo))
            return false;
        // The stack has already run the newer step's redo(), so only the end state is taken over
        // and m_before stays. A to B, then B to C leave one step A to C; if C equals A, the step
        // becomes obsolete and the stack deletes it.
        m_after = next->m_after;
        m_chosenAfter = next->m_chosenAfter;
        setObsolete(m_after == m_before);
        return true;
    }

private:
    static constexpr int Id = 1;
    BookPhoto m_photo;
};

BookSession::BookSession(QObject *parent) : QObject(parent), m_undo(new QUndoStack(this))
{
}

BookSession::~BookSession() = default;

void BookSession::open(const Book &book, bool save, const QByteArray &fileDigest, int shownSpread)
{
    takeSavedBook(book, save, fileDigest, shownSpread);
}

void BookSession::takeSavedBook(const Book &book, bool save, const QByteArray &fileDigest, int shownSpread)
{
    m_undo->clear();
    m_book = book;
    m_shownSpread = shownSpread;
    m_changedPages.clear();
    m_chosen.reset();
    // Set before save(), which compares the file with it: under the former digest the file just
    // read would pass for a change made elsewhere.
    m_fileDigest = fileDigest;
    m_changedElsewhere = false;
    if (save)
        this->save();
    emit changed();
    tellChangedElsewhere();
}

// Goes straight to write(), past the comparison in save(). write() records the new digest, so
// later saves match again.
void BookSession::keepThisBook()
{
    m_changedElsewhere = false;
    write();
}

void BookSession::replace(const Book &book)
{
    m_undo->clear();
    // Not an edit: no page is named as changed.
    m_book = book;
    // m_fileDigest and m_shownSpread stay as they are, so the save in here can still find a file
    // written by another copy.
    setState(book, std::nullopt);
    tellChangedElsewhere();
}

void BookSession::undo()
{
    m_undo->undo();
    tellChangedElsewhere();
}

void BookSession::redo()
{
    m_undo->redo();
    tellChangedElsewhere();
}

void BookSession::tellChangedElsewhere()
{
    if (!m_changedElsewhere)
        return;
    // Cleared first because a slot may call keepThisBook or takeSavedBook. The latter clears the
    // undo stack, so callers wait until its push, undo or redo has returned; otherwise the running
    // step would be deleted under itself.
    m_changedElsewhere = false;
    emit changedElsewhere();
}

std::optional<PhotoPlace> BookSession::chosenPlace() const
{
    if (!m_chosen)
        return std::nullopt;
    return m_book.placeOf(*m_chosen);
}

void BookSession::choose(const std::optional<PhotoPlace> &place)
{
    // The photo is remembered, not its place, so chosenPlace() finds it again after an edit has
    // moved it.
    if (place && m_book.holds(*place))
        m_chosen = m_book.photoAt(*place);
    else
        m_chosen.reset();
}

void BookSession::setState(const Book &book, const std::optional<BookPhoto> &chosen)
{
    // Must run while m_book is still the old book; after the assignment there would be no
    // difference to find.
    m_changedPages = pagesChanged(m_book, book);
    m_book = book;
    m_chosen = chosen;
    if (m_chosen && !m_book.placeOf(*m_chosen))
        m_chosen.reset();
    // changed() follows even when the save failed or was held back: the edit stays in memory and
    // in the history.
    save();
    emit changed();
}

void BookSession::push(const QString &name, const Book &changed, const std::optional<BookPhoto> &chosen)
{
    // push() runs the step's redo(), which puts the changed book in place.
    m_undo->push(new BookStep(this, name, m_book, m_chosen, changed, chosen));
    tellChangedElsewhere();
}

// `edit.place` is a place in the changed book, so the photo is looked up there; an edit without a
// place leaves nothing chosen.
BookEdit BookSession::pushDone(const QString &name, const BookEdit &edit, const Book &changed)
{
    // A photo dropped on its own page changes nothing, and makes no step.
    if (edit.ok() && !(changed == m_book))
        push(name, changed, edit.place ? std::optional<BookPhoto>(changed.photoAt(*edit.place)) : std::nullopt);
    return edit;
}

void BookSession::keepShownSpread(int spread)
{
    if (spread == m_shownSpread)
        return;
    m_shownSpread = spread;
    save();
}

void BookSession::save()
{
    // If the digest cannot be read, there is no telling whose book the file holds, so nothing is
    // written.
    const Result<std::optional<QByteArray>> onDisk = savedBookDigest(m_book.albumName);
    if (!onDisk) {
        emit saveFailed(onDisk.error());
        return;
    }
    // A file gone meanwhile holds nothing to lose.
    if (*onDisk && **onDisk != m_fileDigest) {
        m_changedElsewhere = true;
        return;
    }
    write();
}

void BookSession::write()
{
    // Every save keeps the spread the file kept: the window's paging through the book is written
    // only as it closes.
    if (const Status saved = saveBook(m_book, m_shownSpread); !saved) {
        emit saveFailed(saved.error());
        return;
    }
    // Computed from the content just saved, not read back, so another copy's write right after
    // this one still shows at the next save. A failed write keeps the old digest.
    m_fileDigest = bookFileDigest(bookFileContent(m_book, m_shownSpread));
}

BookEdit BookSession::swapPhotos(const PhotoPlace &dragged, const PhotoPlace &target, int shownSpread)
{
    Book changed = m_book;
    // The qualifier is needed: inside the class the plain name finds the member function.
    const BookEdit edit = confettia::swapPhotos(changed, dragged, target);
    if (!edit.ok())
        return edit;
    std::optional<BookPhoto> chosen;
    if (edit.place && m_book.spreadOfPage(edit.place->page) == shownSpread)
        chosen = changed.photoAt(*edit.place);
    else if (changed.holds(dragged))
        chosen = changed.photoAt(dragged);
    push(QStringLiteral("Scambia foto"), changed, chosen);
    return edit;
}

BookEdit BookSession::movePhoto(const PhotoPlace &place, Towards towards)
{
    Book changed = m_book;
    const BookEdit edit = confettia::movePhoto(changed, place, towards);
    return pushDone(towards == Towards::NextPage ? QStringLiteral("Pagina successiva") : QStringLiteral("Pagina precedente"),
                    edit, changed);
}

BookEdit BookSession::movePhotoTo(const PhotoPlace &place, int page)
{
    Book changed = m_book;
    const BookEdit edit = confettia::movePhotoTo(changed, place, page);
    return pushDone(QStringLiteral("Sposta foto"), edit, changed);
}

BookEdit BookSession::toggleDoublePage(const PhotoPlace &place)
{
    Book changed = m_book;
    const BookEdit edit = confettia::toggleDoublePage(changed, place);
    return pushDone(QStringLiteral("Doppia pagina"), edit, changed);
}

BookEdit BookSession::toggleRoom(const PhotoPlace &place, PhotoRoom room)
{
    Book changed = m_book;
    const BookEdit edit = confettia::toggleRoom(changed, place, room);
    return pushDone(room == PhotoRoom::FullPage ? QStringLiteral("Pagina intera") : QStringLiteral("Foto da sola"), edit,
                    changed);
}

BookEdit BookSession::moveCrop(const PhotoPlace &place, const QPoint &steps)
{
    Book changed = m_book;
    return pushCropStep(confettia::moveCrop(changed, place, steps), changed, place);
}

BookEdit BookSession::zoomCrop(const PhotoPlace &place, int steps)
{
    Book changed = m_book;
    return pushCropStep(confettia::zoomCrop(changed, place, steps), changed, place);
}

BookEdit BookSession::pushCropStep(const BookEdit &edit, const Book &changed, const PhotoPlace &place)
{
    if (!edit.ok() || changed == m_book)
        return edit;
    // The photo is both the choice after the step and the key for merging; cards are compared, so
    // a changed crop does not prevent the match.
    const BookPhoto photo = changed.photoAt(place);
    // Moving and framing one photo, however many times, are one step of the history.
    m_undo->push(new CropMoveStep(this, QStringLiteral("Sposta la foto nella cornice"), m_book, m_chosen, changed, photo, photo));
    tellChangedElsewhere();
    return edit;
}

BookEdit BookSession::removePhoto(const PhotoPlace &place)
{
    Book changed = m_book;
    const BookEdit edit = confettia::removePhoto(changed, place);
    if (!edit.ok())
        return edit;
    // If nothing took the removed photo's place, the index before it is tried; when that fails
    // too, nothing stays chosen.
    std::optional<BookPhoto> next;
    if (changed.holds(place))
        next = changed.photoAt(place);
    else if (changed.holds({place.page, place.index - 1}))
        next = changed.photoAt({place.page, place.index - 1});
    push(QStringLiteral("Togli dal libro"), changed, next);
    return edit;
}

BookEdit BookSession::nextArrangement(int page)
{
    Book changed = m_book;
    const BookEdit edit = confettia::nextArrangement(changed, page);
    // The choice is passed on unchecked, because setState drops a photo the changed book no longer
    // holds.
    if (edit.ok())
        push(QStringLiteral("Altra disposizione"), changed, m_chosen);
    return edit;
}

BookEdit BookSession::addPhotos(const QList<BookPhoto> &photos)
{
    Book changed = m_book;
    const BookEdit edit = confettia::addPhotos(changed, photos);
    return pushDone(QStringLiteral("Aggiungi foto"), edit, changed);
}

BookEdit BookSession::followPicks()
{
    // Uses the cards setMarked last received; the album is not read here.
    const PicksDifference difference = picks();
    Book changed = m_book;
    const BookEdit edit = confettia::followPicks(changed, difference.toRemove, difference.toAdd);
    if (edit.ok())
        push(QStringLiteral("Segui le foto selezionate"), changed, std::nullopt);
    return edit;
}

std::optional<TooManyPhotos> BookSession::layOutAgain()
{
    const BookLayout layout = confettia::layOutAgain(m_book);
    if (!layout.ok())
        return layout.tooMany;
    push(QStringLiteral("Impagina di nuovo"), layout.book, std::nullopt);
    return std::nullopt;
}

void BookSession::photosReadAgain(const Book &book)
{
    push(QStringLiteral("Foto cambiate"), book, m_chosen);
}

std::optional<TooManyPhotos> BookSession::changeFormat(const BookFormat &format)
{
    const BookLayout layout = reformatted(m_book, format);
    if (!layout.ok())
        return layout.tooMany;
    push(QStringLiteral("Formato"), layout.book, m_chosen);
    return std::nullopt;
}

void BookSession::retitle(const QString &title, const QString &subtitle)
{
    // Compared with the text shown, not the stored field, so confirming a default line does not
    // fix it as written.
    Book changed = m_book;
    if (title != m_book.titleText())
        changed.title = title;
    if (subtitle != m_book.subtitleText())
        changed.subtitle = subtitle;
    if (changed == m_book)
        return;
    push(QStringLiteral("Titolo"), changed, m_chosen);
}

Result<BookSession::AlbumCheck> BookSession::checkAgainstAlbum(const QString &albumPath, const QString &albumName)
{
    using Checked = Result<AlbumCheck>;
    const Result<bool> fits = bookFitsAlbum(m_book, albumPath);
    if (!fits)
        return Checked::failure(fits.error());
    AlbumCheck check;
    // The default check: nothing followed, nothing dropped, no save and no signal.
    if (*fits)
        return check;
    const Result<ReopenedBook> followed = bookFollowingAlbum(m_book, albumPath, albumName);
    if (!followed)
        return Checked::failure(followed.error());
    check.followed = true;
    check.dropped = followed->dropped;
    // Saves and emits changed() before the caller receives the check.
    replace(*followed->book);
    return check;
}

} // namespace confettia
