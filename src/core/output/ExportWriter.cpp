/*
 * Turns the export grid into one HTML table, gathered in a buffer that goes to the device whenever
 * it fills up. The writer emits the header, then walks the rows and picks a path for each cell:
 * typed text is converted to Windows-1252 and escaped character by character, while stored bytes
 * have that encoding already and are only escaped. Both paths share the buffer, its fill count and
 * a failure flag, which ends the row loop early and becomes the returned status.
 */
#include "core/output/ExportWriter.h"

#include "core/output/ExportModel.h"
#include "core/store/Scheda.h"
#include "core/store/Win1252.h"
#include "core/system/FileSync.h"
#include "core/system/ProgramFolder.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace confettia {

namespace {

constexpr qsizetype BufferBytes = 1 << 20;
constexpr int ProgressEveryRows = 1024;

// The twelve titles stand in the order of grid columns 1 to 12, the order in which write() puts
// the cells, so a column moved in one place must be moved in the other.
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
    case '\r': return "&#13;";
    case '\n': return "&#10;";
    default: return {};
    }
}
// The longest of those.
constexpr qsizetype MostBytesPerByte = 6;

// The Windows-1252 bytes that are not written as themselves.
constexpr std::array<bool, 256> SpecialBytes = [] {
    std::array<bool, 256> special{};
    // The list must match the cases of entityOf(): a character missing here would be copied raw,
    // and an extra one would vanish, since entityOf() returns an empty view for it.
    for (unsigned char b : {'&', '<', '>', '"', '\r', '\n'})
        special[b] = true;
    return special;
}();

// Whether any of the eight bytes of `word` may be special: a quick test that lets most of a text be
// copied eight bytes at a time. It also answers yes for a few other control bytes (8, 9, 11, 12,
// 14, 15), which the byte-by-byte test then writes as themselves.
bool maySpecial(std::uint64_t word)
{
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    constexpr std::uint64_t Highs = 0x8080808080808080u;
    // The XOR turns a byte equal to `b` into zero and the subtraction then raises the top bit of a
    // zero byte, so the result is nonzero exactly when the word holds `b`.
    const auto hasByte = [](std::uint64_t w, std::uint8_t b) {
        const std::uint64_t v = w ^ (Ones * b);
        return (v - Ones) & ~v & Highs;
    };
    // Setting bits folds neighbouring codes together, so three tests cover six characters: 0x3C
    // (<) becomes 0x3E, which > already is; 0x22 (") becomes 0x26, which is &; 0x0A and 0x0D both
    // become 0x0F.
    return hasByte(word | (Ones * 0x02), 0x3E)     // < >
           | hasByte(word | (Ones * 0x04), 0x26)   // & "
           | hasByte(word | (Ones * 0x07), 0x0F);  // CR LF
}

char *copy(char *out, QByteArrayView bytes)
{
    std::memcpy(out, bytes.data(), size_t(bytes.size()));
    return out + bytes.size();
}

} // namespace

ExportWriter::ExportWriter(QIODevice &device) : m_device(device), m_buffer(size_t(BufferBytes)) {}

void ExportWriter::flush()
{
    // A short write counts as a failure. After one, nothing more goes to the device, but the fill
    // count still returns to zero so that later calls find room.
    if (!m_failed && m_used > 0 && m_device.write(m_buffer.data(), m_used) != m_used)
        m_failed = true;
    m_used = 0;
}

// The returned pointer holds only until the next call, which may flush or reallocate the buffer.
// The caller advances m_used itself once it has written.
char *ExportWriter::room(qsizetype bytes)
{
    if (m_used + bytes > qsizetype(m_buffer.size())) {
        flush();
        if (bytes > qsizetype(m_buffer.size()))
            m_buffer.resize(size_t(bytes));
    }
    return m_buffer.data() + m_used;
}

void ExportWriter::put(QByteArrayView bytes)
{
    m_used = copy(room(bytes.size()), bytes) - m_buffer.data();
}

void ExportWriter::putStoredCell(QByteArrayView stored)
{
    // Room is taken for the worst case, a text made only of quotes, so the loop below needs no
    // checks: 255 stored bytes ask for 30 + 1530 + 5 = 1565. Only the bytes really written are
    // counted at the end.
    char *const start = room(CellOpen.size() + stored.size() * MostBytesPerByte + CellClose.size());
    char *out = copy(start, CellOpen);
    const char *in = stored.data();
    const char *const end = in + stored.size();
    while (in < end) {
        if (end - in >= 8) {
            std::uint64_t word;
            std::memcpy(&word, in, 8);
            if (!maySpecial(word)) {
                std::memcpy(out, &word, 8);
                in += 8;
                out += 8;
                continue;
            }
        }
        // Takes the eight bytes that did not pass the quick test, or the fewer left at the end of
        // the text; the outer loop then tries whole words again.
        for (const char *stop = in + std::min<qsizetype>(8, end - in); in < stop; ++in) {
            if (!SpecialBytes[static_cast<unsigned char>(*in)])
                *out++ = *in;
            else
                out = copy(out, entityOf(static_cast<unsigned char>(*in)));
        }
    }
    out = copy(out, CellClose);
    m_used += out - start;
}

void ExportWriter::putTypedCell(QStringView typed)
{
    // Accents typed as separate marks are composed with their letter first, as the album stores them.
    const QString text = trimmed(typed).normalized(QString::NormalizationForm_C);
    QByteArray bytes;
    bytes.reserve(text.size());
    // Going by whole code points gives a character beyond 16 bits one reference instead of two
    // surrogate halves: U+1F600 becomes &#128512;.
    for (const char32_t c : text.toUcs4()) {
        const QByteArrayView entity = entityOf(c);
        const int byte = Win1252::byteFor(c);
        if (!entity.isEmpty())
            bytes += entity;
        else if (byte >= 0)
            bytes += char(byte);
        else
            bytes += "&#" + QByteArray::number(quint32(c)) + ';';
    }
    put(CellOpen);
    put(bytes);
    put(CellClose);
}

Status ExportWriter::write(const ExportModel &grid, const ExportProgress &progress)
{
    m_failed = false;
    m_used = 0;
    put(Header);
    const int rows = grid.rowCount();
    const bool typed = grid.hasTypedText();
    for (int row = 0; row < rows && !m_failed; ++row) {
        put(RowOpen);
        const auto stored = grid.storedRow(row);
        for (int column = 1; column < ExportModel::ColumnCount; ++column) {
            // A null pointer selects the stored text, whose array starts at column 1, hence the
            // index less one. Without any typed text the lookup is skipped for the whole grid.
            if (const QString *text = typed ? grid.typedText(row, column) : nullptr)
                putTypedCell(QStringView(*text));
            else
                putStoredCell(stored[column - 1]);
        }
        put(RowClose);
        if (progress && (row + 1) % ProgressEveryRows == 0)
            progress(row + 1, rows);
    }
    put(Closing);
    // The last part of the table is still in memory here, so the failure flag is final only after
    // this call.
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
    return writeFileReplacing(path, [&](QIODevice &file) { return ExportWriter(file).write(grid, progress); });
}

} // namespace confettia
