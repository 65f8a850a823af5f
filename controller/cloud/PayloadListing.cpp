#include "PayloadListing.h"
#include "BoundedTar.h"
#include "ValdUpdateCreator.h"

#include <QCryptographicHash>
#include <QDir>
#include <QList>

namespace {

// A name as tar lists it in its "c" quoting: within double quotes, with C
// escapes and three-digit octal for every other byte. Returns the position
// after the closing quote, or -1.
int unquoted(const QByteArray &line, int from, QByteArray &name)
{
    if (from < 0 || line.at(from) != '"')
        return -1;
    for (int i = from + 1; i < line.size(); ++i) {
        char c = line.at(i);
        if (c == '"')
            return i + 1;
        if (c != '\\') {
            name += c;
            continue;
        }
        if (++i >= line.size())
            return -1;
        c = line.at(i);
        if (c >= '0' && c <= '3') {
            if (i + 2 >= line.size())
                return -1;
            const char c1 = line.at(i + 1), c2 = line.at(i + 2);
            if (c1 < '0' || c1 > '7' || c2 < '0' || c2 > '7')
                return -1;
            name += char(((c - '0') << 6) | ((c1 - '0') << 3) | (c2 - '0'));
            i += 2;
            continue;
        }
        switch (c) {
        case 'a': name += '\a'; break;
        case 'b': name += '\b'; break;
        case 'f': name += '\f'; break;
        case 'n': name += '\n'; break;
        case 'r': name += '\r'; break;
        case 't': name += '\t'; break;
        case 'v': name += '\v'; break;
        default: name += c; break;
        }
    }
    return -1;
}

QByteArray nameKey(const QString &name)
{
    return QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256);
}

// A name as far as a message shows it.
QString shown(const QString &name)
{
    return name.size() > 100 ? name.left(100) + QStringLiteral("...") : name;
}

}

bool PayloadListing::isSafeMemberName(const QString &name)
{
    QString n = name;
    if (n.endsWith(QLatin1Char('/')))
        n.chop(1);
    if (n.isEmpty() || n.toUtf8().size() > MAX_NAME_BYTES || n.startsWith(QLatin1Char('/')) || QDir::cleanPath(n) != n
        || n == QLatin1String("..") || n.startsWith(QLatin1String("../")) || n == QLatin1String("."))
        return false;
    for (const QChar c : n) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

// A member the reader may take for the command file: a file at the top
// whose name decodes to the command file's.
bool PayloadListing::isCommandFile(const QString &name)
{
    return !name.contains(QLatin1Char('/'))
            && ValdUpdateCreator::decodeName(name) == QLatin1String(ValdUpdateCreator::COMMAND_FILE);
}

// One line of "tar -tv --numeric-owner --quoting-style=c": mode, uid/gid,
// size, date, time, the quoted name. Judged as tar writes it: only a digest
// of the name is kept.
bool PayloadListing::takeListed(const QByteArray &line, const UpdateSignature::tLimits &limits, tListing &listing,
                                QString &error)
{
    if (++listing.members > limits.maxMembers) {
        error = QStringLiteral("the archive holds more than %1 members").arg(limits.maxMembers);
        return false;
    }
    const char type = line.isEmpty() ? '?' : line.at(0);
    const int quote = line.indexOf('"');
    QByteArray raw;
    const int end = unquoted(line, quote, raw);
    QString name = QString::fromUtf8(raw);
    if (end < 0 || end != line.size()) {
        error = QStringLiteral("member name cannot be read");
        return false;
    }
    if (!isSafeMemberName(name)) {
        error = QStringLiteral("member name leaves the work folder: ") + shown(name);
        return false;
    }
    if (type != '-' && type != 'd') {
        error = QStringLiteral("member is neither a file nor a folder: ") + shown(name);
        return false;
    }
    const QList<QByteArray> fields = line.left(quote).simplified().split(' ');
    bool sized = false;
    const qint64 size = fields.size() > 2 ? fields.at(2).toLongLong(&sized) : 0;
    // Only files carry data.
    if (type == '-' && (!sized || size < 0)) {
        error = QStringLiteral("member size cannot be read");
        return false;
    }
    // Compared before adding: the sum of two huge sizes would wrap round.
    if (sized && size > 0 && size > limits.maxBytes - listing.bytes) {
        error = QStringLiteral("the archive expands to more than %1 bytes").arg(limits.maxBytes);
        return false;
    }
    listing.bytes += sized && size > 0 ? size : 0;
    // The command file is read and decoded whole: judged here, before
    // anything is written.
    if (type == '-' && isCommandFile(name) && size > limits.maxCommandBytes) {
        error = QStringLiteral("the command file holds %1 bytes, more than %2").arg(size).arg(limits.maxCommandBytes);
        return false;
    }
    if (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    const QByteArray key = nameKey(name);
    if (listing.seen.contains(key)) {
        error = QStringLiteral("member appears twice: ") + shown(name);
        return false;
    }
    listing.seen.insert(key);
    return true;
}

// The listing is judged while tar produces it, so that a bomb is refused at
// its first oversized header rather than after decompressing all of it.
bool PayloadListing::check(const QString &payload, const QStringList &tarOptions, const UpdateSignature::tLimits &limits,
                           QString &error)
{
    tListing listing;
    BoundedTar tar(limits);
    tar.takeLines(MAX_LISTING_LINE, QStringLiteral("a member name is longer than a path can be"),
                  [&](const QByteArray &line, QString &lineError) { return takeListed(line, limits, listing, lineError); });
    // -P: the names as they stand in the archive, not as tar would trim them.
    if (tar.run(payload, QStringList { QStringLiteral("-tvP"), QStringLiteral("--numeric-owner"),
                                       QStringLiteral("--quoting-style=c") } + tarOptions))
        return true;
    error = tar.error().isEmpty() ? QStringLiteral("the archive cannot be listed") : tar.error();
    return false;
}
