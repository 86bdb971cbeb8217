#include "core/system/PrintDocument.h"

#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QtTest>

using namespace confettia;
using namespace confettia::test;

namespace {

// Pages that say their number in large digits, the third one landscape.
class NumberedPages : public PrintDocument
{
public:
    explicit NumberedPages(int count) : m_count(count) {}
    QString documentName() const override { return QStringLiteral("Pagine numerate"); }
    int pageCount() const override { return m_count; }
    QPageLayout pageLayout(int page) const override
    {
        return QPageLayout(QPageSize(QPageSize::A4), page == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    }
    void paintPage(QPainter &painter, int page) const override
    {
        painted << page;
        // A black square of 10 mm at the printable area's corner.
        const double mm = painter.device()->logicalDpiX() / 25.4;
        painter.fillRect(QRectF(0, 0, 10 * mm, 10 * mm), Qt::black);
    }
    mutable QList<int> painted;

private:
    int m_count;
};

// The size in points of every sheet of a PDF file, in file order.
QList<QSize> mediaBoxes(const QByteArray &pdf)
{
    QList<QSize> boxes;
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    auto it = box.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        boxes << QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble()));
    }
    return boxes;
}

} // namespace

class tst_PrintDocument : public QObject
{
    Q_OBJECT

private slots:
    void pagesOnAPdfFile_data()
    {
        QTest::addColumn<QList<int>>("chosen"); // page numbers from 1; empty for all
        QTest::addColumn<QList<int>>("painted"); // pages painted, from 0
        QTest::addColumn<QList<QSize>>("sheets");

        const QSize portrait(595, 842), landscape(842, 595);
        QTest::newRow("all pages") << QList<int>{} << QList<int>{0, 1, 2} << QList<QSize>{portrait, portrait, landscape};
        QTest::newRow("a range") << QList<int>{2, 3} << QList<int>{1, 2} << QList<QSize>{portrait, landscape};
        QTest::newRow("pages beyond the document left out") << QList<int>{3, 4, 9} << QList<int>{2} << QList<QSize>{landscape};
    }

    void pagesOnAPdfFile()
    {
        QFETCH(QList<int>, chosen);
        QFETCH(QList<int>, painted);
        QFETCH(QList<QSize>, sheets);

        TestFolder folder;
        const QString path = folder.file(QStringLiteral("pagine.pdf"));
        NumberedPages document(3);
        {
            QPdfWriter writer(path);
            writer.setResolution(300);
            QVERIFY(paintDocument(document, writer, chosen));
        }
        QCOMPARE(document.painted, painted);
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(mediaBoxes(pdf.readAll()), sheets);
    }

    void unwritableFileIsAFailure()
    {
        // A folder where the PDF file should go.
        TestFolder folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("stampa.pdf")));
        NumberedPages document(2);
        QPdfWriter writer(folder.file(QStringLiteral("stampa.pdf")));
        const Status status = paintDocument(document, writer);
        QVERIFY(!status);
        QVERIFY(!status.error().isEmpty());
        QVERIFY(document.painted.isEmpty());
    }

    void pageRenderedInsideItsMargins()
    {
        NumberedPages document(3);
        const QImage portrait = renderPage(document, 0, 100);
        QCOMPARE(portrait.size(), QSize(826, 1169));
        // The square starts 10 mm from the sheet's corner (39 pixels at 100 dpi).
        QCOMPARE(QColor(portrait.pixel(36, 36)), QColor(Qt::white));
        QCOMPARE(QColor(portrait.pixel(41, 41)), QColor(Qt::black));
        QCOMPARE(QColor(portrait.pixel(80, 80)), QColor(Qt::white));
        QCOMPARE(renderPage(document, 2, 100).size(), QSize(1169, 826));
    }
};

// Pages are painted, which needs the GUI application (no widgets).
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    tst_PrintDocument test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printdocument.moc"
