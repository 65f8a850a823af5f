/*
 * Parses a D-Bus introspection XML at construction into two tables, reply types keyed by
 * "member(signature)" and signal types keyed by name, and keeps a trimmed copy of the XML for
 * introspection. start() has to succeed before a signal can leave, because until then mBus is only
 * a placeholder. An incoming call is looked up in the first table and answered with default values
 * of the declared types. A signal given as words is converted by the second table and then sent
 * like one given as values.
 */
#include "FakeDBusService.h"

#include <QDBusMessage>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// The C++ type held by the QVariant decides the type on the wire, so 0 and 0U are not
// interchangeable: the first is sent as 'i', the second as 'u'.
QVariant emptyValue(QChar type)
{
    switch (type.toLatin1()) {
    case 'b': return QVariant(false);
    case 'i': return QVariant(0);
    case 'u': return QVariant(0U);
    case 'd': return QVariant(0.0);
    default: return QVariant(QString());
    }
}

}

// QDBusConnection has no default constructor, so mBus gets a name here and is replaced in start().
// The parse result is not kept; start() goes by whether mInterface was filled.
FakeDBusService::FakeDBusService(const QString &xmlFile, QObject *parent)
    : QDBusVirtualObject(parent)
    , mBus(QStringLiteral("unconnected"))
{
    readDescription(xmlFile);
}

FakeDBusService::~FakeDBusService()
{
    if (mBus.isConnected()) {
        mBus.unregisterObject(QStringLiteral("/"));
        mBus.unregisterService(mInterface);
        QDBusConnection::disconnectFromBus(mBus.name());
    }
}

bool FakeDBusService::readDescription(const QString &xmlFile)
{
    QFile file(xmlFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    QXmlStreamWriter out(&mInterfaceXml);
    out.setAutoFormatting(true);
    QString method, inSig, outSig, signal;
    while (!xml.atEnd()) {
        xml.readNext();
        // The XML declaration and doctype are left out of the copy, and the node tags further down
        // too: QtDBus puts the text from introspect() inside a document and node of its own.
        if (xml.tokenType() == QXmlStreamReader::DTD || xml.tokenType() == QXmlStreamReader::StartDocument)
            continue;
        const QStringRef tag = xml.name();
        if (xml.isStartElement()) {
            if (tag == QLatin1String("interface"))
                mInterface = xml.attributes().value(QLatin1String("name")).toString();
            if (tag == QLatin1String("method")) {
                method = xml.attributes().value(QLatin1String("name")).toString();
                inSig.clear();
                outSig.clear();
            }
            if (tag == QLatin1String("signal")) {
                signal = xml.attributes().value(QLatin1String("name")).toString();
                // Entered before its arguments are seen, so a signal without arguments is known as
                // well, with an empty type string.
                mSignalTypes.insert(signal, QString());
            }
            // A non-empty name doubles as the mark of being inside that element, which is why the
            // end tags clear it.
            if (tag == QLatin1String("arg") && !signal.isEmpty())
                mSignalTypes[signal] += xml.attributes().value(QLatin1String("type")).toString();
            if (tag == QLatin1String("arg") && !method.isEmpty()) {
                // An argument without a direction counts as input; only "out" goes to the reply.
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                (xml.attributes().value(QLatin1String("direction")) == QLatin1String("out") ? outSig : inSig) += type;
            }
        } else if (xml.isEndElement() && tag == QLatin1String("signal")) {
            signal.clear();
        } else if (xml.isEndElement() && tag == QLatin1String("method")) {
            // Stored at the end tag, when both signatures are complete: method Foo with inputs i
            // and s and output b becomes "Foo(is)" -> "b". Overloads with different inputs get
            // separate entries.
            mOutTypes.insert(method + QLatin1Char('(') + inSig + QLatin1Char(')'), outSig);
            method.clear();
        }
        if (tag != QLatin1String("node"))
            out.writeCurrentToken(xml);
    }
    return !xml.hasError() && !mInterface.isEmpty();
}

bool FakeDBusService::start()
{
    if (mInterface.isEmpty())
        return false;
    // connectToBus() keys connections by name, so services with different interfaces stay apart
    // within one process. SingleNode limits the object to "/" itself, without the paths below it.
    mBus = QDBusConnection::connectToBus(QDBusConnection::SystemBus, QStringLiteral("fake-") + mInterface);
    return mBus.isConnected() && mBus.registerService(mInterface)
            && mBus.registerVirtualObject(QStringLiteral("/"), this, QDBusConnection::SingleNode);
}

// The name and types are not checked against the description. True means the message was queued
// for sending, not that someone received it.
bool FakeDBusService::emitSignal(const QString &name, const QVariantList &args)
{
    QDBusMessage message = QDBusMessage::createSignal(QStringLiteral("/"), mInterface, name);
    message.setArguments(args);
    return mBus.send(message);
}

bool FakeDBusService::emitSignalFromText(const QString &name, const QStringList &words)
{
    if (!mSignalTypes.contains(name))
        return false;
    const QString types = mSignalTypes.value(name);
    // One word per type letter: types "ib" take { "5", "true" } and give 5 and true. A letter
    // without a case below refuses the whole signal before anything is sent.
    if (types.size() != words.size())
        return false;
    QVariantList args;
    for (int i = 0; i < types.size(); ++i) {
        const QString &w = words.at(i);
        switch (types.at(i).toLatin1()) {
        case 'b': args << QVariant(w == QLatin1String("true") || w == QLatin1String("1")); break;
        case 'i': args << QVariant(w.toInt()); break;
        case 'd': args << QVariant(w.toDouble()); break;
        case 's': args << QVariant(w); break;
        default: return false;
        }
    }
    return emitSignal(name, args);
}

QString FakeDBusService::introspect(const QString &) const
{
    return mInterfaceXml;
}

bool FakeDBusService::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    // D-Bus lets a caller omit the interface, so an empty one is accepted. Returning false leaves
    // the message to QtDBus as unhandled.
    if (message.type() != QDBusMessage::MethodCallMessage
        || (!message.interface().isEmpty() && message.interface() != mInterface))
        return false;
    // Built in the same form as the keys of readDescription(), so a known method called with other
    // argument types is not found.
    const auto it = mOutTypes.constFind(message.member() + QLatin1Char('(') + message.signature() + QLatin1Char(')'));
    if (it == mOutTypes.cend())
        return false;
    // Recorded before the signal, so a directly connected slot already finds this call in calls().
    mCalls.append({ message.member(), message.arguments() });
    emit called(message.member(), message.arguments());
    QVariantList results;
    for (const QChar type : it.value())
        results.append(emptyValue(type));
    connection.send(message.createReply(results));
    return true;
}
