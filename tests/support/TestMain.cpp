#include <QApplication>

#include <gtest/gtest.h>

// One QApplication for every test of the executable; windows are offscreen.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
