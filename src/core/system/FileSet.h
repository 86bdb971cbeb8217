#pragma once
// A set of files that leaves the program together (the lab's spreads of a book, a gallery's page
// and pictures): written whole into one folder or not at all. Every file is first written under a
// temporary name beside where it goes; only when all of them are on the disk do they take their
// names, and the older set's files that the new one does not replace go last. Until then the
// folder holds what it held, and a cancel or a failure at any step leaves it so.
#include "core/system/Result.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

namespace confettia {

class FileSetWriter
{
public:
    explicit FileSetWriter(QString folder);
    // Takes away whatever was written and not put in place.
    ~FileSetWriter();
    FileSetWriter(const FileSetWriter &) = delete;
    FileSetWriter &operator=(const FileSetWriter &) = delete;

    const QString &folder() const { return m_folder; }

    // Writes the member `name` (relative to the folder, '/' between folders: "foto/a.jpg") as
    // writeFileReplacing writes a file, under a temporary name in the folder it goes to, made when
    // missing. The folder's file of that name is not touched yet. Safe from several threads at
    // once for different names. A failure comes back with the system's text (or the one `fill`
    // returned) and leaves no temporary file of that member.
    Status write(const QString &name, const std::function<Status(QIODevice &file)> &fill);
    Status write(const QString &name, const QByteArray &content);

    // The members written so far, in no particular order.
    QStringList members() const;

    // Whether members of these names could be put in place: fails, with what commit would say,
    // when a folder stands where one of them goes. For checking before the work of writing them.
    Status placesFree(const QStringList &names) const;

    // Puts every member in place of the folder's file of its name and takes away `leftovers`
    // (names relative to the folder of the older set's files; those that are members, or that are
    // not there, are passed over). All or nothing: when a step fails, what was moved goes back,
    // the temporary files go, and the folder holds what it held; the system's text comes back. A
    // folder where a member's file should be is a failure, before anything is moved; a folder
    // among the leftovers is left where it is.
    Status commit(const QStringList &leftovers = {});

    // Takes away every temporary file written, and the folders made for them that stay empty.
    void abandon();

private:
    QString pathOf(const QString &name) const;
    QString sideName(const QString &name, const QString &kind) const;
    void abandonLocked();

    QString m_folder;
    QString m_token;            // sets this writer's temporary names apart from any other's
    mutable QMutex m_mutex;
    QHash<QString, QString> m_temporary; // member name -> its temporary file
    QStringList m_madeFolders;           // folders made for members, outermost first
    bool m_committed = false;
};

// For tests: while one lives, the `nth` rename (from 1) that a FileSetWriter's commit makes fails
// as if the system refused it, so that a commit broken half-way can be staged. One at a time.
class FileSetRenameFailure
{
public:
    explicit FileSetRenameFailure(int nth);
    ~FileSetRenameFailure();
    FileSetRenameFailure(const FileSetRenameFailure &) = delete;
    FileSetRenameFailure &operator=(const FileSetRenameFailure &) = delete;
};

} // namespace confettia
