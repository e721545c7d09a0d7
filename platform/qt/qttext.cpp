/*
 * Converts between UTF-8 standard strings and QString, with no terminator needed on input.
 */
#include "platform/qt/qttext.h"

QString QtText(std::string_view Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

std::string Utf8Text(const QString &Text)
{
    return Text.toStdString();
}
