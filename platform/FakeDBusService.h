#ifndef FAKEDBUSSERVICE_H
#define FAKEDBUSSERVICE_H

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// Stands in on the system bus for a service whose program does not run here
// (image capture, engineering menu, locator controller, or the streaming
// server before it exists). Built from the service's interface description:
// it owns the name, answers every method of the description with empty
// results, refuses anything else, records the calls, and sends the signals
// it is told to. Each instance has a bus connection of its own.
class FakeDBusService : public QDBusVirtualObject
{
    Q_OBJECT
public:
    struct tCall {
        QString member;
        QVariantList args;
    };

    explicit FakeDBusService(const QString &xmlFile, QObject *parent = nullptr);
    ~FakeDBusService() override;

    // False when the description cannot be read or the bus refuses the name.
    bool start();
    QString service() const { return mInterface; }

    bool emitSignal(const QString &name, const QVariantList &args = QVariantList());
    // The signal of the description with its arguments given as words
    // (booleans "true"/"false", numbers, single-word texts).
    bool emitSignalFromText(const QString &name, const QStringList &words);
    QVector<tCall> calls() const { return mCalls; }

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

signals:
    void called(const QString &member, const QVariantList &args);

private:
    bool readDescription(const QString &xmlFile);

    QString mInterface;
    QString mInterfaceXml;
    QHash<QString, QString> mOutTypes; // "member(signature)" -> out signature
    QHash<QString, QString> mSignalTypes; // signal -> signature
    QVector<tCall> mCalls;
    QDBusConnection mBus;
};

#endif // FAKEDBUSSERVICE_H
