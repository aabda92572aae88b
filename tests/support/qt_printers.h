#pragma once

#include <QFont>
#include <ostream>

// How GoogleTest prints Qt values in a failure message, instead of a dump of their bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QFont& font, std::ostream* out) { *out << font.toString().toStdString(); }
QT_END_NAMESPACE
