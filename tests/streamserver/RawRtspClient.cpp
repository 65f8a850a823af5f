/*
 * Speaks RTSP by hand over one TCP socket. The public requests build their headers and go through
 * request(), which numbers and sends them, blocks for the answer and returns its status. SETUP's
 * session id is kept for PLAY and TEARDOWN, so a setup has to come before those. Received bytes
 * gather in mBuffer, from which readAnswer() cuts one answer and leaves the rest for the next
 * call.
 */
#include "RawRtspClient.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTest>

bool RawRtspClient::connectFrom(const QString &sourceAddress, int port)
{
    // Binding before connecting fixes the source address; port 0 lets the system choose the port.
    if (!mSocket.bind(QHostAddress(sourceAddress), 0))
        return false;
    mSocket.connectToHost(QHostAddress::LocalHost, quint16(port));
    mBase = "rtsp://127.0.0.1:" + QByteArray::number(port) + "/vald";
    return mSocket.waitForConnected(30000);
}

void RawRtspClient::close()
{
    mSocket.disconnectFromHost();
    if (mSocket.state() != QAbstractSocket::UnconnectedState)
        mSocket.waitForDisconnected(2000);
}

bool RawRtspClient::closedByServer(int msec)
{
    return QTest::qWaitFor([this] {
        // Drained on each poll so that streamed packets do not pile up during the wait.
        mSocket.readAll();
        return mSocket.state() == QAbstractSocket::UnconnectedState;
    }, msec);
}

int RawRtspClient::describe()
{
    return request("DESCRIBE", mBase, "Accept: application/sdp\r\n");
}

int RawRtspClient::setup()
{
    // RTP and RTCP share this connection as channels 0 and 1, which is why readAnswer() has to
    // cope with '$' frames.
    return request("SETUP", mBase + "/stream=0", "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n");
}

int RawRtspClient::setupOverUdp()
{
    const QHostAddress source = mSocket.localAddress();
    if (!mRtp.bind(source, 0) || !mRtcp.bind(source, 0))
        return 0;
    return request("SETUP", mBase + "/stream=0",
                   "Transport: RTP/AVP;unicast;client_port=" + QByteArray::number(mRtp.localPort()) + '-'
                       + QByteArray::number(mRtcp.localPort()) + "\r\n");
}

int RawRtspClient::play()
{
    return request("PLAY", mBase, "Session: " + mSession.toLatin1() + "\r\nRange: npt=0-\r\n");
}

int RawRtspClient::teardown()
{
    return request("TEARDOWN", mBase, "Session: " + mSession.toLatin1() + "\r\n");
}

int RawRtspClient::request(const QByteArray &method, const QByteArray &url, const QByteArray &headers)
{
    const QByteArray text = method + ' ' + url + " RTSP/1.0\r\nCSeq: " + QByteArray::number(++mCSeq) + "\r\n"
                            + headers + "\r\n";
    mSocket.write(text);
    const QByteArray answer = readAnswer();
    const QRegularExpression status(QStringLiteral("^RTSP/1.0 (\\d+)"));
    const QRegularExpressionMatch match = status.match(QString::fromLatin1(answer));
    if (!match.hasMatch())
        return 0;
    // The id ends at a semicolon, so "Session: abc;timeout=60" gives "abc".
    const QRegularExpression session(QStringLiteral("\r\nSession: *([^;\r]+)"));
    const QRegularExpressionMatch sessionMatch = session.match(QString::fromLatin1(answer));
    if (method == "SETUP" && sessionMatch.hasMatch())
        mSession = sessionMatch.captured(1);
    return match.captured(1).toInt();
}

// One answer: its head up to the blank line and a body of Content-Length bytes.
// Interleaved RTP packets ('$' frames) that arrive in between are skipped.
QByteArray RawRtspClient::readAnswer()
{
    QByteArray &buffer = mBuffer;
    for (;;) {
        while (buffer.startsWith('$') && buffer.size() >= 4) {
            // The length is two bytes, high byte first: 0x01 0x2C is 300, so 304 bytes go with the
            // header.
            const int length = (uchar(buffer[2]) << 8) | uchar(buffer[3]);
            // Leaves the inner loop only. The buffer still begins with '$', so a blank line inside
            // the packet is not taken for an answer's end and more data is read.
            if (buffer.size() < 4 + length)
                break;
            buffer.remove(0, 4 + length);
        }
        const int end = buffer.indexOf("\r\n\r\n");
        if (!buffer.startsWith('$') && end >= 0) {
            const QRegularExpression lengthHeader(QStringLiteral("Content-Length: *(\\d+)"),
                                                  QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m = lengthHeader.match(QString::fromLatin1(buffer.left(end)));
            const int body = m.hasMatch() ? m.captured(1).toInt() : 0;
            if (buffer.size() >= end + 4 + body) {
                const QByteArray answer = buffer.left(end + 4 + body);
                buffer.remove(0, answer.size());
                return answer;
            }
        }
        // The limit holds for each read, not for the whole answer; the empty result makes
        // request() return 0.
        if (!mSocket.waitForReadyRead(30000))
            return QByteArray();
        buffer += mSocket.readAll();
    }
}
