#include "KeyValueLines.h"

#include "CharacterProperties.h"

#include <QList>
#include <QStringView>

std::vector<KeyValueLine> keyValueLines(const QString &text)
{
    std::vector<KeyValueLine> lines;
    int number = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++number;
        if (line.endsWith(u'\r'))
            line.chop(1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype colon = line.indexOf(u':');
        if (colon <= 0) {
            lines.push_back({number, QString(), line.toString()});
            continue;
        }
        lines.push_back({number, line.left(colon).trimmed().toString().toLower(), line.mid(colon + 1).trimmed().toString()});
    }
    return lines;
}

namespace {
QString shownPath(const QString &path)
{
    QString shown;
    const QList<uint> codes = path.toUcs4();
    for (const uint code : codes) {
        const char32_t c = char32_t(code);
        shown += CharacterProperties::isPrintable(c) ? QString::fromUcs4(&c, 1) : CharacterProperties::codePointText(c);
    }
    return shown;
}
} // namespace

QString fileProblem(const QString &file, int line, const QString &why)
{
    const QString shown = shownPath(file);
    return line > 0 ? QStringLiteral("%1: line %2: %3").arg(shown).arg(line).arg(why) : QStringLiteral("%1: %2").arg(shown, why);
}
