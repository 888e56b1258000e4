// A second yardstick for start-up: the minimal program's two windows, each
// with one line of Japanese text, so that the cost every window with text
// pays (the font configuration, the font database, one Japanese font) shows
// apart from the board's own work.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QFont font(QStringLiteral("IPAPGothic"), 9);
    QWidget console;
    console.setWindowTitle(QStringLiteral("集中操作盤"));
    console.resize(353, 173);
    console.setFont(font);
    auto* caption = new QLabel(QStringLiteral("系統設定"), &console);
    caption->adjustSize();
    QWidget board;
    board.setWindowTitle(QStringLiteral("ヨルネアプリケーション - 型番:YBF12"));
    board.resize(579, 284);
    board.setFont(font);
    auto* title = new QLabel(QStringLiteral("整理券番号"), &board);
    title->adjustSize();
    console.show();
    board.show();
    return app.exec();
}
