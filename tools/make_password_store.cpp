// Writes the password store of a fresh installation, unless one is already there: rebuilding the
// program must never reset a password the user has changed.
#include "core/access/PasswordStore.h"
#include "core/help/HelpTexts.h"
#include "core/system/FileSync.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: confettia_make_store <path of unins000.dll>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFile::exists(path))
        return 0;
    const confettia::Status written = confettia::writeFileReplacing(
        path, confettia::PasswordStore::initialStore(confettia::HelpTexts::initialPassword()));
    if (!written) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[1], qPrintable(written.error()));
        return 1;
    }
    return 0;
}
