#include "MQTTHandler.h"
#include "CalibrationHandler.h"
#include "CmdOptions.h"
#include "DravikMain.h"
#include "Fyldex.h"
#include "PathGuard.h"
#include "Sha256.h"
#include "SysEnv.h"
#include "TransferFile.h"

#include <QDebug>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <memory>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace VALD_MQTT;

constexpr const char MQTTHandler::SW_VERSION[];

MQTTHandler::MQTTHandler(DravikMain &main, QObject *parent)
    : MQTTData(parent)
    , mMain(main)
{
    connect(&mMain, &DravikMain::sendFWUpdateStatus, this, &MQTTHandler::handedUpdateEnded);
}

MQTTHandler::~MQTTHandler()
{
    if (mUploadWriter) {
        mUploadWriter->wait();
        delete mUploadWriter;
    }
}

void MQTTHandler::init(bool mmc, bool sd, bool usb)
{
    mbMMCSupported = mmc;
    mbSDSupported = sd;
    mbUSBSupported = usb;
    removeUploadLeftovers();
    MQTTBase::init(SysEnv::setting("LOCAL_MQTT_HOST", QStringLiteral("127.0.0.1")),
                   SysEnv::port("LOCAL_MQTT_PORT", 1883));
}

// An upload cut short (the program killed, the power gone) leaves its
// hidden file in the card's root; nothing writes there before this runs.
void MQTTHandler::removeUploadLeftovers()
{
    for (const eFILE_SYSTEM_TYPES card : { FS_SDCARD, FS_INTERNAL, FS_USB }) {
        const QString location = isCardSupported(card) ? cardLocation(card) : QString();
        if (location.isEmpty())
            continue;
        for (const QString &leftover : TransferFile::removeLeftovers(SysEnv::path(location)))
            qWarning().noquote() << "removed an upload cut short:" << leftover;
    }
}

bool MQTTHandler::isCardSupported(eFILE_SYSTEM_TYPES card)
{
    switch (card) {
    case FS_SDCARD: return mbSDSupported;
    case FS_INTERNAL: return mbMMCSupported;
    case FS_USB: return mbUSBSupported;
    }
    return false;
}

bool MQTTHandler::isCardConnected(eFILE_SYSTEM_TYPES card)
{
    return isCardSupported(card);
}

void MQTTHandler::connectedToBroker(bool connected)
{
    qDebug().noquote() << "MQTTHandler::connectedToBroker " << (connected ? "true" : "false");
    if (!connected)
        return;
    publishHeldMessages();
    subscribeToSignals({ QStringLiteral("cob/onoff/+") });

    QString boardID;
    if (CalibrationHandler *calibration = mMain.calibration())
        calibration->getBoardID(boardID);
    update_device_status_info(QStringLiteral("N/A"), QString::number(CmdOptions::mSerialNum),
                              QString::fromUtf8(CmdOptions::mUUID), boardID);
    updateBtnBrdVers(mBtnBrdVersion.toInt());
}

void MQTTHandler::topicSubscribed(QString, bool, uchar)
{
}

// ---- values the controller reports directly ----

void MQTTHandler::updateBattLevel(int pct)
{
    mBattLevel = pct;
    update_device_status_battery_statusBattery(pct);
}

void MQTTHandler::updateBattCharging(bool isCharging)
{
    mbBattCharging = isCharging;
    update_device_status_battery_statusCharging(isCharging);
}

void MQTTHandler::updateSWVersions(bool request)
{
    update_device_status_version(QString::fromLatin1(SW_VERSION), mBtnBrdVersion, request);
}

void MQTTHandler::updateBtnBrdVers(int version)
{
    const QString text = QString::number(version);
    if (text == mBtnBrdVersion)
        return;
    mBtnBrdVersion = text;
    updateSWVersions(false);
}

void MQTTHandler::updateRqHostCapture(int action)
{
    update_media_status_capture(static_cast<eMEDIA_CAPTURE>(action));
}

void MQTTHandler::updateMediaStatus(int status)
{
    const bool known = status == MEDIA_STATUS_READY || status == MEDIA_STATUS_CAPTURING;
    update_media_status_status(known ? static_cast<eMEDIA_STATUS>(status) : MEDIA_STATUS_NOT_READY);
}

// ---- request operations ----

