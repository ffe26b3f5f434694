#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace korvu {

// What the command line asks of a start that opens the window.
struct StartOptions
{
    // The television presentation instead of the desktop one.
    bool tv = false;
    // An address or an absolute file URL to play at once; empty for none.
    QString media;
};

// The options and the one positional argument the executable accepts.
class CommandLine
{
public:
    CommandLine();

    // Reads `arguments` (the program name first); false, with errorText(),
    // on an unknown option or more than one media argument.
    bool read(const QStringList &arguments);
    QString errorText() const { return m_error; }

    // --help or --version: the start only prints its answer.
    bool answersAlone() const;
    // The help text or the version line, ending with a line break.
    QString answer() const;

    // `environmentTv` is the KORVU_TV switch. A media argument with a scheme
    // is kept as it is; anything else is a file path, relative ones resolved
    // against `workingDirectory`.
    StartOptions startOptions(bool environmentTv, const QString &workingDirectory) const;

private:
    bool wantsHelp() const;

    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
    QCommandLineOption m_tv;
    QString m_error;
    QString m_program;
};

} // namespace korvu
