// Wordhoard: the program starts by showing its index window, and nothing else.
#include "app/index_window.h"

#include "forms/services.h"

#include <QApplication>

#include <exception>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wordhoard"));
    try {
        auto* index = new app::IndexWindow(); // deletes itself when closed
        index->showWindow();
    } catch (const std::exception& error) {
        forms::messageBoxes().ok(nullptr, QString::fromLocal8Bit(error.what()), QStringLiteral("Wordhoard"));
        return 1;
    }
    return QApplication::exec();
}
