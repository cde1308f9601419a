#include "tools/settings/document_saving.h"

#include <QBuffer>
#include <QIODevice>
#include <QSaveFile>

#include "platform/codepage.h"
#include "platform/mounts.h"
#include "tools/core/errors.h"
#include "tools/core/report_slot.h"
#include "tools/files/paths.h"
#include "tools/settings/storage_folders.h"
#include "tools/text/doc_types.h"
#include "tools/text/strings.h"

namespace vyn {
namespace {

std::string LijstTekst(const std::vector<std::string>& lijst) {
  std::string t;
  for (const std::string& r : lijst) {
    t += r;
    t += "\r\n";
  }
  return t;
}

}  // namespace

bool SaveDocumentnaarBestand(QIODevice* stream, const std::string& map, const std::string& naam,
                             const std::string& achtervoegsel, std::string* pad) {
  if (stream == nullptr) return false;
  if (!stream->isOpen()) stream->open(QIODevice::ReadOnly);
  if (stream->size() <= 0) return false;
  if (naam.empty()) {
    RapporteerFout("SaveDocumentnaarBestand: documentnaam niet opgegeven");
    return false;
  }
  std::string extensie;
  DocTypeExtensie(GetDocTypeVanStream(*stream), extensie);
  std::string bestand = MaakMapPad(MaakUNCPad(map)) + naam;
  if (cp::hoofdletters("." + GeefExtensie(naam)) != cp::hoofdletters(extensie)) bestand += extensie;

  std::string melding;
  if (!EnsureDir(map, melding)) {
    RapporteerFout("Fout bij opslaan document:\r\n" + melding + "\r\n" + bestand);
    return false;
  }
  // Written aside and renamed, so a reader never sees half a document.
  QSaveFile f(QString::fromStdString(platform::SysteemPad(bestand + achtervoegsel)));
  stream->seek(0);
  const QByteArray inhoud = stream->readAll();
  if (!f.open(QIODevice::WriteOnly) || f.write(inhoud) != inhoud.size() || !f.commit()) {
    throw EVynFouten("Fout bij schrijven van " + bestand + achtervoegsel + ": " + cp::vanQString(f.errorString()));
  }
  if (pad) *pad = bestand;
  return true;
}

bool SaveTekstnaarBestand(const std::vector<std::string>& lijst, const std::string& map, const std::string& naam,
                          const std::string& achtervoegsel, std::string* pad) {
  QByteArray tekst = QByteArray::fromStdString(LijstTekst(lijst));
  QBuffer buffer(&tekst);
  buffer.open(QIODevice::ReadOnly);
  return SaveDocumentnaarBestand(&buffer, map, naam, achtervoegsel, pad);
}

}  // namespace vyn
