#pragma once

#include <QStringList>
#include <QtGlobal>

// Records the warnings logged while it lives, such as those of a QML view or of Qt itself.
class WarningRecorder
{
public:
    WarningRecorder()
    {
        current() = this;
        previous = qInstallMessageHandler(&WarningRecorder::handle);
    }
    ~WarningRecorder()
    {
        qInstallMessageHandler(previous);
        current() = nullptr;
    }
    QStringList warnings;

private:
    static WarningRecorder*& current()
    {
        static WarningRecorder* recorder = nullptr;
        return recorder;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        WarningRecorder* recorder = current();
        if (recorder && type != QtDebugMsg && type != QtInfoMsg)
            recorder->warnings.append(message);
        if (recorder && recorder->previous)
            recorder->previous(type, context, message);
    }
    QtMessageHandler previous = nullptr;
};
