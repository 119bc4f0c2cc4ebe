#pragma once
// The command line as the option table reads it.

#include "Options.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class ParsedOptions
{
public:
    // Reads the arguments (the program's name first); on failure the message says why,
    // in the command line's words.
    static std::optional<ParsedOptions> parse(const QStringList &arguments, QString *message);

    bool isSet(OptionId id) const;
    QString value(OptionId id) const;
    // The value when given, a null text otherwise.
    QString valueIfSet(OptionId id) const { return isSet(id) ? value(id) : QString(); }
    QStringList positional() const { return m_parser->positionalArguments(); }

private:
    ParsedOptions();
    std::shared_ptr<QCommandLineParser> m_parser; // QCommandLineParser cannot be copied
};
