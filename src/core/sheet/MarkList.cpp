#include "core/sheet/MarkList.h"

#include "core/store/AlbumFile.h"
#include "core/store/FieldBytes.h"
#include "core/store/Win1252.h"
#include "core/system/CaseFolding.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace confettia {

namespace {

// The longest stored field of those matched (Abiti; Titolo holds 120).
constexpr int LongestField = 250;

bool isSeparator(QChar c)
{
    switch (c.unicode()) {
    case u',':
    case u';':
    // Zero-width characters, invisible in the box: space, non-joiner, joiner, word joiner, the
    // byte order mark as zero-width no-break space, and the Mongolian vowel separator (a space in
    // older Unicode).
    case 0x200B:
    case 0x200C:
    case 0x200D:
    case 0x2060:
    case 0xFEFF:
    case 0x180E:
        return true;
    default:
        // Controls, and every space, line and paragraph separator of Unicode (no-break and narrow
        // no-break spaces among them).
        return c.unicode() <= 32 || c.unicode() == 0x7F || c.isSpace();
    }
}

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029) || c == QChar(0x85);
}

// Photo extensions, folded, without the dot: the common picture formats and the cameras' raw files.
constexpr std::array<std::string_view, 14> PhotoExtensions = {
    "jpg", "jpeg", "bmp", "tif", "png", "heic", "cr2", "cr3", "nef", "arw", "raf", "orf", "rw2", "dng",
};
constexpr int LongestExtension = 4;

// How many of the `size` bytes are left once a photo extension at their end is left out.
int stemLength(const std::uint8_t *data, int size)
{
    for (int dot = size - 1; dot >= 0 && dot >= size - 1 - LongestExtension; --dot) {
        if (data[dot] != '.')
            continue;
        char folded[LongestExtension];
        const int length = size - dot - 1;
        for (int i = 0; i < length; ++i)
            folded[i] = char(foldedLower(data[dot + 1 + i]));
        const std::string_view extension(folded, size_t(length));
        if (std::find(PhotoExtensions.begin(), PhotoExtensions.end(), extension) != PhotoExtensions.end())
            return dot;
        return size;
    }
    return size;
}

bool isMarked(const TScheda &card)
{
    const FieldBytes mark = fieldBytes(card, CardField::Segnala);
    return mark.size == 2 && mark.data[0] == 0x53 && mark.data[1] == 0xEC; // "Sì"
}

bool isUnmarked(const TScheda &card)
{
    const FieldBytes mark = fieldBytes(card, CardField::Segnala);
    return mark.size == 2 && mark.data[0] == 0x4E && mark.data[1] == 0x6F; // "No"
}

// UTF-16 told by its zero bytes, for a file without a byte order mark: text in UTF-8 or in a code
// page has none, while in UTF-16 every character below 256 has one, at the odd offset of its pair
// in little-endian order and at the even one in big-endian. A stray zero or two in a text file is
// not enough: a quarter of the pairs at least must have one, on the same side.
std::optional<QStringConverter::Encoding> utf16WithoutMark(const QByteArray &bytes)
{
    qsizetype zerosAtEven = 0;
    qsizetype zerosAtOdd = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 0)
            ++(i % 2 == 0 ? zerosAtEven : zerosAtOdd);
    }
    const qsizetype pairs = bytes.size() / 2;
    const qsizetype zeros = std::max(zerosAtEven, zerosAtOdd);
    if (zeros == 0 || zeros * 4 < pairs)
        return std::nullopt;
    return zerosAtOdd >= zerosAtEven ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
}

} // namespace

QStringList splitNameList(QStringView text)
{
    QStringList names;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        if (isSeparator(text.at(i))) {
            ++i;
            continue;
        }
        QString name;
        if (text.at(i) == u'"') {
            // A quoted field: up to its closing quote, a doubled quote standing for one. Without a
            // closing quote on its line, the opening one is left out and the name ends as any other.
            qsizetype at = i + 1;
            QString quoted;
            bool closed = false;
            for (; at < size && !isLineEnd(text.at(at)); ++at) {
                if (text.at(at) != u'"') {
                    quoted += text.at(at);
                } else if (at + 1 < size && text.at(at + 1) == u'"') {
                    quoted += u'"';
                    ++at;
                } else {
                    closed = true;
                    ++at;
                    break;
                }
            }
            if (closed) {
                name = quoted;
                i = at;
            } else {
                ++i;
            }
        }
        // The rest up to a separator (all of it when there was no quote).
        const qsizetype begin = i;
        while (i < size && !isSeparator(text.at(i)))
            ++i;
        name += text.mid(begin, i - begin);
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

Result<QString> readNameListFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QString>::failure(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Result<QString>::failure(file.errorString());
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);
        return QString(decoder.decode(bytes));
    }
    if (const auto wide = utf16WithoutMark(bytes)) {
        QStringDecoder decoder(*wide, QStringConverter::Flag::Stateless);
        return QString(decoder.decode(bytes));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return Win1252::decode(bytes.constData(), bytes.size());
}

