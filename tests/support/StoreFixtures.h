#pragma once
// Password stores for the access tests: written byte by byte, as an installation or a person would.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace confettia::test {

inline const QString StoreName = QStringLiteral("unins000.dll");

// 300 characters: "Confettia 001; Confettia 002; " and so on up to "Confettia 020; ".
inline QString longPassword()
{
    QString text;
    for (int i = 1; i <= 20; ++i)
        text += QStringLiteral("Confettia %1; ").arg(i, 3, 10, QLatin1Char('0'));
    return text;
}

struct KnownScramble
{
    QString plain;
    QByteArray scrambled;
};

// Passwords and the text a store holds for them, worked out apart from the program (the first
// pairs by hand, the rest with a separate script) from the scrambler's rule: start key 3A7E,
// c = low byte of the character XOR high byte of the key, then key = (key + c) * 6C07 + 2D4B
// modulo 65536. Accented letters are their Windows-1252 (and Latin-1) codes: à E0, è E8, È C8.
inline const QList<KnownScramble> &knownScrambles()
{
    static const QList<KnownScramble> table{
        {QStringLiteral("A"), "7B"},
        {QStringLiteral("CONFETTIA"), "79B1AEC34A5455238E"},
        {QStringLiteral("confettia"), "5912AF69E560F769EE"},
        {QStringLiteral("  CONFETTIA  "), "1AC7BD9D25EF43C52720E4BA85"},
        {QStringLiteral("PRIMA"), "6AFB36FDC1"},
        {QStringLiteral("DOPO"), "7E55C600"},
        {QStringLiteral("NUOVA"), "74B4D47AC8"},
        {QStringLiteral("ALTRA"), "7B9AA879DD"},
        {QStringLiteral("SPOSI2021"), "696DE41F9DFDDFD481"},
        {QStringLiteral("DUE PAROLE"), "7E4F4BD62CDE46C98A96"},
        {QStringLiteral("PERCHÈ"), "6AEC79181BDB"},
        {QStringLiteral("PERCHè"), "6AEC79181BFB"},
        {QStringLiteral("àèù"), "DA0423"},
        {QStringLiteral("ÀÈÌÒÙàèìòù"), "FAA51C659B81873303D5"},
        {QStringLiteral("CITTÀ PERCHÉ PIÙ"), "79B73C8F1854A776905AEB05A2B24B17"},
        {QStringLiteral("Però è già là, più giù"), "6ACCD89961852065275D0F51E66D984F95DEC8957903"},
        {longPassword(),
         "799131D928A7B9588DA49BE45728E495074D6F42DA19ECF2233AC2A7873B90F641795E24C1EB75F5A349A521"
         "2B055A6A2E7DBFFAC5D372E2A1C961FCD954FFD9CF01CC5534BA238444DC7C35C00DA2EB95200F0418489024"
         "DCA0FCF6661047CAD0D575EBF1FCC5AA8DD10A728F788D70270DCAC2AA04CAAC22556993F8C7719550B7B0FA"
         "460A3F0ED954715D212EEB158AD92B7BBEA02D987900EB9BFB1838776C75CF950EC4A78CC60DAD005A63A13E"
         "A0040851434ACDD8D372742F62BAE16953C89D3A0D4E3A81B96977DADA177174823939323045E175FDEF2687"
         "C7C81266112B9B2CB4379C3C29E880DDC62BFF062C98B3A772C32EC60424BF012BC51EFF137209B6DDF19E44"
         "9B257394AC1D5653C49FFFBE5CD96CD91ADC77555CA7D5ABCF59AB3B891B870D73CB62B9"},
    };
    return table;
}

// The scrambled text of a password of the table above; a password missing from it stops the test
// program, since its bytes were never worked out.
inline QByteArray scrambledOf(const QString &plain)
{
    for (const KnownScramble &known : knownScrambles()) {
        if (known.plain == plain)
            return known.scrambled;
    }
    qFatal("no known scrambled form for the password \"%s\"", qPrintable(plain));
}

inline QByteArray storeWithValue(const QByteArray &value)
{
    return "[Accesso]\r\nValore=" + value + "\r\n";
}

// A store holding `plain` scrambled, laid out as the system's profile functions write it.
inline QByteArray storeWith(const QString &plain)
{
    return storeWithValue(scrambledOf(plain));
}

// Makes, under `base`, a program folder whose store can be read but not replaced, and puts
// `content` in its store. The folder's path is so long that the store's own path still fits the
// system's limit (4096 bytes with the final NUL) while the temporary file that is written beside
// it and renamed over it does not. This holds whatever the user's rights are, root included.
// Returns the folder, or an empty text where it cannot be made (systems with other limits).
inline QString unwritableStoreFolder(const QString &base, const QByteArray &content)
{
#ifdef Q_OS_LINUX
    constexpr int StorePathBytes = 4092;
    const int folderBytes = StorePathBytes - 1 - int(StoreName.size());
    QString folder = QDir::cleanPath(base);
    auto remaining = [&] { return folderBytes - int(folder.toUtf8().size()); };
    while (remaining() > 250)
        folder += QLatin1Char('/') + QString(200, QLatin1Char('d'));
    if (remaining() < 2)
        return {};
    folder += QLatin1Char('/') + QString(remaining() - 1, QLatin1Char('d'));
    if (!QDir().mkpath(folder))
        return {};
    QFile store(folder + QLatin1Char('/') + StoreName);
    if (!store.open(QIODevice::WriteOnly) || store.write(content) != content.size())
        return {};
    store.close();
    if (!store.open(QIODevice::ReadOnly) || store.readAll() != content)
        return {};
    return folder;
#else
    Q_UNUSED(base);
    Q_UNUSED(content);
    return {};
#endif
}

} // namespace confettia::test
