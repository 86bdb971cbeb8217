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

    // Called when the album was found rewritten elsewhere and the book now follows its cards: the
    // window's pictures, made for the old places, are to be made again.
    std::function<void()> albumFollowed;

    void exportForLab();
    void writePreviewPdf();

private:
    // Before the spreads leave the program: the book's cards still where it has them. When another
    // copy of the program rewrote the album since, the book is read again and shown as it now is,
    // and nothing is written; false then, or when the album cannot be read.
    bool bookStillFitsAlbum();
    // Runs an output with a progress dialog and its "Annulla"; returns how it ended.
    BookOutputResult runOutput(std::unique_ptr<BookOutputJob> job, const QString &title, int total);
    QList<SpreadPlan> plans() const;

    QWidget *m_window;
    BookSession &m_session;
    QString m_albumFile;
    QString m_albumName;
};

} // namespace confettia
