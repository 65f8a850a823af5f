#ifndef DOCSIMAGE_H
#define DOCSIMAGE_H

#include <QDir>
#include <QString>

namespace TestPictures {

// Where a test leaves a picture of the documentation: docs/images under the
// build folder, never the checkout; scripts/update-doc-images copies them over.
inline QString docsImage(const QString &name)
{
    const QString dir = qEnvironmentVariable("VALD_BUILD_DIR", QStringLiteral(".")) + QStringLiteral("/docs/images");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

}

#endif // DOCSIMAGE_H
