#include "remotedesktop/DesktopEntry.h"

#include <QList>

namespace {
// The first word of an Exec value: up to the first space, or a quoted word with its escapes undone.
QString firstWord(const QString &value)
{
    if (!value.startsWith(QLatin1Char('"')))
        return value.section(QLatin1Char(' '), 0, 0);
    QString word;
    for (qsizetype i = 1; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('"'))
            return word;
        if (c == QLatin1Char('\\') && i + 1 < value.size())
            word += value.at(++i);
        else
            word += c;
    }
    return {}; // an unclosed quote: no program
}
} // namespace

QString desktopEntryProgram(const QByteArray &contents)
{
    bool inEntry = false;
    for (const QByteArray &rawLine : contents.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (inEntry && equals > 0 && line.left(equals).trimmed() == "Exec")
            return firstWord(QString::fromUtf8(line.mid(equals + 1)).trimmed());
    }
    return {};
}
