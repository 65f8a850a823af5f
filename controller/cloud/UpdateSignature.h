#ifndef UPDATESIGNATURE_H
#define UPDATESIGNATURE_H

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <atomic>

// The signed header of a system-update package: the payload's size and
// SHA-256 and a detached signature over those lines, made with the unit's
// key. The header is small and read first: a package that is not signed
// with the unit's key is refused before its payload is read.
//
//   vald-update 1
//   payload-size <decimal>
//   payload-sha256 <64 lower-case hex digits>
//   signature <Base64>          (over the three lines above, line ends included)
class UpdateSignature
{
public:
    // What reading one package may take: the payload's size, the members
    // and bytes of its archive, and the time from the start. Every tar run
    // ends, with its whole process group, at the deadline or on a stop
    // request.
    struct tLimits {
        int maxMembers = 10000;
        qint64 maxBytes = Q_INT64_C(4294967296);
        // The command file as the package stores it (Base64): a real one
        // is a few lines, and it is read and decoded whole.
        qint64 maxCommandBytes = 1 << 20;
        QDeadlineTimer deadline { QDeadlineTimer::Forever };
        const std::atomic<bool> *stop = nullptr;
        // Settings VALD_UPDATE_MAX_MEMBERS, VALD_UPDATE_MAX_BYTES,
        // VALD_UPDATE_MAX_COMMAND_BYTES and VALD_UPDATE_UNPACK_TIMEOUT_MS
        // (900000), the deadline from now.
        static tLimits fromSettings();
        bool isOver() const { return deadline.hasExpired() || (stop && *stop); }
    };

    struct tHeader {
        qint64 payloadSize = -1;
        QByteArray payloadSha256; // raw 32 bytes
        QByteArray signedPart;
        QByteArray signature;
    };

    // The largest header taken into memory.
    static const int MAX_HEADER_BYTES = 65536;

    // The unit's public key (PEM), setting VALD_UPDATE_PUBLIC_KEY.
    static QString publicKeyPath();

    // The header for a payload; unsigned (no signature line) without a key.
    static bool makeHeader(qint64 payloadSize, const QByteArray &sha256, const QString &privateKeyPath,
                           QByteArray &header);
    // Strict: the four lines exactly as makeHeader writes them.
    static bool parseHeader(const QByteArray &bytes, tHeader &header, QString &error);

    static bool sign(const QByteArray &data, const QString &privateKeyPath, QByteArray &signature);
    static bool verify(const QByteArray &data, const QByteArray &signature, const QString &publicKeyPath);
};

#endif // UPDATESIGNATURE_H
