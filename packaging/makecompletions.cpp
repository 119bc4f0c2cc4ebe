// Writes the shell completions of the installed command, made from the command line's
// option table while the program is built.
// Usage: makecompletions FOLDER   (writes zorbel2 for bash, _zorbel2 for zsh, zorbel2.fish)
#include <CommandLine.h>

#include <QSaveFile>

#include <cstdio>

namespace {
bool write(const QString &path, const QString &script)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(script.toUtf8()) >= 0 && file.commit())
        return true;
    std::fprintf(stderr, "makecompletions: cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
    return false;
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makecompletions FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + u'/';
    const QString command = QStringLiteral("zorbel2");
    const bool written = write(folder + command, bashCompletion(command))
        && write(folder + u'_' + command, zshCompletion(command))
        && write(folder + command + QStringLiteral(".fish"), fishCompletion(command));
    return written ? 0 : 1;
}
