#include "shell/Accessibility.h"

#include <QApplication>
#include <QByteArrayView>

#include <gtest/gtest.h>

// One QApplication for every test of the executable; windows are offscreen. --scale=F runs the
// program at the scale F (Qt's QT_SCALE_FACTOR, set here because Wine passes no QT_ variable).
int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (argument.startsWith("--scale=")) {
            qputenv("QT_SCALE_FACTOR", argument.sliced(8).toByteArray());
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            break;
        }
    }
    QApplication app(argc, argv);
    installAccessibility(); // as the program does at start
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
