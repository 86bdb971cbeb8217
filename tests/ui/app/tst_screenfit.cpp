// The program on a small laptop screen: 1366 x 768 at 125 % with a task bar leaves 1093 x 560
// logical pixels, less than the card editor needs. The interface is scaled so that it fits.
#include "core/system/InterfaceScale.h"
#include "ui/app/ConfettiaApplication.h"
#include "ui/app/ScreenFit.h"

#include "EditorFixture.h"

#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace confettia;
using namespace confettia::test;

class tst_ScreenFit : public QObject, private EditorFixture
{
    Q_OBJECT
public:
    explicit tst_ScreenFit(double factor) : m_factor(factor) {}

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void scaledToFit()
    {
        QCOMPARE(m_factor, 0.77);
        const QScreen *screen = QGuiApplication::primaryScreen();
        QCOMPARE(screen->devicePixelRatio(), 0.77);
        // Programs opened from this one are not scaled by it.
        QVERIFY(!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    }

    // The whole editor, frame and title bar included, fits in the screen's free area, down to
    // its bottom row of controls.
    void editorFitsTheScreen()
    {
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QSize frame = editor->frameGeometry().size();
        QVERIFY2(frame.width() <= available.width() && frame.height() <= available.height(),
                 qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                .arg(frame.width()).arg(frame.height()).arg(available.width()).arg(available.height())));
        for (QWidget *control : {static_cast<QWidget *>(editor->btnCaricaFoto), static_cast<QWidget *>(editor->chkSegnala),
                                 static_cast<QWidget *>(editor->txtNote)}) {
            const QRect inWindow(control->mapTo(editor.get(), QPoint(0, 0)), control->size());
            QVERIFY2(editor->rect().contains(inWindow), qPrintable(control->objectName()));
        }
        // The window is drawn at the reduced size: 996 x 692 become about 767 x 533 pixels.
        const QImage picture = editor->grab().toImage();
        QVERIFY(picture.height() <= 560);
    }

private:
    double m_factor;
};

int main(int argc, char *argv[])
{
    // An offscreen screen as the laptop's: its free area in logical pixels at the system's 125 %.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"windowFrameMargins": false, "screens": [{"name": "laptop", "x": 0, "y": 0,
                   "width": 1093, "height": 560, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    qunsetenv("QT_SCALE_FACTOR");

    const double factor = fitInterfaceToScreen(argc, argv);
    ConfettiaApplication app(argc, argv);
    keepInterfaceScaleToThisProgram();
    applyProcessSettings(app);
    tst_ScreenFit test(factor);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenfit.moc"
