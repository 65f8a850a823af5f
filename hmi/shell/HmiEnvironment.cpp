#include "HmiEnvironment.h"

#include "SysEnv.h"

#include <QDir>
#include <QFile>

namespace HMI_ENVIRONMENT {

void setProcessEnvironment()
{
    qputenv("QT_IM_MODULE", "qtvirtualkeyboard");
    qputenv("QT_VIRTUALKEYBOARD_LAYOUT_PATH",
            SysEnv::path(QStringLiteral("/mnt/appdata/t5100/keyboards")).toLocal8Bit());
    // The unit draws on its panel through EGL. On a desktop (an X display, a
    // virtual one included) the caller's platform and runtime folder stay, so
    // the program also runs in a window, under Xvfb and offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "eglfs");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtimeDir = SysEnv::path(QStringLiteral("/tmp/.xdg"));
        QDir().mkpath(runtimeDir);
        QFile::setPermissions(runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtimeDir.toLocal8Bit());
    }
}

}
