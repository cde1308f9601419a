#include "tools/services/pdf_document.h"

#include <QCoreApplication>

#include "platform/trusted_code.h"

namespace vyn {

namespace {

using TLaad = TPdfDocument* (*)(const QByteArray*);

// Beside the program; a build tree's tests find it where the build put it.
TLaad Lader(QString& fout) {
  static TLaad laad = nullptr;
  static QString laadFout;
  static bool geprobeerd = false;
  if (!geprobeerd) {
    geprobeerd = true;
    QStringList mappen{QCoreApplication::applicationDirPath()};
#ifdef VYN_PLUGIN_MAP
    mappen << QStringLiteral(VYN_PLUGIN_MAP);
#endif
    for (const QString& map : mappen) {
      // Stays loaded, never unloaded: documents made by it may live until the program ends.
      static auto* lib = new platform::TBibliotheek;
      std::string reden;
      const QString pad = map + (map.endsWith(u'/') ? QString() : QStringLiteral("/")) +
                          QStringLiteral("vyn_pdf_poppler.so");
      if (lib->Laad(pad.toStdString(), reden) != 0) {
        if (laadFout.isEmpty()) laadFout = QString::fromStdString(reden);
        continue;
      }
      laad = reinterpret_cast<TLaad>(lib->Functie("VynPdfLaad"));
      if (laad) break;
      laadFout = QStringLiteral("VynPdfLaad ontbreekt in %1").arg(pad);
      lib->Sluit();
    }
  }
  if (!laad) fout = QStringLiteral("De PDF-weergave kan niet worden geladen (%1).").arg(laadFout);
  return laad;
}

}  // namespace

std::unique_ptr<TPdfDocument> LaadPdfDocument(const QByteArray& pdf, QString* fout) {
  QString f;
  std::unique_ptr<TPdfDocument> doc;
  if (TLaad laad = Lader(f)) {
    doc.reset(laad(&pdf));
    if (!doc) f = QStringLiteral("Het bestand is geen leesbaar PDF-document.");
  }
  if (fout) *fout = f;
  return doc;
}

}  // namespace vyn
