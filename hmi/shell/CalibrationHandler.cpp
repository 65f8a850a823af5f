/*
 * Loads the JSON settings file named by CmdOptions and answers lookups from it. init reads the
 * file into mpJsonObject and then checks its version, so the command line has to be parsed before
 * init, and init has to run before the getters can give values from the file. Lookups start at
 * top(), so missing keys and wrong types come out as empty values without a null check. A getter
 * with an output argument leaves it untouched when it returns false.
 */
#include "CalibrationHandler.h"

#include "CmdOptions.h"
#include "SysEnv.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>

// getTranslations requires a file name for each key in this list, so adding a language here makes
// it mandatory in the settings file.
QList<QString> JSON_KEYS::LANGUAGES()
{
    static const char *const keys[] = { GERMAN, FRENCH, SPANISH, PORTUGUESE, ITALIAN, NETHERLANDS, DANISH,
                                        SWEDISH, FINNISH, POLISH, HUNGARIAN, JAPANESE, BULGARIAN, CZECH,
                                        GREEK, ESTONIAN, IRISH, CROATIAN, LITHUANIAN, MALTESE, ROMANIAN,
                                        SLOVAK, SLOVENIAN, TURKISH, UKRANIAN };
    QList<QString> list;
    for (const char *key : keys)
        list.append(QString::fromLatin1(key));
    return list;
}

CalibrationHandler::~CalibrationHandler()
{
    delete mpJsonObject;
}

// The object is stored before its version is checked. After a mismatch init returns false, but the
// getters still read from the loaded file.
bool CalibrationHandler::init()
{
    qDebug("CalHandler::init ");
    if (!readFile())
        return false;
    return checkVersion();
}

