#ifndef RAWRTSPCLIENT_H
#define RAWRTSPCLIENT_H

#include <QByteArray>
#include <QString>
#include <QTcpSocket>
#include <QUdpSocket>

// An RTSP connection from a chosen loopback source address that sends single
// requests and reads their answers, for what no ready client can do: speak
// from 127.0.0.2, set up and tear down sessions on one connection, or fall
// silent with the connection left open.
class RawRtspClient
{
public:
    bool connectFrom(const QString &sourceAddress, int port);
    void close();

    // Each returns the status code of the answer (0 when none came).
    int describe();
    int setup();                  // takes the session id of a 200 answer
    // The same over UDP, to two ports of its own that it never reads or
    // answers from: no RTCP ever comes back.
    int setupOverUdp();
    int play();
    int teardown();

    QString sessionId() const { return mSession; }
    // Reads (and drops) what comes until the server closes the connection;
    // sends nothing. False when it is still open after msec.
    bool closedByServer(int msec);

private:
    int request(const QByteArray &method, const QByteArray &url, const QByteArray &headers);
    QByteArray readAnswer();

    QTcpSocket mSocket;
    QUdpSocket mRtp;
    QUdpSocket mRtcp;
    QByteArray mBase;
    QByteArray mBuffer;
    QString mSession;
    int mCSeq = 0;
};

#endif // RAWRTSPCLIENT_H
