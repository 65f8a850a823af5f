/*
 * Feeds data to an OpenSSL digest piece by piece and returns it as hexadecimal text. Once mbOk is
 * false it stays so, and a failed step shows as an empty result from hex().
 */
#include "Sha256.h"

#include <cerrno>
#include <openssl/evp.h>
#include <unistd.h>
#include <vector>

namespace {
const qint64 READ_BYTES = 1 << 20;
}

Sha256::Sha256()
    : mCtx(EVP_MD_CTX_new())
{
    mbOk = mCtx && EVP_DigestInit_ex(mCtx, EVP_sha256(), nullptr) == 1;
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(mCtx);
}

bool Sha256::add(const char *data, qint64 size)
{
    mbOk = mbOk && EVP_DigestUpdate(mCtx, data, size_t(size)) == 1;
    return mbOk;
}

QByteArray Sha256::hex()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const bool ok = mbOk && EVP_DigestFinal_ex(mCtx, digest, &length) == 1;
    // The context is finished: a later add() fails and a second hex() is empty.
    mbOk = false;
    return ok ? QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex() : QByteArray();
}

QByteArray Sha256::ofFile(int fd)
{
    Sha256 hash;
    std::vector<char> buffer(READ_BYTES);
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return QByteArray();
        if (n == 0)
            return hash.hex();
        if (!hash.add(buffer.data(), n))
            return QByteArray();
        // Advances by what was really read, since a short read is not the end; only 0 is.
        at += n;
    }
}
