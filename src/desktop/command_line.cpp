/*
 * Parses the start's arguments and turns them into either a text to print or a StartOptions.
 * read() has to come first, since the other methods query what it left in m_parser and m_program.
 * It may run again on another list, which replaces the earlier result.
 */
#include "desktop/command_line.h"

#include "app/app_version.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace korvu {

// m_help and m_version are filled from m_parser, so m_parser has to stay declared before them.
CommandLine::CommandLine()
    : m_help(m_parser.addHelpOption())
    , m_version(m_parser.addVersionOption())
    , m_tv(QStringLiteral("tv"), QStringLiteral("Avvia la presentazione televisiva (come KORVU_TV=1)."))
{
    m_parser.setApplicationDescription(QStringLiteral("Lettore IPTV per pannelli Xtream."));
    m_parser.addOption(m_tv);
    m_parser.addPositionalArgument(QStringLiteral("media"), QStringLiteral("Indirizzo o file da riprodurre subito."),
        QStringLiteral("[indirizzo|file]"));
}

bool CommandLine::read(const QStringList &arguments)
{
    m_program = QFileInfo(arguments.value(0)).fileName();
    // parse() only reports a failure, where process() would print and end the program itself.
    if (!m_parser.parse(arguments)) {
        m_error = m_parser.errorText();
        return false;
    }
    if (m_parser.positionalArguments().size() > 1) {
        m_error = QStringLiteral("Un solo indirizzo o file alla volta.");
        return false;
    }
    m_error.clear();
    return true;
}

bool CommandLine::answersAlone() const
{
    return wantsHelp() || m_parser.isSet(m_version);
}

bool CommandLine::wantsHelp() const
{
    // addHelpOption() also registers --help-all, which the option it returns does not cover.
    return m_parser.isSet(m_help) || m_parser.isSet(QStringLiteral("help-all"));
}

QString CommandLine::answer() const
{
    // Without an application object yet, the parser does not know the
    // program's name.
    if (wantsHelp())
        return m_parser.helpText().replace(QStringLiteral("<executable_name>"), m_program);
    return QCoreApplication::applicationName() + u' ' + appVersionText() + u'\n';
}

StartOptions CommandLine::startOptions(bool environmentTv, const QString &workingDirectory) const
{
    StartOptions options;
    options.tv = environmentTv || m_parser.isSet(m_tv);
    const QStringList positional = m_parser.positionalArguments();
    if (!positional.isEmpty())
        options.media
            = QUrl::fromUserInput(positional.constFirst(), workingDirectory, QUrl::AssumeLocalFile).toString();
    return options;
}

} // namespace korvu
