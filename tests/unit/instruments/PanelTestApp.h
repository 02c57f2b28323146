#pragma once
#include <QGuiApplication>

// The panel draws text, which needs a GUI application (offscreen in the tests).
inline void EnsureGuiApplication()
{
    static int argc = 1;
    static char name[] = "instruments_unit_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance())
        static QGuiApplication app(argc, argv);
}