namespace {

const char *const DEFAULT_MFG_ACCESS_CODE = "Pumq4wyd7k";

bool is(const QString &leaf, const char *word)
{
    return leaf == QLatin1String(word);
}

const char *cardLogName(eFILE_SYSTEM_TYPES card)
{
    switch (card) {
    case FS_SDCARD: return "sdcard";
    case FS_INTERNAL: return "mmc";
    case FS_USB: return "usb";
    }
    return "???";
}

VALD_FILE_HANDLER::eStorageType storageOf(eFILE_SYSTEM_TYPES card)
{
    switch (card) {
    case FS_SDCARD: return VALD_FILE_HANDLER::SD_CARD;
    case FS_INTERNAL: return VALD_FILE_HANDLER::INTERNAL_MEMORY;
    case FS_USB: return VALD_FILE_HANDLER::USB_STORAGE;
    }
    return static_cast<VALD_FILE_HANDLER::eStorageType>(-1);
}

}

void MQTTHandler::invalidTopic()
{
    update_device_error(DEVICE_ERROR_INVALID_TOPIC);
}

void MQTTHandler::device_status_battery(QString leaf)
{
    if (is(leaf, SUBTOPIC_GET_BATT))
        update_device_status_battery_statusBattery(mBattLevel);
    else if (is(leaf, SUBTOPIC_GET_CHARGE))
        update_device_status_battery_statusCharging(mbBattCharging);
    else
        invalidTopic();
}

void MQTTHandler::device_status_info(QString)
{
    // Published once, when the broker connects.
    invalidTopic();
}

void MQTTHandler::device_status_version(QString leaf)
{
    if (is(leaf, SUBTOPIC_GET))
        updateSWVersions(true);
    else
        invalidTopic();
}

void MQTTHandler::device_status_time(QString leaf, QString text)
{
    if (is(leaf, SUBTOPIC_GET)) {
        qDebug() << "get device date and time";
        update_device_status_time(deviceTimeText(mDateFormat, mTimeFormat, mDateTime));
    } else if (is(leaf, SUBTOPIC_SET)) {
        qDebug().noquote() << "set device date and time: " << text;
        // The clock's record is locked; date first, then time, in this thread.
        if (!mMain.clockHandler()->setDateAndTime(text))
            update_device_error(DEVICE_ERROR_INVALID_PAYLOAD);
    } else {
        invalidTopic();
    }
}

void MQTTHandler::device_status_hdmi(QString leaf, QString text)
{
    if (is(leaf, SUBTOPIC_GET)) {
        qDebug() << "get device hdmi status";
        updateHDMIStatus(mHDMIStatus);
    } else if (is(leaf, SUBTOPIC_SET)) {
        qDebug().noquote() << "set device hdmi status: " << text;
        mHDMIStatus = text;
        emit hdmiStatus(text);
    } else {
        invalidTopic();
    }
}

void MQTTHandler::device_status_mic(QString, int)
{
}

void MQTTHandler::device_upgrade(QString leaf, QString text)
{
    if (deferWhileWriting([this, leaf, text] { device_upgrade(leaf, text); }, false,
                          qint64(text.size()) * qint64(sizeof(QChar))))
        return;
    if (!is(leaf, SUBTOPIC_START)) {
        invalidTopic();
        return;
    }
    if (refusedWhileUpdating("transfer start refused: an update is running", QString()))
        return;
    mUpgradeChecksum = text;
    // An upload verified against an earlier checksum no longer counts.
    mVerifiedPath.clear();
    emit updateUpgradeEvent(DK_TYPES::APP_STATUS_SW_UPDATE_BATT_CHECK_IN_PROGRESS);
}

void MQTTHandler::imager_LED(QString leaf, uchar level)
{
    if (is(leaf, SUBTOPIC_GET)) {
        qDebug() << "get LED led";
        update_imager_led_status(static_cast<uchar>(mLedLevel & 0xFF));
    } else if (is(leaf, SUBTOPIC_SET)) {
        qDebug() << "set LED to" << level;
        emit ledAction(0, level);
    } else if (is(leaf, SUBTOPIC_INCREMENT)) {
        qDebug() << "increment the LED";
        emit ledAction(1, 0);
    } else if (is(leaf, SUBTOPIC_DECREMENT)) {
        qDebug() << "decrement the LED";
        emit ledAction(2, 0);
    } else {
        invalidTopic();
    }
}

