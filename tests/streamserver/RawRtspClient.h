#ifndef RAWRTSPCLIENT_H
#define RAWRTSPCLIENT_H

#include <QByteArray>
#include <QString>
#include <QTcpSocket>

// An RTSP connection from a chosen loopback source address that sends single
// requests and reads their answers, for what no ready client can do: speak
// from 127.0.0.2, or set up and tear down sessions on one connection.
class RawRtspClient
{
public:
    bool connectFrom(const QString &sourceAddress, int port);
    void close();

    // Each returns the status code of the answer (0 when none came).
    int describe();
    int setup();                  // takes the session id of a 200 answer
    int play();
    int teardown();

    QString sessionId() const { return mSession; }

private:
    int request(const QByteArray &method, const QByteArray &url, const QByteArray &headers);
    QByteArray readAnswer();

    QTcpSocket mSocket;
    QByteArray mBase;
    QByteArray mBuffer;
    QString mSession;
    int mCSeq = 0;
};

#endif // RAWRTSPCLIENT_H
