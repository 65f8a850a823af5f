/*
 * Configures GPIO lines by writing text to sysfs attribute files. Each setter turns its argument
 * into text and passes it to writeAttribute(), where only a failed open or a missing text counts
 * as an error. configureIO() runs the setters for a record in order, with the export first because
 * it creates the directory that the other attributes live in.
 */
#include "gpio.h"
#include "SysEnv.h"

#include <QDebug>
#include <QFile>

namespace {

// Opens the file before looking at the text: a text of nullptr writes
// nothing and gives -2, a file that does not open gives -1 whatever the text.
int writeAttribute(const QString &path, const QByteArray *text, const char *failure, int number)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qDebug() << failure << number;
        return -1;
    }
    if (!text)
        return -2;
    // QFile flushes when f goes out of scope, so the text is out before the caller's next step.
    // The result is 0 even if the kernel refuses it.
    f.write(*text);
    return 0;
}

const QByteArray *choice(const QVector<QByteArray> &texts, int index)
{
    return index >= 0 && index < texts.size() ? &texts.at(index) : nullptr;
}

}

QString gpio::attributePath(int number, const char *attribute)
{
    return SysEnv::path(QStringLiteral("/sys/class/gpio/gpio%1/%2").arg(number).arg(QLatin1String(attribute)));
}

int gpio::exportIO(int number)
{
    const QByteArray text = QByteArray::number(number);
    return writeAttribute(SysEnv::path(QStringLiteral("/sys/class/gpio/export")), &text,
                          "[ERROR] - exporting gpio ", number);
}

int gpio::setDirectionIO(int number, int direction)
{
    static const QVector<QByteArray> texts = { "out", "in" };
    // Direction 0 writes "out" and 1 writes "in"; 2 has no text and gives -2.
    return writeAttribute(attributePath(number, "direction"), choice(texts, direction),
                          "[ERROR] - setting direction of gpio ", number);
}

int gpio::setEdgeIO(int number, int edge)
{
    static const QVector<QByteArray> texts = { "both", "falling", "rising", "none" };
    return writeAttribute(attributePath(number, "edge"), choice(texts, edge), "[ERROR] - setting edge of gpio ",
                          number);
}

int gpio::setActivelowIO(int number, int activeLow)
{
    const QByteArray text = QByteArray::number(activeLow);
    return writeAttribute(attributePath(number, "active_low"), &text, "[ERROR] - setting active low of gpio ",
                          number);
}

int gpio::setOutputState(int number, int value)
{
    const QByteArray text = QByteArray::number(value);
    return writeAttribute(attributePath(number, "value"), &text, "[ERROR] - setting output state of gpio ", number);
}

int gpio::configureIO(GPIO_CTRL::tGPIO record)
{
    qDebug() << "Configuring IO " << record.number;
    // One step after the other: the edge is written before active-low.
    int result = exportIO(record.number);
    result |= setDirectionIO(record.number, record.direction);
    if (record.direction == 1) {
        result |= setEdgeIO(record.number, record.edge);
        result |= setActivelowIO(record.number, record.activeLow);
        return result;
    }
    // The value must follow the direction: writing "out" sets the line low, and an input takes no
    // value. Its result is not part of the returned code.
    setOutputState(record.number, record.value);
    return result;
}

int gpio::configureIO(QVector<GPIO_CTRL::tGPIO> *records)
{
    int result = 0;
    // A failed record doesn't stop the rest. Under OR, -2 alone stays -2, while -1 with -2 gives
    // -1.
    for (const GPIO_CTRL::tGPIO &record : *records)
        result |= configureIO(record);
    return result;
}
