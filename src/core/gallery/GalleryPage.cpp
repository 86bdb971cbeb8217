/*
 * Produces the contents of the couple's gallery page as bytes, leaving it to the caller to store
 * them. The style sheet and script come unchanged from the program's resources, the index is a
 * template filled with the title and message, and the data is a script that assigns one JSON
 * object. galleryIdOf goes the other way and takes the id back out of such data, so it depends on
 * the exact form galleryData writes.
 */
#include "core/gallery/GalleryPage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace confettia {

namespace {

const QString ResourceFolder = QStringLiteral(":/galleria/");

QByteArray resource(const QString &name)
{
    QFile file(ResourceFolder + name);
    // The resources are built into the program: a missing one is a build fault, not the user's.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the gallery's resource %s is missing", qPrintable(name));
    return file.readAll();
}

QJsonObject sizeOf(const QSize &size)
{
    return QJsonObject{{QStringLiteral("l"), size.width()}, {QStringLiteral("a"), size.height()}};
}

} // namespace

QStringList galleryStaticFiles()
{
    return {QStringLiteral("galleria.css"), QStringLiteral("galleria.js")};
}

// The name must be that of a built-in resource: with another one, resource() ends the program.
QByteArray galleryStaticFile(const QString &name)
{
    return resource(name);
}

QString htmlEscaped(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    // Reading the source once, character by character, keeps the ampersand of an entity just added
    // from being escaped again. Both kinds of quote are covered, so the result also fits inside an
    // attribute value.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': escaped += QStringLiteral("&amp;"); break;
        case u'<': escaped += QStringLiteral("&lt;"); break;
        case u'>': escaped += QStringLiteral("&gt;"); break;
        case u'"': escaped += QStringLiteral("&quot;"); break;
        case u'\'': escaped += QStringLiteral("&#39;"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

QByteArray galleryIndex(const GallerySettings &settings)
{
    const QString page = QString::fromUtf8(resource(GalleryIndexFile));
    // In one pass, so that a title or a message holding a placeholder's text stays as typed.
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{(TITOLO|MESSAGGIO)\\}\\}"));
    QString filled;
    qsizetype from = 0;
    for (auto it = placeholder.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // `from` is the end of the last placeholder. In "ab{{TITOLO}}cd" this copies "ab", `from`
        // becomes 12, and the copy after the loop adds "cd".
        filled += QStringView(page).mid(from, m.capturedStart() - from);
        // The pattern matches two words, so whatever is not TITOLO is the message.
        filled += htmlEscaped((m.captured(1) == u"TITOLO" ? settings.title : settings.message).trimmed());
        from = m.capturedEnd();
    }
    filled += QStringView(page).mid(from);
    return filled.toUtf8();
}

QByteArray galleryData(const GallerySettings &settings, const QString &id, const QList<GalleryPhoto> &photos)
{
    QJsonArray list;
    for (const GalleryPhoto &photo : photos) {
        QJsonObject item{
            {QStringLiteral("nome"), photo.name},
            {QStringLiteral("codice"), photo.code},
            {QStringLiteral("grande"), photo.large},
            {QStringLiteral("dg"), sizeOf(photo.largeSize)},
            {QStringLiteral("piccola"), photo.small},
            {QStringLiteral("dp"), sizeOf(photo.smallSize)},
        };
        // A photo without a valid time gets no "scatto" key at all, rather than an empty one.
        if (photo.shotAt.isValid())
            item.insert(QStringLiteral("scatto"), photo.shotAt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        list.append(item);
    }
    const QJsonObject data{
        {QStringLiteral("id"), id},
        {QStringLiteral("titolo"), settings.title.trimmed()},
        {QStringLiteral("messaggio"), settings.message.trimmed()},
        {QStringLiteral("daScegliere"), std::max(0, settings.toChoose)},
        {QStringLiteral("email"), settings.email.trimmed()},
        {QStringLiteral("foto"), list},
    };
    // The compact form matters: galleryIdOf looks for the key and its value with no blank between
    // them.
    const QByteArray json = QJsonDocument(data).toJson(QJsonDocument::Compact);
    // These characters stand only inside strings in JSON, where an escape means the same.
    QByteArray safe;
    // Room for some escapes, each of which turns one byte into six; the array still grows if there
    // are more.
    safe.reserve(json.size() + json.size() / 16);
    for (qsizetype i = 0; i < json.size(); ++i) {
        // An escaped "<" cannot close a script element or open a comment if the data stands inside
        // HTML. U+2028 and U+2029 are legal in JSON strings, but older JavaScript engines take
        // them as line ends and reject the string.
        const char c = json[i];
        if (c == '<')
            safe += "\\u003c";
        else if (c == '>')
            safe += "\\u003e";
        else if (c == '&')
            safe += "\\u0026";
        else if (c == '\xE2' && i + 2 < json.size() && json[i + 1] == '\x80' && (json[i + 2] == '\xA8' || json[i + 2] == '\xA9')) {
            safe += json[i + 2] == '\xA8' ? "\\u2028" : "\\u2029"; // U+2028, U+2029 in UTF-8
            // The character takes three bytes: two are skipped here and the loop's own step passes
            // the third.
            i += 2;
        } else
            safe += c;
    }
    // photosInGallery cuts the JSON out again between the first "{" and the last "}", so the text
    // put around it must hold no braces.
    return "window.GALLERIA = " + safe + ";\n";
}

// Gives an empty string when no id is found, including one that is longer than 40 characters or
// has others than digits and lower-case letters. "id":"k3x9" gives k3x9.
QString galleryIdOf(const QByteArray &data)
{
    // Inside the JSON's strings every quote is escaped, so only the key itself reads "id":".
    static const QRegularExpression id(QStringLiteral("\"id\":\"([0-9a-z]{1,40})\""));
    return id.match(QString::fromUtf8(data)).captured(1);
}

} // namespace confettia
