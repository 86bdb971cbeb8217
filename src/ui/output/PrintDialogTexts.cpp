/*
 * Supplies Italian print dialog texts through a QTranslator installed on the application. Qt asks
 * its translators for a context and source text, the last installed first; this one looks the pair
 * up in a fixed table and gives a null string for any other, which sends Qt on to the next
 * translator.
 */
#include "ui/output/PrintDialogTexts.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

#include <cstring>

namespace confettia {

namespace {

// Context and source are compared byte for byte, so each must be spelt exactly as Qt passes it.
const struct
{
    const char *context;
    const char *source;
    const char *italian;
} Texts[] = {
    {"QPrintSettingsOutput", "Pages", "Pagine"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Indicare pagine o intervalli separati da virgole. Un intervallo è dato da due numeri separati da un "
     "trattino. Per esempio 3,5-7,9 stampa le pagine 3, 5, 6, 7 e 9."},
    {"QPrintSettingsOutput", "Double Sided Printing", "Stampa fronte/retro"},
    {"QPrintSettingsOutput", "Off", "Disattivata"},
    {"QPrintSettingsOutput", "Long side binding", "Rilegatura sul lato lungo"},
    {"QPrintSettingsOutput", "Short side binding", "Rilegatura sul lato corto"},
    {"QPrintPropertiesWidget", "Advanced", "Avanzate"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Alcune opzioni sono in conflitto tra loro: correggerle."},
};

class PrintDialogTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;
    // A QTranslator with no file loaded counts as empty, and Qt sends no LanguageChange event when
    // an empty one is installed.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return printDialogText(context, sourceText);
    }
};

} // namespace

QString printDialogText(const char *context, const char *sourceText)
{
    if (!context || !sourceText)
        return {};
    for (const auto &t : Texts) {
        if (std::strcmp(t.context, context) == 0 && std::strcmp(t.source, sourceText) == 0)
            return QString::fromUtf8(t.italian);
    }
    return {};
}

void installPrintDialogTexts()
{
    // The application owns the translator; when it deletes it, the QPointer becomes null and a
    // later application can get its own.
    static QPointer<QTranslator> installed;
    if (installed || !QCoreApplication::instance())
        return;
    installed = new PrintDialogTranslator(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}

} // namespace confettia
