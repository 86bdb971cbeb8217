// The contact sheet's cells and the thumbnails handed to them: a thumbnail made for a card reaches
// its cell only while that card is still there, after the sheet may have read the album anew.
#include "core/sheet/ContactSheetModel.h"

#include <QtTest>

using namespace confettia;

namespace {

const QString Album = QStringLiteral("Sposi.alb");

SheetCard cell(int position, const QString &tag)
{
    return {position, QStringLiteral("A-") + tag, QStringLiteral("Titolo ") + tag, false};
}

QImage picture(const QColor &colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QColor shown(const ContactSheetModel &model, int row)
{
    const QImage image = model.index(row).data(Qt::DecorationRole).value<QImage>();
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

} // namespace

class TestContactSheetModel : public QObject
{
    Q_OBJECT
private slots:
    // A thumbnail asked for the card "1" at place 1, handed back after the sheet read the album anew.
    void lateThumbnailOnlyForItsCard_data()
    {
        QTest::addColumn<QStringList>("albumNow"); // the cards at places 1, 2, ... when it comes back
        QTest::addColumn<bool>("taken");
        QTest::newRow("album unchanged") << QStringList{"1", "2"} << true;
        QTest::newRow("another card at its place") << QStringList{"2", "1"} << false;
        QTest::newRow("its place gone") << QStringList{} << false;
        QTest::newRow("card gone, another after") << QStringList{"3", "2"} << false;
    }
    void lateThumbnailOnlyForItsCard()
    {
        QFETCH(QStringList, albumNow);
        QFETCH(bool, taken);
        ContactSheetModel model;
        model.setAlbum(Album, {cell(1, QStringLiteral("1")), cell(2, QStringLiteral("2"))});
        const CardIdentity askedFor = model.cardAt(0)->identity();

        QList<SheetCard> now;
        for (int i = 0; i < albumNow.size(); ++i)
            now << cell(i + 1, albumNow.at(i));
        model.setAlbum(Album, now);

        QCOMPARE(model.setThumbnailOf(askedFor, 1, picture(Qt::red), 160), taken);
        if (!now.isEmpty()) {
            QCOMPARE(shown(model, 0), taken ? QColor(Qt::red) : QColor());
            // Still wanted when dropped: the card now there gets its own.
            QCOMPARE(model.wantsThumbnail(1, 160), !taken);
        }
        // No other cell takes it either.
        for (int row = 1; row < model.rowCount(); ++row)
            QCOMPARE(shown(model, row), QColor());
    }
};

QTEST_GUILESS_MAIN(TestContactSheetModel)
#include "tst_contactsheetmodel.moc"