void MQTTHandler::imager_zoom(QString leaf, double zoom)
{
    if (is(leaf, SUBTOPIC_GET)) {
        qDebug() << "get zoom lvl";
        update_imager_zoom_status(mZoomLevel);
    } else if (is(leaf, SUBTOPIC_SET)) {
        qDebug() << "set the zoom to " << zoom;
        emit zoomAction(0, zoom);
    } else if (is(leaf, SUBTOPIC_INCREMENT)) {
        qDebug() << "increment the zoom";
        emit zoomAction(1, 0.0);
    } else if (is(leaf, SUBTOPIC_DECREMENT)) {
        qDebug() << "decrement the zoom";
        emit zoomAction(2, 0.0);
    } else {
        invalidTopic();
    }
}

void MQTTHandler::imager_camera(QString leaf, uchar)
{
    // One camera on this unit, always the first.
    if (is(leaf, SUBTOPIC_GET)) {
        qDebug() << "get camidx ";
        update_imager_camera_status(0);
    } else if (is(leaf, SUBTOPIC_GET_NCAMS)) {
        qDebug() << "get number of cams";
        update_imager_camera_ncams(1);
    } else {
        invalidTopic();
    }
}

void MQTTHandler::imager_UIU(QString leaf, bool enable)
{
    if (is(leaf, SUBTOPIC_GET)) {
        qDebug() << "get UIU status";
        updateUIUEnabled(mbUIUEnabled);
    } else if (is(leaf, SUBTOPIC_SET)) {
        qDebug() << "set UIU " << (enable ? "ON" : "OFF");
        emit UIUAction(0, enable);
    } else if (is(leaf, SUBTOPIC_TOGGLE)) {
        qDebug() << "toggle the UIU";
        emit UIUAction(3, false);
    } else {
        invalidTopic();
    }
}

void MQTTHandler::media_mode(QString, int)
{
}

void MQTTHandler::media_status(QString leaf)
{
    if (is(leaf, SUBTOPIC_GET))
        update_media_status_status(MEDIA_STATUS_NOT_READY);
    else
        invalidTopic();
}

void MQTTHandler::media_capture(eFILE_SYSTEM_TYPES, QString)
{
    invalidTopic();
}

void MQTTHandler::media_upload(eFILE_SYSTEM_TYPES card, QString leaf)
{
    media_capture(card, leaf);
}

void MQTTHandler::media_barcode(QString, bool)
{
}

void MQTTHandler::config_wifi(QString leaf, QString handle, QString text)
{
    if (is(leaf, SUBTOPIC_WIFI_OFF)) {
        qDebug().noquote() << "turn off wifi @" << handle;
        emit stopWifi();
    } else if (is(leaf, SUBTOPIC_SET_HOTSPOT)) {
        qDebug().noquote() << "switch back to hotspot @" << handle;
        emit setHotspot();
    } else if (is(leaf, SUBTOPIC_SET_INFRA_SSID)) {
        if (text.isEmpty()) {
            update_device_error(DEVICE_ERROR_INVALID_PAYLOAD);
            return;
        }
        mWifiHandle = handle;
        qDebug().noquote() << "set the ssid to " << text << "@" << handle;
        emit setSSID(text);
    } else if (is(leaf, SUBTOPIC_SET_INFRA_PASS)) {
        if (handle != mWifiHandle) {
            update_device_error(DEVICE_ERROR_INVALID_HANDLE);
            return;
        }
        if (text.isEmpty()) {
            update_device_error(DEVICE_ERROR_INVALID_PAYLOAD);
            return;
        }
        qDebug().noquote() << "set the password to " << "@" << handle;
        emit setPassphrase(text);
    } else {
        invalidTopic();
    }
}

void MQTTHandler::eng_log(QString leaf, QString handle)
{
    if (is(leaf, SUBTOPIC_GET))
        qDebug().noquote() << "get the log @" << handle;
    else if (is(leaf, SUBTOPIC_CLEAR))
        qDebug() << "clear the log ";
    else
        invalidTopic();
}

