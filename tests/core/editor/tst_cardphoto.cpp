// A chosen file becomes the card's photo only when it is a picture, and what is not a picture is
// refused from its first bytes, however large the file.
#include "core/editor/CardPhoto.h"

#include "Photos.h"

#include <QBuffer>
#include <QTest>

#include <cstring>

using namespace confettia;
using namespace confettia::test;

namespace {
// A large file that is never held in memory: it serves `size` bytes of `fill` after `head`, and
// counts how many bytes were asked of it.
class LargeFile : public QIODevice
{
public:
    // The base class refuses reads on a closed device, so the constructor opens it and a test can
    // pass the object straight on.
    LargeFile(QByteArray head, char fill, qint64 size) : m_head(std::move(head)), m_fill(fill), m_size(size)
    {
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return m_size; }
    qint64 served = 0;

protected:
    qint64 readData(char *data, qint64 max) override
    {
        // Near the end only the remaining bytes are served, and at the end n is 0 and so is the
        // return value.
        const qint64 n = std::min(max, m_size - pos());
        if (n <= 0)
            return 0;
        // The whole block is filled first, then the part that overlaps the head is written over
        // it. With a head of 12 bytes, a read of 16 at position 8 takes head bytes 8 to 11 into
        // data[0] to data[3] and leaves the fill in the other 12.
        std::memset(data, m_fill, size_t(n));
        for (qint64 i = pos(); i < m_head.size() && i < pos() + n; ++i)
            data[i - pos()] = m_head.at(i);
        // This also counts what QIODevice reads ahead into its own buffer, so it can exceed what
        // the caller asked for.
        served += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_head;
    char m_fill;
    qint64 m_size;
};
} // namespace

class TestCardPhoto : public QObject
{
    Q_OBJECT
private slots:
    void notAPictureIsRefusedFromItsFirstBytes_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<char>("fill");
        QTest::newRow("a text file") << QByteArray("Preventivo del fotografo\n") << 'a';
        QTest::newRow("a disk image of zeros") << QByteArray() << '\0';
        // The length is given because the text starts with a zero byte, where a plain C string
        // would end. The literal is split because the f would otherwise be taken as a third hex
        // digit of \x18.
        QTest::newRow("a video") << QByteArray("\0\0\0\x18" "ftypmp42", 12) << '\x55';
    }
    void notAPictureIsRefusedFromItsFirstBytes()
    {
        QFETCH(QByteArray, head);
        QFETCH(char, fill);
        // The shift is done in 64 bits, as 4 << 30 does not fit an int.
        LargeFile file(head, fill, qint64(4) << 30); // 4 GB
        const Result<CardPhoto> photo = CardPhoto::fromDevice(file, QSize(614, 410));
        QVERIFY(!photo.ok());
        QVERIFY2(file.served < (1 << 20), qPrintable(QString::number(file.served)));
    }

    void picturesAreRead_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("keepsBytes");
        QTest::newRow("JPEG, kept as its bytes") << QByteArray("JPEG") << true;
        QTest::newRow("Bitmap, decoded") << QByteArray("BMP") << false;
        QTest::newRow("PNG, decoded") << QByteArray("PNG") << false;
    }
    void picturesAreRead()
    {
        QFETCH(QByteArray, format);
        QFETCH(bool, keepsBytes);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(halves({1200, 800}, Qt::red, Qt::blue).save(&buffer, format.constData()));
        // Closing and reopening switches the buffer to reading and puts its position back at the
        // first byte.
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        const Result<CardPhoto> photo = CardPhoto::fromDevice(buffer, QSize(614, 410));
        QVERIFY(photo.ok());
        QCOMPARE(photo->isJpegCopy(), keepsBytes);
        QCOMPARE(photo->fullSize(), QSize(1200, 800));
        // The width is the tighter limit: 614 / 1200 is less than 410 / 800, and 800 * 614 / 1200
        // = 409.3 gives 409 rows.
        QCOMPARE(photo->preview().size(), QSize(614, 409));
        QVERIFY(near(photo->preview().pixel(10, 200), Qt::red));
    }
};

QTEST_GUILESS_MAIN(TestCardPhoto)
#include "tst_cardphoto.moc"
