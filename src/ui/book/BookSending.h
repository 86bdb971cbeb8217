#pragma once
// What leaves the program from the album book's window: the spreads for the lab
// ("Esporta per il laboratorio") and the PDF for the couple ("Anteprima PDF"), each with its file
// dialog, its questions, its progress with "Annulla" and its closing box.
#include "core/book/BookOutput.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace confettia {

class BookSession;

class BookSending
{
public:
    BookSending(QWidget *window, BookSession &session, QString albumFile, QString albumName);

    // Called when the photos the window's pictures were made of are no longer the book's: the album
    // was found rewritten elsewhere and the book now follows its cards, or stored photos changed.
    std::function<void()> picturesOutdated;

    // The picks of the album that the book does not follow, by code, for the check before the
    // spreads leave: marked cards not in the book, and photos of the book no longer marked.
    void setPicksNotFollowed(QStringList notInBook, QStringList noLongerMarked);

    void exportForLab();
    void writePreviewPdf();

private:
    // Before the spreads leave the program: the book's cards still where it has them. When another
    // copy of the program rewrote the album since, the book is read again and shown as it now is,
    // and nothing is written; false then, or when the album cannot be read.
    bool bookStillFitsAlbum();
    // Everything before the spreads leave: the book still fits the album, its photos' sizes are read
    // again (a photo changed on the disk gets a page laid out for it), and when the check of the
    // book finds anything the photographer is shown it and asked "Esportare comunque?". False when
    // nothing is to be written.
    bool bookReadyToLeave();
    // Runs an output with a progress dialog and its "Annulla"; returns how it ended.
    BookOutputResult runOutput(std::unique_ptr<BookOutputJob> job, const QString &title, int total);
    QList<SpreadPlan> plans() const;

    QWidget *m_window;
    BookSession &m_session;
    QString m_albumFile;
    QString m_albumName;
    QStringList m_notInBook;
    QStringList m_noLongerMarked;
};

} // namespace confettia
