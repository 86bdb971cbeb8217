#include "core/output/ExportWriter.h"

#include "core/output/ExportModel.h"
#include "core/store/Scheda.h"
#include "core/store/Win1252.h"
#include "core/system/ProgramFolder.h"

#include <QIODevice>
#include <QSaveFile>

#include <array>

namespace confettia {

namespace {

constexpr qsizetype BufferBytes = 1 << 20;
constexpr int ProgressEveryRows = 1024;

constexpr QByteArrayView Header =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\">"
    "<head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<!--[if gte mso 9]><xml>"
    "<x:ExcelWorkbook>"
    "<x:ExcelWorksheets>"
    "<x:ExcelWorksheet>"
    "<x:Name>Confettia</x:Name>"
    "<x:WorksheetOptions>"
    "<x:Selected/>"
    "<x:Panes>"
    "<x:Pane>"
    "<x:Number>1</x:Number>"
    "<x:ActiveRow>3</x:ActiveRow>"
    "</x:Pane>"
    "</x:Panes>"
    "<x:ProtectContents>False</x:ProtectContents>"
    "<x:ProtectObjects>False</x:ProtectObjects>"
    "<x:ProtectScenarios>False</x:ProtectScenarios>"
    "</x:WorksheetOptions>"
    "</x:ExcelWorksheet>"
    "</x:ExcelWorksheets>"
    "</x:ExcelWorkbook>"
    "</xml><![endif]-->"
    "</head>"
    "<body>"
    "<table x:str>"
    "<tr>"
    "<td style=\"text-align: left; font-weight: bold;\" width=350>Titolo foto</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=400>Descrizione</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=180>Data scatto</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Fotocamera</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Location</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Fotografo</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=400>Soggetti rappresentati</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=400>Fotoritocco</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Codice identificativo</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=400>Pubblicazioni</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=350>Giudizio</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=400>Note</td>"
    "</tr>";
constexpr QByteArrayView RowOpen = "<tr>";
constexpr QByteArrayView CellOpen = "<td style=\"text-align: left;\">";
constexpr QByteArrayView CellClose = "</td>";
constexpr QByteArrayView RowClose = "</tr>";
constexpr QByteArrayView Closing = "</table></body></html>";

// What a character is written as when it is not written as itself.
QByteArrayView entityOf(char32_t c)
{
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    default: return {};
    }
}

bool isLineBreak(char32_t c)
{
    return c == '\r' || c == '\n';
}

// The Windows-1252 bytes that cannot be written as themselves.
constexpr std::array<bool, 256> SpecialBytes = [] {
    std::array<bool, 256> special{};
    for (unsigned char b : {'&', '<', '>', '"', '\r', '\n'})
        special[b] = true;
    return special;
}();

void appendReference(QByteArray &out, char32_t c)
{
    out += "&#";
    out += QByteArray::number(quint32(c));
    out += ';';
}

} // namespace

ExportWriter::ExportWriter(QIODevice &device) : m_device(device)
{
    m_buffer.reserve(BufferBytes + 4096);
}

void ExportWriter::flush()
{
    if (!m_failed && !m_buffer.isEmpty() && m_device.write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.resize(0);
}

void ExportWriter::put(QByteArrayView fragment)
{
    m_buffer.append(fragment);
    if (m_buffer.size() >= BufferBytes)
        flush();
}

void ExportWriter::putCell(QByteArrayView stored)
{
    qsizetype run = 0;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(stored[i]);
        if (!SpecialBytes[b])
            continue;
        m_buffer.append(stored.data() + run, i - run);
        if (isLineBreak(b))
            appendReference(m_buffer, b);
        else
            m_buffer.append(entityOf(b));
        run = i + 1;
    }
    m_buffer.append(stored.data() + run, stored.size() - run);
}

void ExportWriter::putCell(QStringView typed)
{
    // Accents typed as separate marks are composed with their letter first, as the album stores them.
    const QString text = trimmed(typed).normalized(QString::NormalizationForm_C);
    for (const char32_t c : text.toUcs4()) {
        if (const QByteArrayView entity = entityOf(c); !entity.isEmpty()) {
            m_buffer.append(entity);
            continue;
        }
        const int byte = Win1252::byteFor(c);
        if (byte < 0 || isLineBreak(c))
            appendReference(m_buffer, c);
        else
            m_buffer.append(char(byte));
    }
}

Status ExportWriter::write(const ExportModel &grid, const ExportProgress &progress)
{
    m_failed = false;
    m_buffer.resize(0);
    put(Header);
    const int rows = grid.rowCount();
    const bool typed = grid.hasTypedText();
    for (int row = 0; row < rows && !m_failed; ++row) {
        put(RowOpen);
        for (int column = 1; column < ExportModel::ColumnCount; ++column) {
            m_buffer.append(CellOpen);
            if (const QString *text = typed ? grid.typedText(row, column) : nullptr)
                putCell(QStringView(*text));
            else
                putCell(grid.storedBytes(row, column));
            m_buffer.append(CellClose);
        }
        put(RowClose);
        if (progress && (row + 1) % ProgressEveryRows == 0)
            progress(row + 1, rows);
    }
    put(Closing);
    flush();
    if (m_failed)
        return Status::failure(m_device.errorString());
    if (progress)
        progress(rows, rows);
    return {};
}

QString exportFilePath()
{
    return ProgramFolder::filePath(QStringLiteral("Confettia.xls"));
}

Status writeExportFile(const ExportModel &grid, const QString &path, const ExportProgress &progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(file.errorString());
    ExportWriter writer(file);
    if (const Status written = writer.write(grid, progress); !written) {
        file.cancelWriting();
        return written;
    }
    if (!file.commit())
        return Status::failure(file.errorString());
    return {};
}

} // namespace confettia
