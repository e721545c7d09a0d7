#pragma once

#include <QString>

#include <string>
#include <string_view>

// The interface's UTF-8 text as Qt's and back.
QString QtText(std::string_view Text);
std::string Utf8Text(const QString &Text);
