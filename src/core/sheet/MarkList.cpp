#include "core/sheet/MarkList.h"

#include "core/store/AlbumFile.h"
#include "core/store/FieldBytes.h"
#include "core/store/Win1252.h"
#include "core/system/CaseFolding.h"

#include <QFile>
#include <QSet>
#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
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

std::string matchKey(QStringView name, NameForm form)
{
    if (form == NameForm::FileName) {
        const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
        name = name.mid(slash + 1);
    }
    const QByteArray bytes = Win1252::encode(name);
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    const int length = stemLength(data, int(bytes.size()));
    if (length == 0 || length > LongestField)
        return {}; // no stored field can hold it
    std::string key(size_t(length), '\0');
    for (int i = 0; i < length; ++i)
        key[size_t(i)] = char(foldedLower(data[i]));
    return key;
}

QString withoutPhotoExtension(const QString &name)
{
    const QByteArray bytes = Win1252::encode(name);
    const int length = stemLength(reinterpret_cast<const std::uint8_t *>(bytes.constData()), int(bytes.size()));
    // The extension is plain ASCII, so it is as many characters as bytes.
    return name.left(name.size() - (bytes.size() - length));
}

NameMatcher::NameMatcher(const QStringList &names, NameForm form) : m_lengths(LongestField + 1, false)
{
    QSet<QString> seen;
    std::unordered_map<std::string, int> keyIndex;
    for (const QString &name : names) {
        if (seen.contains(name))
            continue;
        seen.insert(name);
        m_names << name;
        std::string key = matchKey(name, form);
        if (key.empty()) {
            m_keyOf.push_back(-1);
            continue;
        }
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

namespace {

SheetCard sheetCardOf(int position, const TScheda &card)
{
    return {position, FieldToText(card, CardField::Abiti), FieldToText(card, CardField::Titolo), isMarked(card)};
}

} // namespace

MarkPlan planMarksFromList(const QString &albumPath, const QStringList &names, OtherCards others, NameForm form)
{
    MarkPlan plan;
    plan.others = others;
    NameMatcher matcher(names, form);
    auto opened = AlbumFile::OpenExisting(albumPath);
    if (!opened) {
        plan.readFailure = opened.error();
        plan.notFound = matcher.notFound();
        return plan;
    }
    const Status read = opened.value()->forEachCard([&](int position, const TScheda &card) {
        if (matcher.visit(card)) {
            if (isMarked(card)) {
                ++plan.alreadyMarked;
            } else {
                plan.changes.push_back({sheetCardOf(position, card), true});
                ++plan.toMark;
            }
        } else if (others == OtherCards::Unmark && !isUnmarked(card)) {
            // A mark holding anything but "Sì" is set to "No" too, but no mark is removed from it.
            plan.changes.push_back({sheetCardOf(position, card), false});
            if (isMarked(card))
                ++plan.toUnmark;
        }
        return true;
    });
    plan.notFound = matcher.notFound();
    if (!read) {
        plan.readFailure = read.error();
        plan.changes.clear();
        plan.toMark = plan.alreadyMarked = plan.toUnmark = 0;
    }
    return plan;
}

MarkOutcome applyMarkPlan(const QString &albumPath, const MarkPlan &plan)
{
    MarkOutcome outcome;
    outcome.others = plan.others;
    outcome.alreadyMarked = plan.alreadyMarked;
    outcome.notFound = plan.notFound;
    outcome.readFailure = plan.readFailure;
    if (!plan.readFailure.isEmpty() || plan.changes.empty())
        return outcome;
    auto opened = AlbumFile::OpenExisting(albumPath, AlbumFile::Access::Write);
    if (!opened) {
        outcome.readFailure = opened.error();
        return outcome;
    }
    AlbumFile &album = *opened.value();

    // Every planned card is read back before a mark is written: in an album rewritten elsewhere
    // since the plan, a mark would land on whichever card now holds the place.
    struct Write
    {
        const MarkChange *change;
        bool removesMark; // the card reads "Sì" and is to read "No"
    };
    std::vector<Write> toWrite;
    toWrite.reserve(plan.changes.size());
    int markedMeanwhile = 0;
    const auto stillPlanned = [&](const MarkChange &change, const TScheda &card) {
        if (!change.card.standsFor(card))
            return false;
        // Another copy of the program may have set this very mark meanwhile: it is not written again.
        if (change.selected ? isMarked(card) : isUnmarked(card))
            markedMeanwhile += change.selected ? 1 : 0;
        else
            toWrite.push_back({&change, !change.selected && isMarked(card)});
        return true;
    };
    // The changes are in the album's order, so the last one is the furthest.
    if (plan.changes.back().card.position > album.CardCount()) {
        outcome.albumChanged = true;
        return outcome;
    }
    bool unchanged = true;
    // Many changes (a whole album unmarked) are read back in one pass of large blocks; a few, one
    // card each.
    if (plan.changes.size() * 8 > size_t(album.CardCount())) {
        size_t next = 0;
        const Status read = album.forEachCard([&](int position, const TScheda &card) {
            if (position != plan.changes[next].card.position)
                return true;
            unchanged = stillPlanned(plan.changes[next], card);
            return unchanged && ++next < plan.changes.size();
        });
        if (!read) {
            outcome.readFailure = read.error();
            return outcome;
        }
    } else {
        for (const MarkChange &change : plan.changes) {
            const Result<TScheda> card = album.ReadCard(change.card.position);
            if (!card) {
                outcome.readFailure = card.error();
                return outcome;
            }
            if (!(unchanged = stillPlanned(change, *card)))
                break;
        }
    }
    if (!unchanged) {
        outcome.albumChanged = true;
        return outcome;
    }
    outcome.alreadyMarked += markedMeanwhile;

    for (const Write &write : toWrite) {
        const MarkChange &change = *write.change;
        if (const Status written = album.WriteMark(change.card.position, change.selected, AlbumFile::Sync::Later);
            !written) {
            outcome.writeFailure = written.error();
            break;
        }
        if (change.selected)
            ++outcome.newlyMarked;
        else if (write.removesMark)
            ++outcome.unmarked;
    }
    // What was written goes on the disk even when a later mark failed (a mark the disk took only
    // part of included); the first failure is said.
    if (!toWrite.empty()) {
        if (const Status synced = album.PutOnDisk(); !synced && outcome.writeFailure.isEmpty())
            outcome.writeFailure = synced.error();
    }
    return outcome;
}

MarkOutcome markFromList(const QString &albumPath, const QStringList &names, OtherCards others)
{
    return applyMarkPlan(albumPath, planMarksFromList(albumPath, names, others));
}

} // namespace confettia
