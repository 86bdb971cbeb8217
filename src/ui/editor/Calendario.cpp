/*
 * Builds a small fixed-size window around a month calendar and copies the chosen day into the card
 * editor that opened it. The constructor lays out the widgets and connects the two buttons, each
 * to its own handler. Only the import handler touches the editor, and only when the hidden label
 * holds the tag it expects, so the opener has to set that label before the user can import.
 */
#include "ui/editor/Calendario.h"

#include "core/system/Dates.h"

#include "ui/editor/Album.h"

#include <QDate>
#include <QLocale>

using namespace confettia;

TfrmCalendario::TfrmCalendario(TfrmAlbum *editor)
    : FixedDialog(editor, QStringLiteral(" Importazione data"), QSize(253, 294), Centre::Owner), m_editor(editor)
{
    setObjectName(QStringLiteral("frmCalendario"));
    setGradient(Qt::white, Colours::SteelBlue);

    makeLabel(this, QStringLiteral("lblImporta"), QStringLiteral("Importare una data:"), QRect(10, 8, 233, 20),
              namedFont(QStringLiteral("Verdana"), 9, true));

    makeBox(this, QRect(8, 32, 237, 212), QColor(0xD6, 0xDC, 0xE1), QStringLiteral("shpCalendario"));
    calAppuntamenti = new QCalendarWidget(this);
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    calAppuntamenti->setAccessibleName(QStringLiteral("Calendario"));
    calAppuntamenti->setGeometry(12, 36, 229, 204);
    calAppuntamenti->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    calAppuntamenti->setFirstDayOfWeek(Qt::Monday);
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calAppuntamenti->setGridVisible(false);
    calAppuntamenti->setFont(namedFont(QStringLiteral("Verdana"), 8));
    calAppuntamenti->setSelectedDate(QDate::currentDate());

    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setAccessibleName(btnAnnulla->text());
    btnAnnulla->setGeometry(8, 254, 110, 30);
    // Keeps Enter from pressing this button while the focus is elsewhere in the window.
    btnAnnulla->setAutoDefault(false);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmCalendario::cancel);

    btnImportaData = new QPushButton(QStringLiteral("Importa"), this);
    btnImportaData->setObjectName(QStringLiteral("btnImportaData"));
    btnImportaData->setAccessibleName(btnImportaData->text());
    btnImportaData->setGeometry(135, 254, 110, 30);
    btnImportaData->setAutoDefault(false);
    connect(btnImportaData, &QPushButton::clicked, this, &TfrmCalendario::importDate);

    lblMemory = makeHiddenLabel(this, QStringLiteral("lblMemory"));
}

void TfrmCalendario::importDate()
{
    // Nothing in this class fills the label. With another text in it, or none, the button has no
    // effect and the window stays open.
    if (lblMemory->text() != QLatin1String("data_album"))
        return;
    // 5 March 2024 arrives as 05/03/2024 and replaces whatever the field held.
    m_editor->txtData->setText(formatDate(calAppuntamenti->selectedDate()));
    closeDialog();
}

void TfrmCalendario::cancel()
{
    closeDialog();
}
