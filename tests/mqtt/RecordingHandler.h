/*
 * Turns requests dispatched by the MQTT handler into lines of text, so a test can compare calls
 * with the operations it expects, in the order they came. The overrides do no device work: they
 * convert their arguments to text and pass them to note(). The marker branch of media_mode() is
 * the exception, as it publishes through the base class and records nothing.
 */
#ifndef RECORDINGHANDLER_H
#define RECORDINGHANDLER_H

#include "MQTTHandler.h"

#include <QStringList>

// The device API with each request operation written down as it is called,
// so a test sees which operation a topic reached and with what. A
// media-mode request with the leaf "end" is the test's marker instead: it
// publishes a running number on the media-mode status topic, which a
// client receives after everything the requests before it published.
class RecordingHandler : public MQTTHandler
{
    Q_OBJECT
public:
    using MQTTHandler::MQTTHandler;

    QStringList calls;
    int markers = 0;

    void device_status_battery(QString leaf) override { note("device_status_battery", { leaf }); }
    void device_status_info(QString leaf) override { note("device_status_info", { leaf }); }
    void device_status_version(QString leaf) override { note("device_status_version", { leaf }); }
    void device_status_time(QString leaf, QString text) override { note("device_status_time", { leaf, text }); }
    void device_status_hdmi(QString leaf, QString text) override { note("device_status_hdmi", { leaf, text }); }
    void device_status_mic(QString leaf, int value) override { note("device_status_mic", { leaf, n(value) }); }
    void device_upgrade(QString leaf, QString text) override { note("device_upgrade", { leaf, text }); }
    // n() takes an int, so the uchar is written as a number: level 40 gives imager_LED(set,40) and
    // not the character with that code.
    void imager_LED(QString leaf, uchar level) override { note("imager_LED", { leaf, n(level) }); }
    // QString::number() keeps six significant digits, so 2.0 is noted as 2 and 1.23456789 as
    // 1.23457.
    void imager_zoom(QString leaf, double zoom) override { note("imager_zoom", { leaf, QString::number(zoom) }); }
    void imager_camera(QString leaf, uchar camIdx) override { note("imager_camera", { leaf, n(camIdx) }); }
    void imager_UIU(QString leaf, bool enable) override { note("imager_UIU", { leaf, b(enable) }); }
    void media_mode(QString leaf, int mode) override
    {
        // The counter is raised before it is published, so the first marker carries 1 and the next
        // 2. The mode value plays no part here.
        if (leaf == QLatin1String("end"))
            update_media_mode_status(++markers);
        else
            note("media_mode", { leaf, n(mode) });
    }
    void media_status(QString leaf) override { note("media_status", { leaf }); }
    void media_capture(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString leaf) override
    {
        note("media_capture", { n(card), leaf });
    }
    void media_upload(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString leaf) override
    {
        note("media_upload", { n(card), leaf });
    }
    void media_barcode(QString leaf, bool flag) override { note("media_barcode", { leaf, b(flag) }); }
    void files_filesystem(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString leaf, QString handle) override
    {
        note("files_filesystem", { n(card), leaf, handle });
    }
    void files_files(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString leaf, QString handle, QByteArray payload) override
    {
        // Hex keeps binary payloads readable and free of commas: the bytes "ab" are noted as 6162.
        note("files_files", { n(card), leaf, handle, QString::fromLatin1(payload.toHex()) });
    }
    void config_wifi(QString leaf, QString handle, QString text) override
    {
        note("config_wifi", { leaf, handle, text });
    }
    void eng_log(QString leaf, QString handle) override { note("eng_log", { leaf, handle }); }
    void eng_mfg(QString leaf, QString handle, QString text) override { note("eng_mfg", { leaf, handle, text }); }

private:
    static QString n(int v) { return QString::number(v); }
    static QString b(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
    void note(const char *op, const QStringList &args)
    {
        // Arguments are joined as they are, so { "set", "1" } for device_status_mic becomes
        // device_status_mic(set,1).
        calls << QString::fromLatin1(op) + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
    }
};

#endif // RECORDINGHANDLER_H
