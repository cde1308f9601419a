/*
 * Installs Qt's Dutch qtbase translation at most once per process, and sets the Dutch default
 * locale on every call.
 */
#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vyn::platform {

bool LaadQtVertalingen() {
  const QLocale nederlands(QLocale::Dutch, QLocale::Netherlands);
  QLocale::setDefault(nederlands);
  // After one successful install, later calls only reset the locale and return true. A failed load
  // leaves this null, so a later call tries again.
  static QTranslator* vertaler = nullptr;
  if (vertaler) return true;
  auto* nieuw = new QTranslator(QCoreApplication::instance());
  if (!nieuw->load(nederlands, QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(nieuw)) {
    delete nieuw;
    return false;
  }
  vertaler = nieuw;
  return true;
}

}  // namespace vyn::platform
