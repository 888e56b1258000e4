#pragma once
// Runs one of the project's command-line tools from build/bin and collects
// what it printed and how it ended.

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace yorne::test {

struct ToolRun {
    int exitCode = -1; // -1: crashed or did not finish
    QString out, err;
};

// A tool that opened a pipe would hang: give up after timeoutMs and fail the test.
inline ToolRun runTool(const QString& tool, const QStringList& args, int timeoutMs = 30000)
{
    const QString program = QStringLiteral(YORNE_BINARY_DIR "/bin/") + tool;
    EXPECT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << tool.toStdString() << " did not finish";
        return {};
    }
    ToolRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace yorne::test
