#include "ParsedOptions.h"

#include <memory>

ParsedOptions::ParsedOptions() : m_parser(std::make_shared<QCommandLineParser>())
{
    for (const CommandLineOption &option : commandLineOptions()) {
        if (!option.names.isEmpty())
            m_parser->addOption(QCommandLineOption(option.names, QString(), option.valueName));
    }
}

std::optional<ParsedOptions> ParsedOptions::parse(const QStringList &arguments, QString *message)
{
    ParsedOptions parsed;
    if (parsed.m_parser->parse(arguments))
        return parsed;
    const QStringList unknown = parsed.m_parser->unknownOptionNames();
    if (!unknown.isEmpty()) {
        *message = QStringLiteral("unknown option '%1'").arg(optionSpelling(unknown.first()));
        return std::nullopt;
    }
    *message = parsed.m_parser->errorText();
    if (message->endsWith(u'.'))
        message->chop(1);
    if (!message->isEmpty())
        (*message)[0] = message->at(0).toLower();
    return std::nullopt;
}

bool ParsedOptions::isSet(OptionId id) const
{
    return m_parser->isSet(commandLineOption(id).names.first());
}

QString ParsedOptions::value(OptionId id) const
{
    return m_parser->value(commandLineOption(id).names.first());
}
