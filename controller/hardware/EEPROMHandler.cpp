/*
 * Keeps a byte string in the chip by single-byte reads and writes. updateEEPROM reads back as many
 * bytes as the new data has and calls writeEEPROM, which pauses after each byte, only when they
 * differ.
 */
#include "EEPROMHandler.h"

#include <QDebug>
#include <QThread>

EEPROMHandler::EEPROMHandler()
    : EEPROMHandler(DEFAULT_BUS)
{
}

EEPROMHandler::EEPROMHandler(int bus)
    : ValdI2CDevice(bus, ADDRESS)
{
}

QByteArray EEPROMHandler::readEEPROM(int from, int to)
{
    QByteArray data;
    for (int address = from; address < to; ++address) {
        const int value = readByte(address);
        if (value < 0)
            break;
        data.append(static_cast<char>(value));
    }
    return data;
}

void EEPROMHandler::writeEEPROM(const QByteArray &data)
{
    for (int i = 0; i < data.size(); ++i) {
        writeByte(i, static_cast<unsigned char>(data.at(i)));
        // The chip takes no new byte until its write cycle has ended.
        QThread::msleep(WRITE_CYCLE_MSEC);
    }
}

void EEPROMHandler::updateEEPROM(const QByteArray &data)
{
    // A read that fails part way returns fewer bytes, so the data counts as different and is
    // written. Empty data equals an empty read and writes nothing.
    if (readEEPROM(0, data.size()) == data) {
        qDebug() << "SSID matches the EEPROM. no action taken ";
        return;
    }
    qDebug() << "writing ssid to the eeprom";
    writeEEPROM(data);
}

void EEPROMHandler::updateEEPROM(const QString &text)
{
    updateEEPROM(text.toUtf8());
}
