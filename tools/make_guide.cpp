// Renders the PDF manual "Guida.pdf" from the help topics the program shows, so that the manual
// and the help windows never say different things, with a picture of each window drawn from the
// program's own windows, so that the pictures never fall behind them.
//
// Usage: confettia_make_guide <output.pdf>   (with QT_QPA_PLATFORM=offscreen: no screen is needed)
#include "guide/GuideDocument.h"
#include "guide/GuidePictures.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    confettia::guide::useScreenScale();
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: confettia_make_guide <output.pdf>\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);

    const auto chapters = confettia::guide::guideChapters();
    if (!chapters) {
        std::fprintf(stderr, "confettia_make_guide: %s\n", qPrintable(chapters.error()));
        return 1;
    }
    const confettia::Status written = confettia::guide::writeGuide(output, *chapters);
    if (!written) {
        std::fprintf(stderr, "confettia_make_guide: %s\n", qPrintable(written.error()));
        return 1;
    }
    return 0;
}
