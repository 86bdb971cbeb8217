#pragma once
#include <QString>

namespace confettia {

// The folder that holds the program: albums, photo store, attachment store, password store,
// manual and export file all live here, so that copying the folder moves the whole installation.
class ProgramFolder
{
public:
    // The folder with a trailing separator; the executable's folder unless a test pointed it elsewhere.
    static QString path();
    // A file or folder directly inside the program folder.
    static QString filePath(const QString &name);
    // Tests point the program at a temporary folder; an empty text goes back to the executable's folder.
    static void setPath(const QString &folder);
};

} // namespace confettia
