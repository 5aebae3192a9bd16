#pragma once

// The Python interpreter that "python3" on the PATH runs, asked once per test
// program. A version manager's stand-in on the PATH (pyenv's shim) runs a
// few dozen shell steps to choose the interpreter at every start, seconds on
// a busy machine; the interpreter it chose starts at once.

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// Empty when there is no python3 on the PATH; the name found on the PATH
// when the interpreter does not say where it is.
inline QString pythonProgram()
{
    static const QString program = [] {
        const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (onPath.isEmpty())
            return onPath;
        QProcess python;
        python.start(onPath, { QStringLiteral("-c"), QStringLiteral("import sys; print(sys.executable)") });
        const QString chosen = python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit
                && python.exitCode() == 0
            ? QString::fromLocal8Bit(python.readAllStandardOutput()).trimmed()
            : QString();
        return QFileInfo(chosen).isExecutable() ? chosen : onPath;
    }();
    return program;
}
