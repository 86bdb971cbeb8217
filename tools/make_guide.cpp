// Renders the PDF manual "Guida.pdf" from the help topics the program shows.
#include "app/HelpTexts.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextDocument>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
    QTextDocument doc;
    doc.setPlainText(confettia::HelpTexts::overview().text());
    doc.print(&writer);
    return 0;
}