void MQTTHandler::eng_mfg(QString leaf, QString handle, QString text)
{
    if (!is(leaf, SUBTOPIC_SET_UUID)) {
        invalidTopic();
        return;
    }
    // The access code is a setting; a wrong one gets no answer at all.
    if (handle != SysEnv::setting("DRAVIK_MFG_ACCESS_CODE", QString::fromLatin1(DEFAULT_MFG_ACCESS_CODE)))
        return;
    if (text.isEmpty()) {
        update_device_error(DEVICE_ERROR_INVALID_PAYLOAD);
        return;
    }
    qDebug().noquote() << "set the uuid" << text;
}

// ---- file system and file transfer ----

void MQTTHandler::files_filesystem(eFILE_SYSTEM_TYPES card, QString leaf, QString handle)
{
    const VALD_FILE_HANDLER::eStorageType storage = storageOf(card);
    if (is(leaf, SUBTOPIC_GET_STATUS)) {
        update_files_filesystem_status(card, FILE_SYSTEM_READY, handle);
    } else if (is(leaf, SUBTOPIC_GET_SIZE)) {
        const qint64 bytes = Fyldex::getRemainingBytes(storage);
        update_files_filesystem_size(card, static_cast<qulonglong>(bytes < 0 ? 0 : bytes), handle);
    } else if (is(leaf, SUBTOPIC_GET_PCT)) {
        update_files_filesystem_pct(card, Fyldex::getRemainingPercent(storage), handle);
    } else if (is(leaf, SUBTOPIC_GET_FILELIST)) {
        update_files_filesystem_filelist(card, Fyldex::getJSONDirectoryContents(storage), handle);
    } else {
        qWarning().noquote() << "unhandled subtopic" << leaf;
        invalidTopic();
    }
}

void MQTTHandler::files_files(eFILE_SYSTEM_TYPES card, QString leaf, QString handle, QByteArray payload)
{
    if (deferWhileWriting([this, card, leaf, handle, payload] { files_files(card, leaf, handle, payload); },
                          is(leaf, SUBTOPIC_UPLOAD), payload.size()))
        return;
    if (is(leaf, SUBTOPIC_GET))
        processDownloadFile(card, textUpToNul(payload), handle);
    else if (is(leaf, SUBTOPIC_CREATE))
        processCreateFile(card, textUpToNul(payload), handle);
    else if (is(leaf, SUBTOPIC_UPLOAD))
        processUploadFile(card, payload, handle);
    else if (is(leaf, SUBTOPIC_UPDATE))
        processUpdateFile(card, textUpToNul(payload), handle);
    else if (is(leaf, SUBTOPIC_DELETE))
        processDeleteFile(card, textUpToNul(payload));
    else
        invalidTopic();
}

bool MQTTHandler::isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')))
        return false;
    if (QFile::encodeName(name).size() > NAME_MAX)
        return false;
    // The unit writes its uploads under such names and removes the ones
    // it finds unheld: a client's file of that form would go as a leftover.
    if (TransferFile::isTempName(name))
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString MQTTHandler::cardLocation(eFILE_SYSTEM_TYPES card) const
{
    QString location;
    CalibrationHandler *calibration = mMain.calibration();
    if (!calibration)
        return location;
    switch (card) {
    case FS_SDCARD: calibration->getFileHandler_getSDLocation(location); break;
    case FS_INTERNAL: calibration->getFileHandler_MMCLocation(location); break;
    case FS_USB: calibration->getFileHandler_getUSBLocation(location); break;
    }
    return location;
}

QString MQTTHandler::cardFilePath(eFILE_SYSTEM_TYPES card, const QString &name) const
{
    const QString location = cardLocation(card);
    if (location.isEmpty() || !isPlainFileName(name))
        return QString();
    const QString path = location.endsWith(QLatin1Char('/')) ? location + name : location + QLatin1Char('/') + name;
    // The upload is written under a longer name first: that one must fit too.
    if (QFile::encodeName(QFileInfo(TransferFile::tempPath(path)).fileName()).size() > NAME_MAX)
        return QString();
    return PathGuard::isInside(path, { location }) ? path : QString();
}

