#ifndef SHA256_H
#define SHA256_H

#include <QByteArray>
#include <QtGlobal>

struct evp_md_ctx_st;

// SHA-256 through OpenSSL, on the processor's own instructions where there
// are: an upload or a package is hashed about as fast as it is read.
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    bool add(const char *data, qint64 size);
    // The digest in lower-case hexadecimal; empty once anything failed.
    // Ends the hash: nothing is added after it.
    QByteArray hex();
    // The whole content of an open file, read from its start without
    // moving its offset; empty when it cannot be read.
    static QByteArray ofFile(int fd);

private:
    evp_md_ctx_st *mCtx = nullptr;
    bool mbOk = false;
};

#endif // SHA256_H
