#include "ValdQRCode.h"

ValdQRCode::ValdQRCode(const QString &text)
    : mText(text)
{
}