void MQTTHandler::processDownloadFile(eFILE_SYSTEM_TYPES card, QString name, QString handle)
{
    qDebug().noquote() << "REQUEST to download file:" << name << "from " << cardLogName(card) << "@" << handle;
    if (!isPlainFileName(name)) {
        update_device_error(DEVICE_ERROR_INVALID_PAYLOAD);
        return;
    }
    const QFileInfoList files = Fyldex::getDirectoryContents(storageOf(card), { name }, VALD_FILE_HANDLER::DCIM_FOLDERS);
    for (const QFileInfo &file : files) {
        if (!name.contains(file.baseName()))
            continue;
        qDebug().noquote() << "found file: " << file.absoluteFilePath();
        // A file goes out in one message, read whole into memory first.
        if (file.size() > ValdMqttClient::maxMessageBytes()) {
            qWarning().noquote() << "file too large to send:" << file.absoluteFilePath() << file.size();
            break;
        }
        update_files_files_file(card, file.absoluteFilePath(), handle);
        return;
    }
    update_device_error(DEVICE_ERROR_FILE_NOT_FOUND);
}

// While an update runs no transfer starts, writes or reports: its status
// would show in the middle of the install, and its file could take the
// place of the package being installed. Only the request gets its error;
// the running update and the transfer's state stay as they are.
bool MQTTHandler::refusedWhileUpdating(const char *refusal, const QString &subject)
{
    if (!mMain.isUpdateRunning())
        return false;
    qWarning().noquote() << refusal << subject;
    update_device_error(DEVICE_ERROR_INVALID_HANDLE);
    return true;
}

void MQTTHandler::processCreateFile(eFILE_SYSTEM_TYPES card, QString name, QString handle)
{
    if (refusedWhileUpdating("create refused: an update is running @", handle))
        return;
    mCreateHandle = handle;
    mVerifiedPath.clear();
    // An earlier transfer's verified upload stays on the card.
    mWrittenFile.release();
    qDebug().noquote() << "VALD_MQTT::REQUEST to create file:" << name << "on " << cardLogName(card) << "@" << handle;
    mCreatePath = cardFilePath(card, name);
    if (mCreatePath.isEmpty()) {
        qWarning().noquote() << "refused file name:" << name;
        update_device_error(DEVICE_ERROR_INVALID_PAYLOAD);
        mCreateHandle.clear();
        mCreateFile.setFileName(QString());
        emit updateUpgradeEvent(DK_TYPES::APP_STATUS_SW_UPDATE_DOWNLOAD_FAIL);
        return;
    }
    qDebug().noquote() << "creating file @ " << mCreatePath;
    mCreateFile.setFileName(SysEnv::path(mCreatePath));
    // Proves that the upload can be written beside the target; the target
    // itself stays as it is until a verified upload replaces it.
    const int fd = createTransferFile();
    if (fd < 0) {
        qWarning() << "File was not successfully created";
        mCreateHandle.clear();
        emit updateUpgradeEvent(DK_TYPES::APP_STATUS_SW_UPDATE_DOWNLOAD_FAIL);
        return;
    }
    HeldFile probe = HeldFile::duplicate(fd);
    ::close(fd);
    removeHeld(probe, TransferFile::tempPath(mCreateFile.fileName()));
    emit updateUpgradeEvent(DK_TYPES::APP_STATUS_SW_UPDATE_DOWNLOAD_IN_PROGRESS);
}

// The temporary file is made new and owner-only inside the checked folder:
// whatever lies in its place, a link planted on the card among others, is
// removed, never followed. It is held as being written, which the card's
// update offer tells from a leftover.
int MQTTHandler::createTransferFile() const
{
    // The folder is checked again: it may have changed since the create.
    if (mCreatePath.isEmpty() || !PathGuard::isInside(mCreatePath, { QFileInfo(mCreatePath).path() }))
        return -1;
    return TransferFile::createHeld(SysEnv::path(TransferFile::tempPath(mCreatePath)), 0600);
}

namespace {

// Written and hashed a piece at a time: each piece written is sent on to
// the disk while the next one is hashed, so the hash takes no time of its
// own beside the disk's and the last fsync finds little left to write.
const qint64 PIECE_BYTES = 8 << 20;

bool writeAndHash(int fd, const QByteArray &bytes, QByteArray &sum)
{
    Sha256 hash;
    bool ok = true;
    for (qint64 at = 0; ok && at < bytes.size(); at += PIECE_BYTES) {
        const qint64 n = qMin(PIECE_BYTES, qint64(bytes.size()) - at);
        ok = TransferFile::writeAll(fd, bytes.constData() + at, n);
        // Only a start of the writing: where it is not offered, the fsync does it all.
        if (ok)
            ::sync_file_range(fd, at, n, SYNC_FILE_RANGE_WRITE);
        ok = ok && hash.add(bytes.constData() + at, n);
    }
    sum = ok && ::fsync(fd) == 0 ? hash.hex() : QByteArray();
    return !sum.isEmpty();
}

}

