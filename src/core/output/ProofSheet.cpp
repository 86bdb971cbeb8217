#include "core/output/ProofSheet.h"

#include "core/editor/CardPhoto.h"
#include "core/sheet/SheetCards.h"
#include "core/store/AlbumFile.h"
#include "core/store/StorePaths.h"
#include "core/system/PrintDocument.h"

namespace confettia {

namespace {

// A4 portrait with 10 mm margins leaves 190 x 277 mm. The header takes the top 10 mm; the grid
// shares the rest out evenly.
constexpr double Margin = 10.0;
constexpr double PrintableWidth = 190.0;
constexpr double PrintableHeight = 277.0;
constexpr double GridTop = 10.0;
constexpr double CellWidth = PrintableWidth / ProofColumns;                // 38 mm
constexpr double CellHeight = (PrintableHeight - GridTop) / ProofRows;     // 44.5 mm
// A square frame, so that upright and lying photos get the same room.
constexpr double FrameInset = 1.0;
constexpr double FrameSide = CellWidth - 2 * FrameInset;                   // 36 mm
constexpr double MarkedFrameWidth = 1.5;
constexpr double PlainFrameWidth = 0.25;
// The picture keeps clear of the wider frame, so a picked card shows as much of its photo.
constexpr double PictureInset = 2.0;
constexpr double CaptionGap = 0.5;
constexpr double CaptionHeight = 5.0;
// The check mark's square reaches 5.5 mm into the frame past its band: large enough to be seen at
// arm's length, small enough to leave the photo's corner mostly visible.
constexpr double TickSide = 7.0;

const QString Arial = QStringLiteral("Arial");

TextObject text(const QString &name, const QRectF &rect, double pointSize, bool bold, Qt::Alignment horizontal,
                const QString &value)
{
    TextObject t;
    t.name = name;
    t.rect = rect;
    t.style.fontFamily = Arial;
    t.style.pointSize = pointSize;
    t.style.bold = bold;
    t.style.alignment = horizontal | Qt::AlignVCenter;
    t.style.elide = Qt::ElideRight;
    t.setText(value);
    return t;
}

void addHeader(ReportPage &page, const QString &albumName, int sheet, int sheets)
{
    page.objects.push_back(text(QStringLiteral("txtAlbum"), QRectF(0, 0, 140, 6), 11, true, Qt::AlignLeft, albumName));
    page.objects.push_back(text(QStringLiteral("txtPagina"), QRectF(140, 0, 50, 6), 9, false, Qt::AlignRight,
                                proofPageText(sheet + 1, sheets)));
    page.objects.push_back(RectObject{QStringLiteral("shpRiga"), QRectF(0, 7, PrintableWidth, 0.3), Qt::black, QColor(), 0});
}

void addCell(ReportPage &page, const ProofCard &card, const ProofPlace &place)
{
    const QString n = QString::number(place.row * ProofColumns + place.column + 1);
    page.objects.push_back(RectObject{QStringLiteral("shpCornice") + n, proofFrameRect(place.row, place.column), QColor(),
                                      card.marked ? ProofMarkColour : ProofFrameColour,
                                      card.marked ? MarkedFrameWidth : PlainFrameWidth});
    const QRectF picture = proofPictureRect(place.row, place.column);
    page.objects.push_back(PictureObject{QStringLiteral("imgFoto") + n, picture, proofPhoto(card.photoPath, picture.size())});
    if (card.marked) {
        const QRectF corner = proofTickRect(place.row, place.column);
        page.objects.push_back(RectObject{QStringLiteral("shpSpunta") + n, corner, ProofMarkColour, QColor(), 0});
        page.objects.push_back(TickObject{QStringLiteral("chkSpunta") + n, corner, Qt::white});
    }
    TextObject caption = text(QStringLiteral("txtDidascalia") + n, proofCaptionRect(place.row, place.column), 7, false,
                              Qt::AlignHCenter, card.caption);
    page.objects.push_back(std::move(caption));
}

} // namespace

Result<std::vector<ProofCard>> readProofCards(const QString &albumPath, const QString &albumName,
                                              const std::vector<int> &positions)
{
    using Cards = Result<std::vector<ProofCard>>;
    auto album = AlbumFile::OpenExisting(albumPath);
    if (!album)
        return Cards::failure(album.error());
    std::vector<ProofCard> cards;
    cards.reserve(positions.size());
    for (const int position : positions) {
        const Result<TScheda> card = album.value()->ReadCard(position);
        if (!card)
            return Cards::failure(card.error());
        cards.push_back(ProofCard{position,
                                  cardCaption(FieldToText(*card, CardField::Abiti), FieldToText(*card, CardField::Titolo), position),
                                  segnalaOf(*card) == Segnala::Si, PhotoPath(albumName, position)});
    }
    return cards;
}

ProofPlace proofPlaceOf(int index)
{
    const int onSheet = index % ProofCardsPerSheet;
    return ProofPlace{index / ProofCardsPerSheet, onSheet / ProofColumns, onSheet % ProofColumns};
}

int proofSheetCount(int cards)
{
    return cards <= 0 ? 0 : (cards + ProofCardsPerSheet - 1) / ProofCardsPerSheet;
}

QString proofPageText(int page, int pages)
{
    return pageOfPagesText(page, pages);
}

QRectF proofFrameRect(int row, int column)
{
    return QRectF(column * CellWidth + FrameInset, GridTop + row * CellHeight + FrameInset, FrameSide, FrameSide);
}

QRectF proofPictureRect(int row, int column)
{
    return proofFrameRect(row, column).adjusted(PictureInset, PictureInset, -PictureInset, -PictureInset);
}

QRectF proofCaptionRect(int row, int column)
{
    const QRectF frame = proofFrameRect(row, column);
    return QRectF(column * CellWidth + CaptionGap, frame.bottom() + CaptionGap, CellWidth - 2 * CaptionGap, CaptionHeight);
}

QRectF proofTickRect(int row, int column)
{
    const QRectF frame = proofFrameRect(row, column);
    return QRectF(frame.right() - TickSide, frame.top(), TickSide, TickSide);
}

Report proofSheetReport(const QString &albumName, const std::vector<ProofCard> &cards)
{
    Report report(QStringLiteral("Provini ") + albumName);
    const int sheets = proofSheetCount(int(cards.size()));
    report.pages.resize(std::size_t(sheets));
    for (int sheet = 0; sheet < sheets; ++sheet) {
        ReportPage &page = report.pages[std::size_t(sheet)];
        page.name = QStringLiteral("Pagina%1").arg(sheet + 1);
        page.layout = a4Layout(QPageLayout::Portrait, Margin);
        page.objects.reserve(3 + 5 * ProofCardsPerSheet);
        addHeader(page, albumName, sheet, sheets);
    }
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const ProofPlace place = proofPlaceOf(int(i));
        addCell(report.pages[std::size_t(place.sheet)], cards[i], place);
    }
    return report;
}

PictureSource proofPhoto(const QString &path, const QSizeF &printedMm)
{
    // Rounded down, so that no picture goes over the limit.
    const QSize sharpest(int(printedMm.width() / 25.4 * ProofPictureMaxPpi),
                         int(printedMm.height() / 25.4 * ProofPictureMaxPpi));
    return [path, sharpest](const QSize &fitInto) {
        // The reader decodes the JPEG straight at the reduced size; only the reduction is kept.
        // A PDF file or a printer's job takes the picture with its own pixels, whatever size it is
        // printed at, and Qt writes an opaque picture into a colour PDF as JPEG.
        const Result<CardPhoto> photo = CardPhoto::fromFile(path, fitInto.boundedTo(sharpest));
        return photo ? photo->preview() : QImage();
    };
}

} // namespace confettia
