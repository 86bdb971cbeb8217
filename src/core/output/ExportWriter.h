#pragma once
#include "core/system/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

class QIODevice;

namespace confettia {

class ExportModel;

// Called now and then while rows are written: rows written so far, rows in all.
using ExportProgress = std::function<void(int rowsWritten, int rowCount)>;

// Writes the export grid as a spreadsheet file: an HTML table with Excel's worksheet markup that
// spreadsheet programs open as a workbook of one sheet named "Confettia". The file is Windows-1252
// with no byte-order mark and no line break anywhere: the header row, one row per grid row (the
// card position is not written) and the closing tags, streamed in one pass.
//
// A cell's text is trimmed and written with &, <, > and " as entities and line breaks and
// characters that Windows-1252 lacks as decimal references (&#321;), so that a title such as
// "Sposi <3" reaches the spreadsheet whole and no typed text is read as markup.
class ExportWriter
{
public:
    explicit ExportWriter(QIODevice &device);

    Status write(const ExportModel &grid, const ExportProgress &progress = {});

private:
    // Copies bytes to the end of the buffer, handing the buffer to the device first when they do not fit.
    void put(QByteArrayView bytes);
    // Room for `bytes` more bytes at the end of the buffer.
    char *room(qsizetype bytes);
    void putStoredCell(QByteArrayView stored);
    void putTypedCell(QStringView typed);
    void flush();

    QIODevice &m_device;
    std::vector<char> m_buffer;
    qsizetype m_used = 0;
    bool m_failed = false;
};

// "Confettia.xls" in the program folder.
QString exportFilePath();

// Writes the grid to `path` through a temporary file beside it, renamed over `path` only once
// every byte is written: a failure leaves the previous export whole.
Status writeExportFile(const ExportModel &grid, const QString &path, const ExportProgress &progress = {});

} // namespace confettia