bool MQTTHandler::deferWhileWriting(std::function<void()> request, bool isUpload, qint64 bytes)
{
    if (!mUploadWriter)
        return false;
    // Each waiting request holds its payload, a waiting upload the whole
    // file: one upload is enough.
    const bool uploadWaits = std::any_of(mDeferred.cbegin(), mDeferred.cend(), [](const tDeferred &d) { return d.isUpload; });
    if (isUpload && uploadWaits) {
        qWarning() << "upload refused: two uploads are already on their way to the card";
    } else if (mDeferred.size() >= MAX_WAITING_REQUESTS || mDeferredBytes + bytes > ValdMqttClient::maxMessageBytes()) {
        qWarning() << "request refused: too much waits for the upload being written:" << mDeferred.size() << "requests,"
                   << mDeferredBytes << "bytes";
    } else {
        mDeferred.append({ std::move(request), isUpload, bytes });
        mDeferredBytes += bytes;
        return true;
    }
    // Only this request is refused: no upgrade event, which would discard
    // the upload being written and reset the update machine.
    update_device_error(DEVICE_ERROR_INVALID_HANDLE);
    return true;
}

void MQTTHandler::runDeferred()
{
    while (!mUploadWriter && !mDeferred.isEmpty()) {
        const tDeferred next = mDeferred.takeFirst();
        mDeferredBytes -= next.bytes;
        next.request();
    }
}

void MQTTHandler::processUploadFile(eFILE_SYSTEM_TYPES card, QByteArray bytes, QString handle)
{
    if (refusedWhileUpdating("upload refused: an update is running @", handle))
        return;
    if (handle != mCreateHandle) {
        update_device_error(DEVICE_ERROR_INVALID_HANDLE);
        emit updateUpgradeEvent(DK_TYPES::APP_STATUS_SW_UPDATE_DOWNLOAD_FAIL);
        mCreateHandle.clear();
        return;
    }
    qDebug().noquote() << "VALD_MQTT::REQUEST to upload file sz:" << bytes.size() << "to " << cardLogName(card) << "@"
                       << handle;
    mVerifiedPath.clear();
    const QString target = mCreateFile.fileName();
    const int fd = target.isEmpty() ? -1 : createTransferFile();
    if (fd < 0) {
        qWarning().noquote() << "upload could not be written:" << target;
        emit updateUpgradeEvent(DK_TYPES::APP_STATUS_SW_UPDATE_DOWNLOAD_FAIL);
        return;
    }
    // Held from its creation, and marked as being written until it has its
    // name: only this file is ever put in place or removed.
    mUploadFile = HeldFile::duplicate(fd);
    // Writing and hashing a large upload takes seconds; the unit answers
    // meanwhile. The payload is shared with the writer, never copied.
    auto written = std::make_shared<bool>(false);
    auto sum = std::make_shared<QByteArray>();
    mUploadWriter = QThread::create([fd, bytes, written, sum, hold = mWriterHold] {
        if (hold)
            hold();
        *written = writeAndHash(fd, bytes, *sum);
        *written = ::close(fd) == 0 && *written;
    });
    mUploadWriter->setObjectName(QStringLiteral("uploadWriter"));
    connect(mUploadWriter, &QThread::finished, this,
            [this, written, sum, target] { uploadWritten(*written, *sum, target); });
    mUploadWriter->start(QThread::LowPriority);
}

