#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace confettia {

// A note the couple left on a photo, and the name of the photo as the gallery wrote it.
struct GalleryNote
{
    QString name;
    QString note;
    bool operator==(const GalleryNote &) const = default;
};

// The list the couple's gallery sends back ("Invia la scelta").
struct GalleryChoice
{
    QString title;            // the gallery's title, as its first line gives it
    QStringList names;        // the photos chosen, in the order sent, each as the gallery wrote it
    QList<GalleryNote> notes; // those of them with a note, in the same order
};

// The gallery's list, told by its first line: "Galleria: <titolo>, <n> foto scelte" ("1 foto
// scelta"). Then every line that is not blank is one photo: its name, whole, up to a tab (blanks,
// slashes and any other character belong to the name; only blanks at its ends, which no stored
// title keeps, are left out), and for a photo with a note, after the tab, the note. Nothing for any
// other text, which is a list of file names as a person or another program writes it.
std::optional<GalleryChoice> readGalleryChoice(QStringView text);

} // namespace confettia
