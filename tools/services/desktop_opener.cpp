#include "tools/services/desktop_opener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace vyn {

bool TBureaubladOpener::open(const QUrl& adres) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  return QDesktopServices::openUrl(adres);
}

}  // namespace vyn