bool CalibrationHandler::readFile()
{
    const QString path = CmdOptions::mConfigFilePath;
    qDebug().noquote() << " path = " << path;
    QFile file(SysEnv::path(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCritical(" problem opening json config file");
        return false;
    }
    const QByteArray raw = file.readAll();
    file.close();
    // The text ends at the first NUL byte.
    const QString text = QString::fromUtf8(raw.constData(), qstrnlen(raw.constData(), uint(raw.size())));
    // A file that begins with a NUL byte also ends here.
    if (text.isEmpty()) {
        qCritical("json config file is empty");
        return false;
    }
    // The earlier object is deleted only after the new text was read, so a failed read keeps the
    // old settings.
    delete mpJsonObject;
    // Broken JSON gives an empty object and still returns true; checkVersion then sees version 0.0
    // and makes init fail.
    mpJsonObject = new QJsonObject(QJsonDocument::fromJson(text.toUtf8()).object());
    return true;
}

bool CalibrationHandler::checkVersion()
{
    const QJsonObject obj = top();
    const int major = obj.value(QLatin1String(JSON_KEYS::VER_MAJOR)).toInt(0);
    const int minor = obj.value(QLatin1String(JSON_KEYS::VER_MINOR)).toInt(0);
    qDebug("json config version %d.%d. Runtime json version %d.%d", major, minor, VERSION_MAJOR, VERSION_MINOR);
    // Both numbers have to be equal: with 1.2 expected, 1.1 and 1.3 are both refused.
    if (major == VERSION_MAJOR && minor == VERSION_MINOR)
        return true;
    qCritical("incorrect version ");
    return false;
}

QString CalibrationHandler::getEngAccessCode() const
{
    const QJsonValue code = top().value(QLatin1String(JSON_KEYS::ENG_ACCESS_CODE));
    // A code written as a JSON number is not a string, so it gives the default just as an empty or
    // absent one does.
    return code.isString() && !code.toString().isEmpty() ? code.toString()
                                                         : QLatin1String(JSON_KEYS::DEFAULT_ENG_ACCESS_CODE);
}

QJsonObject CalibrationHandler::top() const
{
    return mpJsonObject ? *mpJsonObject : QJsonObject();
}

QString CalibrationHandler::getDirectory(const QJsonObject &obj)
{
    QString dir = obj.value(QLatin1String(JSON_KEYS::DIR)).toString();
    // "data/db" becomes "data/db/", so callers can append a file name directly. An empty directory
    // stays empty, because a lone slash would mean the root.
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir.append(QLatin1Char('/'));
    return dir;
}

bool CalibrationHandler::getDatabaseDir(const char *key, QString &dir)
{
    const QJsonValue value = top().value(QLatin1String(key));
    if (!value.isObject()) {
        qWarning("type error ");
        return false;
    }
    dir = getDirectory(value.toObject());
    // Only a section that is not an object counts as a failure; an empty directory is logged and
    // still returned with true.
    if (dir.isEmpty())
        qWarning("directory is empty");
    return true;
}

bool CalibrationHandler::getPersistencePath(QString &dir)
{
    return getDatabaseDir(JSON_KEYS::PERSISTENCE, dir);
}

bool CalibrationHandler::getDmgCatalogPath(QString &dir)
{
    return getDatabaseDir(JSON_KEYS::CATALOG, dir);
}

bool CalibrationHandler::getFileHandler_getFolderSuffix(QString &suffix)
{
    const QString value = top().value(QLatin1String(JSON_KEYS::FILEHANDLER)).toObject()
                                  .value(QLatin1String(JSON_KEYS::FOLDER_SUFFIX)).toString();
    if (value.isEmpty()) {
        qWarning("problem with %s.%s", JSON_KEYS::FILEHANDLER, JSON_KEYS::FOLDER_SUFFIX);
        return false;
    }
    suffix = value;
    return true;
}

bool CalibrationHandler::getLocationValue(QString &out, const char *location, const char *key)
{
    // Follows three levels, for example filehandler, sd, path. toObject gives an empty object for
    // a missing or wrongly typed level, so a gap anywhere ends as an empty string.
    const QString value = top().value(QLatin1String(JSON_KEYS::FILEHANDLER)).toObject()
                                  .value(QLatin1String(location)).toObject()
                                  .value(QLatin1String(key)).toString();
    if (value.isEmpty()) {
        qWarning("problem with %s.%s.%s", JSON_KEYS::FILEHANDLER, location, key);
        return false;
    }
    out = value;
    return true;
}

bool CalibrationHandler::getPath(QString &path, const char *location)
{
    return getLocationValue(path, location, JSON_KEYS::PATH);
}

bool CalibrationHandler::getBlk(QString &blk, const char *location)
{
    return getLocationValue(blk, location, JSON_KEYS::MMCBLK);
}

bool CalibrationHandler::getFileHandler_getSDLocation(QString &path)
{
    return getPath(path, JSON_KEYS::SD_LOCATION);
}

bool CalibrationHandler::getFileHandler_MMCLocation(QString &path)
{
    return getPath(path, JSON_KEYS::MMC_LOCATION);
}

bool CalibrationHandler::getFileHandler_getUSBLocation(QString &path)
{
    return getPath(path, JSON_KEYS::USB_LOCATION);
}

bool CalibrationHandler::getFileHandler_getSD_Blk(QString &blk)
{
    return getBlk(blk, JSON_KEYS::SD_LOCATION);
}

bool CalibrationHandler::getFileHandler_MMC_Blk(QString &blk)
{
    return getBlk(blk, JSON_KEYS::MMC_LOCATION);
}

bool CalibrationHandler::getFileHandler_getUSB_Blk(QString &blk)
{
    return getBlk(blk, JSON_KEYS::USB_LOCATION);
}

bool CalibrationHandler::getTranslations(QMap<QString, QString> &files)
{
    const QJsonValue value = top().value(QLatin1String(JSON_KEYS::TRANSLATIONS));
    if (!value.isObject()) {
        qWarning("type error ");
        return false;
    }
    const QJsonObject obj = value.toObject();
    const QString dir = getDirectory(obj);
    // The names are gathered in a local map, so the caller's map is either replaced by a complete
    // one or not changed.
    QMap<QString, QString> result;
    const QList<QString> keys = JSON_KEYS::LANGUAGES();
    for (const QString &key : keys) {
        const QString name = obj.value(key).toString();
        if (name.isEmpty()) {
            qWarning().noquote() << "problem with translations." << key;
            return false;
        }
        // The directory "lang" and the name "a.qm" give "lang/a.qm"; without a directory the name
        // stands alone.
        result.insert(key, dir + name);
    }
    files = result;
    return true;
}
