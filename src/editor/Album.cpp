/*
 * Builds the album window: a fixed-size gradient window with its hidden labels, a date-named edit
 * field and the photo object it owns.
 */
#include "editor/Album.h"

#include "editor/CardPhoto.h"

// The size equals InterfaceScale's LargestContent; if this one grows alone, the scale factor is
// worked out for too small a window.
TfrmAlbum::TfrmAlbum(QWidget *parent)
    : confettia::GradientWindow(QSize(996, 692), QColor(0x42, 0x7A, 0xA8), Qt::white, parent),
      m_photo(std::make_unique<confettia::CardPhoto>())
{
    setObjectName(QStringLiteral("frmAlbum"));
    lblFile = confettia::makeHiddenLabel(content(), QStringLiteral("lblFile"));
    lblNome = confettia::makeHiddenLabel(content(), QStringLiteral("lblNome"));
    lblPosizione = confettia::makeHiddenLabel(content(), QStringLiteral("lblPosizione"));
    lblFile01 = confettia::makeHiddenLabel(content(), QStringLiteral("lblFile01"));
    lblFile02 = confettia::makeHiddenLabel(content(), QStringLiteral("lblFile02"));
    lblFile03 = confettia::makeHiddenLabel(content(), QStringLiteral("lblFile03"));
    lblDesc01 = confettia::makeHiddenLabel(content(), QStringLiteral("lblDesc01"));
    lblDesc02 = confettia::makeHiddenLabel(content(), QStringLiteral("lblDesc02"));
    lblDesc03 = confettia::makeHiddenLabel(content(), QStringLiteral("lblDesc03"));
    // Its parent deletes it, so the destructor has nothing to do for it.
    txtData = new QLineEdit(content());
    txtData->setObjectName(QStringLiteral("txtData"));
}

// Defined here, where CardPhoto.h is included, because destroying a unique_ptr needs the complete
// type.
TfrmAlbum::~TfrmAlbum() = default;

// These three go straight to QWidget, passing over any handling GradientWindow might have.
void TfrmAlbum::showEvent(QShowEvent *event) { QWidget::showEvent(event); }
void TfrmAlbum::closeEvent(QCloseEvent *event) { QWidget::closeEvent(event); }
bool TfrmAlbum::eventFilter(QObject *w, QEvent *e) { return QWidget::eventFilter(w, e); }
