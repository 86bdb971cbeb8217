/*
 * Checks the state that main prepares once for the whole run: a ConfettiaApplication is built,
 * applyProcessSettings is applied to it, and only then do the tests run in that same process. The
 * first two tests read process-wide state, the default locale and the installed translators. The
 * last one lets an exception leave a button's click handler and then compares what the scripted
 * desktop recorded.
 */
#include "ui/app/ConfettiaApplication.h"
#include "core/system/Messages.h"

#include "ScriptedDesktop.h"

#include <QDate>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

using namespace confettia;
using namespace confettia::test;

// The process as the program sets it up: Italian conversions and texts, and the general error handler.
class TestApplication : public QObject
{
    Q_OBJECT
private slots:
    void italianConversions()
    {
        const QLocale locale;
        QCOMPARE(locale.toString(2.5, 'f', 1), QStringLiteral("2,5"));
    }

    void standardButtonsInItalian()
    {
        const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_it.qm");
        if (!QFile::exists(file))
            QSKIP("Qt's Italian translation is not installed");
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sì"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
    }

    void uncaughtFailureIsShownAndTheProgramGoesOn()
    {
        ScriptedDesktop desktop;
        QPushButton button;
        // The exception leaves the handler while the click is being delivered, so the test goes on
        // only if the application catches it there; the text of what() is what the box must show.
        QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("disco pieno"); });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(desktop.shown, (QList<ScriptedDesktop::Shown>{{ScriptedDesktop::Box::Error, QStringLiteral("disco pieno")}}));
        // The same control still works.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(desktop.shown.size(), 2);
    }
};

int main(int argc, char *argv[])
{
    ConfettiaApplication app(argc, argv);
    applyProcessSettings(app);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_application.moc"
