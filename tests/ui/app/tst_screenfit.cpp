// The program on a small laptop screen: 1366 x 768 at 125 % with a task bar leaves 1093 x 560
// logical pixels, less than the card editor needs. Every window is scaled so that it fits.
#include "ui/app/ConfettiaApplication.h"
#include "ui/app/ScreenFit.h"
#include "ui/search/TrovaAlbum.h"

#include "EditorFixture.h"
#include "OffscreenScreen.h"

#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace confettia;
using namespace confettia::test;

namespace {

// The visible widgets of `window` that do not lie wholly inside it.
QStringList outside(QWidget *window)
{
    QStringList names;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->isWindow() || !widget->isVisibleTo(window))
            continue;
        const QRect at(widget->mapTo(window, QPoint(0, 0)), widget->size());
        if (!window->rect().contains(at))
            names << widget->objectName();
    }
    return names;
}

} // namespace

class tst_ScreenFit : public QObject, private EditorFixture
{
    Q_OBJECT
public:
    explicit tst_ScreenFit(double factor) : m_factor(factor) {}

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void factorForTheScreen() { QCOMPARE(m_factor, 0.77); }

    // The whole editor fits in the screen's free area, down to its bottom row of controls, and
    // its texts shrink with it.
    void editorFitsTheScreen()
    {
        const qreal titlePoints = editor->txtTitolo->font().pointSizeF();
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(editor->minimumSize(), QSize(767, 533)); // 996 x 692 at 77 %
        QVERIFY(editor->width() <= available.width() && editor->height() <= available.height());
        QCOMPARE(outside(editor.get()), QStringList());
        QCOMPARE(editor->txtTitolo->font().pointSizeF(), titlePoints * 0.77);
        if (qEnvironmentVariableIsSet("SCREENFIT_PICTURE"))
            editor->grab().save(qEnvironmentVariable("SCREENFIT_PICTURE"));
    }

    // A dialog the editor opens is scaled when it shows, once.
    void dialogScaledOnceWhenShown()
    {
        TfrmTrovaAlbum window(editor.get());
        QCOMPARE(window.size(), QSize(862, 560));
        window.show();
        QCOMPARE(window.size(), QSize(664, 431)); // 862 x 560 at 77 %
        QCOMPARE(window.btnCerca->geometry(), QRect(529, 373, 100, 24)); // 687, 484, 130 x 32
        QCOMPARE(outside(&window), QStringList());
        window.hide();
        window.show();
        QCOMPARE(window.size(), QSize(664, 431));
    }

private:
    double m_factor;
};

int main(int argc, char *argv[])
{
    // An offscreen screen as the laptop's: its free area in logical pixels at the system's 125 %.
    QTemporaryDir dir;
    if (!confettia::test::useOffscreenScreen(dir, 1093, 560))
        return 1;

    ConfettiaApplication app(argc, argv);
    applyProcessSettings(app);
    tst_ScreenFit test(fitInterfaceToScreen());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenfit.moc"
