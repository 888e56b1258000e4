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

// The locale a tool runs in: its messages are Japanese in a Japanese one and
// English in any other, so a test names the one its expected texts are in.
inline constexpr const char* kJapaneseLocale = "ja_JP.UTF-8";
inline constexpr const char* kEnglishLocale = "en_US.UTF-8";

// This process's environment with the locale set to locale.
inline QProcessEnvironment toolEnvironment(const char* locale = kJapaneseLocale)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        env.insert(QString::fromLatin1(name), QString::fromLatin1(locale));
    env.remove(QStringLiteral("LANGUAGE"));
    return env;
}

// A tool that opened a pipe would hang: give up after timeoutMs and fail the test.
inline ToolRun runTool(const QString& tool, const QStringList& args, int timeoutMs = 30000,
                       const char* locale = kJapaneseLocale)
{
    const QString program = QStringLiteral(YORNE_BINARY_DIR "/bin/") + tool;
    EXPECT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setProcessEnvironment(toolEnvironment(locale));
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
