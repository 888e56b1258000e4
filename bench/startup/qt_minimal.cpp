// The yardstick for start-up: two plain Qt Widgets windows with the titles
// and sizes of the board's two windows, nothing else.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget console;
    console.setWindowTitle(QStringLiteral("集中操作盤"));
    console.resize(353, 173);
    QWidget board;
    board.setWindowTitle(QStringLiteral("ヨルネアプリケーション - 型番:YBF12"));
    board.resize(579, 284);
    console.show();
    board.show();
    return app.exec();
}