NameMatcher::NameMatcher(const QStringList &names) : m_lengths(LongestField + 1, false)
{
    QSet<QString> seen;
    std::unordered_map<std::string, int> keyIndex;
    for (const QString &name : names) {
        if (seen.contains(name))
            continue;
        seen.insert(name);
        m_names << name;

        // The stored texts are Windows-1252, encoded as the editor encodes what is typed.
        const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
        QByteArray bytes = Win1252::encode(QStringView(name).mid(slash + 1));
        const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
        const int length = stemLength(data, int(bytes.size()));
        if (length == 0 || length > LongestField) {
            m_keyOf.push_back(-1); // no stored field can hold it
            continue;
        }
        std::string key(size_t(length), '\0');
        for (int i = 0; i < length; ++i)
            key[size_t(i)] = char(foldedLower(data[i]));
        const auto [at, added] = keyIndex.try_emplace(std::move(key), int(m_keys.size()));
        if (added)
            m_keys.push_back(at->first);
        m_keyOf.push_back(at->second);
    }
    m_keyFound.assign(m_keys.size(), false);
    m_index.reserve(m_keys.size());
    for (size_t i = 0; i < m_keys.size(); ++i) {
        m_index.emplace(std::string_view(m_keys[i]), int(i));
        m_lengths[m_keys[i].size()] = true;
    }
}

bool NameMatcher::matchField(const TScheda &card, CardField field)
{
    const FieldBytes text = fieldBytes(card, field);
    const int length = stemLength(text.data, text.size);
    if (!m_lengths[size_t(length)] || length == 0)
        return false;
    char folded[LongestField];
    for (int i = 0; i < length; ++i)
        folded[i] = char(foldedLower(text.data[i]));
    const auto it = m_index.find(std::string_view(folded, size_t(length)));
    if (it == m_index.end())
        return false;
    m_keyFound[size_t(it->second)] = true;
    return true;
}

bool NameMatcher::visit(const TScheda &card)
{
    // Both fields are looked at: each may be the one a name of the list gives.
    const bool byCode = matchField(card, CardField::Abiti);
    const bool byTitle = matchField(card, CardField::Titolo);
    return byCode || byTitle;
}

QStringList NameMatcher::notFound() const
{
    QStringList missing;
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        const int key = m_keyOf[size_t(i)];
        if (key < 0 || !m_keyFound[size_t(key)])
            missing << m_names.at(i);
    }
    return missing;
}

MarkOutcome markFromList(const QString &albumPath, const QStringList &names, OtherCards others)
{
    MarkOutcome outcome;
    NameMatcher matcher(names);
    // Opening would make a missing album anew, empty; asking to read it gives the system's reason.
    if (!QFileInfo::exists(albumPath)) {
        QFile missing(albumPath);
        (void)missing.open(QIODevice::ReadOnly);
        outcome.readFailure = missing.errorString();
        outcome.notFound = matcher.notFound();
        return outcome;
    }
    auto opened = AlbumFile::OpenAlbumFile(albumPath);
    if (!opened) {
        outcome.readFailure = opened.error();
        outcome.notFound = matcher.notFound();
        return outcome;
    }
    AlbumFile &album = *opened.value();

    // The changes are gathered first and written after the pass, in the album's order.
    std::vector<std::pair<int, bool>> changes;
    const Status read = album.forEachCard([&](int position, const TScheda &card) {
        if (matcher.visit(card)) {
            if (isMarked(card))
                ++outcome.alreadyMarked;
            else
                changes.emplace_back(position, true);
        } else if (others == OtherCards::Unmark && !isUnmarked(card)) {
            changes.emplace_back(position, false);
        }
        return true;
    });
    outcome.notFound = matcher.notFound();
    if (!read) {
        outcome.readFailure = read.error();
        outcome.alreadyMarked = 0;
        return outcome;
    }

    for (const auto &[position, selected] : changes) {
        if (const Status written = album.WriteMark(position, selected, AlbumFile::Sync::Later); !written) {
            outcome.writeFailure = written.error();
            return outcome;
        }
        ++(selected ? outcome.newlyMarked : outcome.unmarked);
    }
    if (!changes.empty()) {
        if (const Status synced = album.PutOnDisk(); !synced)
            outcome.writeFailure = synced.error();
    }
    return outcome;
}

} // namespace confettia
