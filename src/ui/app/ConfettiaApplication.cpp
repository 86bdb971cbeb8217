/*
 * Catches exceptions that escape event handling and sets the Italian locale and Qt texts for the
 * process.
 */
#include "ui/app/ConfettiaApplication.h"

#include "core/system/Messages.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

namespace confettia {

// QApplication keeps the reference to argc, so it must outlive this object.
ConfettiaApplication::ConfettiaApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool ConfettiaApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        ShowUnexpectedFailure(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowUnexpectedFailure(QStringLiteral("Errore imprevisto."));
    }
    // The failed event counts as not handled.
    return false;
}

void applyProcessSettings(QCoreApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // The application owns the translator, which must live as long as it is installed.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace confettia
