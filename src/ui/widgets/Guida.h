#pragma once
#include "ui/widgets/Widgets.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QToolButton>

class QWidget;

namespace confettia {
struct HelpTopic;

// Opens a new help window owned by `opener` with a title and a text, modally, and destroys it
// when it closes.
void ShowHelp(QWidget *opener, const QString &title, const QString &text);
void ShowHelp(QWidget *opener, const HelpTopic &topic);

} // namespace confettia

// The help window: a topic's title and text, and the way to the PDF manual.
class TfrmGuida : public confettia::FixedDialog
{
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget *owner = nullptr);

    // The topic to show; the text's paragraphs are separated by empty lines.
    void setTopic(const QString &title, const QString &text);

    QLabel *imgLogo;
    QLabel *lblTitolo;
    QPlainTextEdit *txtGuida;
    QToolButton *imgPDF;
    confettia::LinkLabel *lnkWeb;
    QPushButton *btnChiudi;

private:
    void openManual();
};
