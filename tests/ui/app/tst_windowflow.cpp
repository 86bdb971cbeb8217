#include "ui/access/CambiaPassword.h"
#include "ui/access/Password.h"
#include "core/access/PasswordStore.h"
#include "ui/start/Avvio.h"
#include "core/help/HelpTexts.h"
#include "ui/app/Windows.h"
#include "ui/editor/Album.h"
#include "ui/catalogue/ApriAlbum.h"
#include "ui/catalogue/CreaAlbum.h"

#include "ScriptedDesktop.h"
#include "TestFolder.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListView>
#include <QTest>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;

// The whole path a user walks: password, start window, album creation, album list, card editor and
// back, with exactly one working window visible at every step and every message recorded.
class TestWindowFlow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<ScriptedDesktop> desktop;

    QList<QWidget *> switched() const
    {
        const Windows &w = Windows::instance();
        return {w.frmPassword, w.frmCambiaPassword, w.frmAvvio, w.frmCreaAlbum, w.frmApriAlbum, w.frmAlbum};
    }
    QWidget *visibleWindow() const
    {
        QWidget *shown = nullptr;
        for (QWidget *w : switched()) {
            if (w->isVisible()) {
                if (shown)
                    return nullptr; // two at once
                shown = w;
            }
        }
        return shown;
    }

private slots:
    void init()
    {
        folder = std::make_unique<TestFolder>();
        desktop = std::make_unique<ScriptedDesktop>();
        folder->write(QStringLiteral("unins000.dll"), PasswordStore::initialStore(HelpTexts::initialPassword()));
        resetProgramEnded();
        Windows::create();
    }
    void cleanup()
    {
        Windows::destroy();
        QVERIFY2(desktop->allAnswered(), qPrintable(desktop->unexpected.join(QLatin1Char('\n'))));
        desktop.reset();
        folder.reset();
    }

    void passwordToEditorAndBack()
    {
        Windows &w = Windows::instance();
        w.frmPassword->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.frmPassword));
        QCOMPARE(visibleWindow(), w.frmPassword);

        // The initial password, typed in lower case with blanks around it.
        QTest::keyClicks(w.frmPassword->txtPassword, QStringLiteral("  confettia "));
        QTest::keyClick(w.frmPassword->txtPassword, Qt::Key_Return);
        QCOMPARE(visibleWindow(), w.frmAvvio);

        // Create an album.
        w.frmAvvio->btnCrea->click();
        QCOMPARE(visibleWindow(), w.frmCreaAlbum);
        QTest::keyClicks(w.frmCreaAlbum->txtFile, QStringLiteral(" Sposi 2021 "));
        w.frmCreaAlbum->btnApplica->click();
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Information, QStringLiteral(
            "Il file di archivio relativo al nuovo album è stato creato con successo.\r\n\r\n"
            "E' ora possibile visualizzarlo nell'elenco degli album esistenti.")}}));
        QCOMPARE(visibleWindow(), w.frmAvvio);
        QVERIFY(QFile::exists(folder->file(QStringLiteral("Sposi 2021.alb"))));

        // Open it from the list.
        w.frmAvvio->imgApri->click();
        QCOMPARE(visibleWindow(), w.frmApriAlbum);
        QCOMPARE(w.frmApriAlbum->lblCreati->text(), QStringLiteral("Sono stati creati 1 album."));
        w.frmApriAlbum->lstFiles->setCurrentIndex(w.frmApriAlbum->lstFiles->model()->index(0, 0));
        w.frmApriAlbum->btnApri->click();
        QCOMPARE(visibleWindow(), w.frmAlbum);
        QCOMPARE(w.frmAlbum->lblNome->text(), QStringLiteral("Sposi 2021"));
        QCOMPARE(w.frmAlbum->lblFile->text(), folder->file(QStringLiteral("Sposi 2021.alb")));
        QCOMPARE(w.frmAlbum->lblPosizione->text(), QString());

        // A card saved in the editor lands in the album file.
        w.frmAlbum->txtTitolo->setText(QStringLiteral("Il taglio della torta"));
        w.frmAlbum->txtData->setText(QStringLiteral("12/06/2021"));
        w.frmAlbum->txtAbiti->setText(QStringLiteral("T-01"));
        desktop->clear();
        w.frmAlbum->cmdSalva->click();
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Information,
                                                                 QStringLiteral("La scheda corrente è stata inserita in archivio.")}}));
        QCOMPARE(QFileInfo(folder->file(QStringLiteral("Sposi 2021.alb"))).size(), 3551);

        // Leaving the editor leads to the start window, never back to the list.
        w.frmAlbum->cmdEsci->click();
        QCOMPARE(visibleWindow(), w.frmAvvio);

        // Reopening the editor starts on an empty new card.
        w.frmAvvio->btnApri->click();
        w.frmApriAlbum->lstFiles->setCurrentIndex(w.frmApriAlbum->lstFiles->model()->index(0, 0));
        w.frmApriAlbum->btnApri->click();
        QCOMPARE(visibleWindow(), w.frmAlbum);
        QCOMPARE(w.frmAlbum->txtTitolo->text(), QString());
        w.frmAlbum->close();
        QCOMPARE(visibleWindow(), w.frmAvvio);

        // The list closed by its title bar returns to the start window.
        w.frmAvvio->btnApri->click();
        w.frmApriAlbum->close();
        QCOMPARE(visibleWindow(), w.frmAvvio);
        QVERIFY(!programEnded());

        w.frmAvvio->imgEsci->click();
        QVERIFY(programEnded());
    }

    void wrongPasswordStays()
    {
        Windows &w = Windows::instance();
        w.frmPassword->show();
        QTest::keyClicks(w.frmPassword->txtPassword, QStringLiteral("sbagliata"));
        w.frmPassword->cmdOK->click();
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Plain, QStringLiteral("Attenzione: password errata.")}}));
        QCOMPARE(visibleWindow(), w.frmPassword);
    }

    // Every control a user can operate in the six windows has a name a screen reader reads.
    void everyControlIsNamed()
    {
        for (QWidget *window : switched()) {
            for (QWidget *w : window->findChildren<QWidget *>()) {
                if (w->isHidden() || w->focusPolicy() == Qt::NoFocus)
                    continue;
                if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QListView *>(w))
                    QVERIFY2(!w->accessibleName().isEmpty(),
                             qPrintable(window->objectName() + QLatin1Char('.') + w->objectName()));
            }
        }
    }
};

QTEST_MAIN(TestWindowFlow)
#include "tst_windowflow.moc"
