#include "ui/sheet/ContactSheetDelegate.h"

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>

using namespace confettia;

namespace {

// A highlight colour no other part of a cell uses, as a platform's palette may give it.
const QColor Highlight(0x12, 0x9A, 0x3C);
// The fill of a marked cell, as the card editor's "Seleziona foto".
const QColor MarkFill(0xFD, 0xD3, 0xA0);

int pixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                ++count;
        }
    }
    return count;
}

} // namespace

class TestContactSheetDelegate : public QObject
{
    Q_OBJECT

private slots:
    // Highlighted and marked are told apart on every cell: a marked card keeps its fill whether
    // highlighted or not, and a highlighted card shows the platform's highlight colour all round
    // the cell, over the mark fill too.
    void highlightShowsOnMarkedCells_data()
    {
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("highlighted");
        QTest::newRow("marked, highlighted") << true << true;
        QTest::newRow("marked") << true << false;
        QTest::newRow("highlighted") << false << true;
        QTest::newRow("neither") << false << false;
    }
    void highlightShowsOnMarkedCells()
    {
        QFETCH(bool, marked);
        QFETCH(bool, highlighted);
        QStandardItemModel model;
        auto *item = new QStandardItem(QStringLiteral("A12 - IMG_0012"));
        item->setData(marked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        QImage thumbnail(160, 120, QImage::Format_RGB32);
        thumbnail.fill(Qt::gray);
        item->setData(thumbnail, Qt::DecorationRole);
        model.appendRow(item);

        ContactSheetDelegate cells;
        QStyleOptionViewItem option;
        option.palette.setColor(QPalette::Highlight, Highlight);
        option.state = QStyle::State_Enabled | (highlighted ? QStyle::State_Selected : QStyle::State_None);
        const QSize size = cells.sizeHint(option, model.index(0, 0));
        option.rect = QRect(QPoint(0, 0), size);
        QImage cell(size, QImage::Format_ARGB32);
        cell.fill(Qt::black);
        {
            QPainter painter(&cell);
            cells.paint(&painter, option, model.index(0, 0));
        }

        // A frame runs round the whole cell: at least its perimeter's worth of pixels.
        const int perimeter = 2 * (size.width() + size.height());
        const int highlight = pixelsOf(cell, Highlight);
        QVERIFY2(highlighted ? highlight >= perimeter : highlight == 0, qPrintable(QString::number(highlight)));
        // The caption's band and the margins are filled with the mark colour on a marked card.
        const int fill = pixelsOf(cell, MarkFill);
        QVERIFY2(marked ? fill >= size.width() * 10 : fill == 0, qPrintable(QString::number(fill)));
        // Every corner of the cell is the highlight on a highlighted cell, whether marked or not.
        for (const QPoint corner : {QPoint(1, 1), QPoint(size.width() - 2, 1), QPoint(1, size.height() - 2),
                                    QPoint(size.width() - 2, size.height() - 2)})
            QCOMPARE(cell.pixelColor(corner) == Highlight, highlighted);
    }
};

QTEST_MAIN(TestContactSheetDelegate)
#include "tst_contactsheetdelegate.moc"