void MQTTHandler::uploadWritten(bool written, const QByteArray &bytesSum, const QString &target)
{
    mUploadWriter->deleteLater();
    mUploadWriter = nullptr;
    const QString temp = TransferFile::tempPath(target);
    const QString sum = QString::fromLatin1(bytesSum);
    // Let go at the end, unless it becomes the verified upload; not held
    // any more when the transfer was discarded meanwhile.
    HeldFile upload = std::move(mUploadFile);
    // An update of another road may have started while it was written.
    if (refusedWhileUpdating("upload refused: an update is running:", target)) {
        removeHeld(upload, temp);
    } else if (!written) {
        qWarning().noquote() << "upload could not be written:" << target;
        removeHeld(upload, temp);
        emit updateUpgradeEvent(DK_TYPES::APP_STATUS_SW_UPDATE_DOWNLOAD_FAIL);
    } else if (sum != mUpgradeChecksum) {
        qWarning().noquote() << "CHECKSUM FAILED for file:" << target << "checksum:" << sum;
        removeHeld(upload, temp);
        emit updateUpgradeEvent(DK_TYPES::APP_STATUS_SW_UPDATE_DOWNLOAD_FAIL);
    } else if (!placeUpload(upload, temp, target)) {
        qWarning().noquote() << "upload could not be put in place:" << target << "errno =" << errno;
        removeHeld(upload, temp);
        emit updateUpgradeEvent(DK_TYPES::APP_STATUS_SW_UPDATE_DOWNLOAD_FAIL);
    } else {
        mWrittenFile = std::move(upload);
        // Its name and inode survive a write into it; its content does not.
        mWrittenFile.setCheckedContent(bytesSum);
        mVerifiedPath = mCreatePath;
        emit updateUpgradeEvent(DK_TYPES::APP_STATUS_SW_UPDATE_DOWNLOAD_SUCCESS);
    }
    runDeferred();
}

// Only the file written is renamed: not a file a user put at its hidden
// name meanwhile, nor anything once the transfer was discarded.
bool MQTTHandler::placeUpload(const HeldFile &upload, const QString &temp, const QString &target)
{
    if (!upload.isNamedBy(temp)) {
        errno = ENOENT;
        return false;
    }
    return ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) == 0
            && TransferFile::markWritten(upload.fd());
}

void MQTTHandler::processUpdateFile(eFILE_SYSTEM_TYPES card, QString name, QString handle)
{
    // Checked first: the status, the result and the package belong to the
    // update that runs (maybe this transfer's own, asked for again), and a
    // transfer still waiting stays as it is. This request only gets its error.
    if (refusedWhileUpdating("update refused: another update is running @", handle))
        return;
    const QString verified = mVerifiedPath;
    const bool sameTransfer = handle == mCreateHandle;
    endTransfer();
    if (!sameTransfer || verified.isEmpty()) {
        qWarning().noquote() << "update refused: no verified upload @" << handle;
        refuseUpdate();
        return;
    }
    emit updateUpgradeEvent(DK_TYPES::APP_STATUS_SW_UPDATE_IN_PROGRESS);
    qDebug().noquote() << "VALD_MQTT::REQUEST to update file:" << name << "from " << cardLogName(card) << "@" << handle;
    if (!mInstallGate || !mInstallGate()) {
        qWarning() << "update refused: the update machine does not allow the installation";
        refuseUpdate();
        return;
    }
    // From here the package is the install's: a later transfer's failure
    // leaves it. The install reads only the file held here, whatever the
    // name names by now; a complete run removes it, a failed one leaves it
    // to handedUpdateEnded.
    mHandedPackage = std::move(mWrittenFile);
    mHandedPath = mCreateFile.fileName();
    emit updateLinuxFW(verified);
}

void MQTTHandler::handedUpdateEnded(bool succeeded)
{
    if (succeeded)
        mHandedPackage.release();
    else
        removeHeld(mHandedPackage, mHandedPath);
}

// The transfer the refused request ended goes with it: what it wrote, its
// upload verified or not.
void MQTTHandler::refuseUpdate()
{
    update_device_error(DEVICE_ERROR_INVALID_HANDLE);
    deleteCreateFile();
    emit updateUpgradeEvent(DK_TYPES::APP_STATUS_SW_UPDATE_FAILURE);
}

void MQTTHandler::endTransfer()
{
    mCreateHandle.clear();
    mVerifiedPath.clear();
}

void MQTTHandler::processDeleteFile(eFILE_SYSTEM_TYPES card, QString name)
{
    if (!isPlainFileName(name)) {
        update_device_error(DEVICE_ERROR_INVALID_PAYLOAD);
        return;
    }
    // The user interface removes it; the controller only passes it on.
    emit deleteFile(card, name);
}
