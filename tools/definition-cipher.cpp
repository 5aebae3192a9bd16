// Turns a readable device definition (JSON) into the definition file that
// the program loads from its "Devices" folder: checked, then stored with the
// file header and, in mode 7, enciphered with the definition key.

#include "core/Json.h"
#include "core/JsonStreams.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Returns the exit code 1, so that main can print the reason and leave in a single return
// statement.
int fail(const QString& message)
{
    QTextStream(stderr) << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a Voltrim device definition file."));
    parser.addHelpOption();
    const QCommandLineOption modeOption(QStringLiteral("mode"),
        QStringLiteral("File mode: 0 plain, 7 enciphered (default)."), QStringLiteral("mode"),
        QStringLiteral("7"));
    const QCommandLineOption keyOption(QStringLiteral("key"),
        QStringLiteral("Key of mode 7: four hexadecimal words separated by blanks."), QStringLiteral("key"));
    parser.addOption(modeOption);
    parser.addOption(keyOption);
    parser.addPositionalArgument(QStringLiteral("source"), QStringLiteral("The definition as JSON."));
    parser.addPositionalArgument(QStringLiteral("target"), QStringLiteral("The definition file to write."));
    // Prints and exits by itself on --help or an unknown option, so the code below sees only
    // options that were declared above.
    parser.process(application);

    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        return fail(QStringLiteral("Expected a source and a target file."));
    // toInt gives 0 for text that is no number, and 0 is a valid mode: without this flag "--mode
    // x" would pass as mode 0 and write a plain file.
    bool modeOk = false;
    const int mode = parser.value(modeOption).toInt(&modeOk);
    if (!modeOk || mode < 0 || mode > JsonBinFileReader::CipheredMode)
        return fail(QStringLiteral("The mode must be 0 to 7."));
    // Filled in for mode 7 only; with modes 0 to 6 a --key on the command line is not looked at.
    XxteaKey key {};
    if (mode == JsonBinFileReader::CipheredMode) {
        const std::optional<XxteaKey> given = xxteaKeyFromText(parser.value(keyOption).toLatin1());
        if (!given)
            return fail(QStringLiteral("Mode 7 needs a key of four hexadecimal words."));
        key = *given;
    }

    QFile source(files.at(0));
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(files.at(0), source.errorString()));
    // The same bytes are parsed below and then passed to binFileImage, so what was checked is what
    // gets stored, even if the source changes on disk meanwhile.
    const QByteArray payload = source.readAll();

    // The program's own parser judges the source, so a definition that
    // would not load never reaches the program's folder.
    Json json;
    JsonByteArrayReader reader(payload);
    const JsonStatus status = json.parse(reader);
    // Well-formed JSON is refused too when its root is not an array; the message then carries the
    // status of a successful parse.
    if (status != JsonError::Ok || !json.root().asArray())
        return fail(QStringLiteral("%1:%2: not a definition (status %3)")
                        .arg(files.at(0))
                        .arg(json.line())
                        .arg(status));

    // QSaveFile writes to a temporary file and replaces the target only on commit, so an existing
    // definition survives any failure up to there.
    QSaveFile target(files.at(1));
    if (!target.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("%1: %2").arg(files.at(1), target.errorString()));
    const QByteArray image = binFileImage(payload, mode, key);
    // After a short write commit is not reached, and the unfinished file is discarded when target
    // goes out of scope.
    if (target.write(image) != image.size() || !target.commit())
        return fail(QStringLiteral("%1: %2").arg(files.at(1), target.errorString()));
    return 0;
}
