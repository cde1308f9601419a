#include "tools/settings/document_saving.h"

#include <QBuffer>
#include <QIODevice>
#include <QSaveFile>

#include "platform/codepage.h"
#include "platform/mounts.h"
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

TUitkomstMet<std::string> SaveDocumentnaarBestand(QIODevice* stream, const std::string& map, const std::string& naam,
                                                  const std::string& achtervoegsel) {
  if (stream != nullptr && !stream->isOpen()) stream->open(QIODevice::ReadOnly);
  if (stream == nullptr || stream->size() <= 0)
    return TUitkomst::Fout("Leeg document niet opgeslagen als " + MaakMapPad(map) + naam);
  if (naam.empty()) return TUitkomst::Fout("SaveDocumentnaarBestand: documentnaam niet opgegeven");
  std::string extensie;
  DocTypeExtensie(GetDocTypeVanStream(*stream), extensie);
  std::string bestand = MaakMapPad(MaakUNCPad(map)) + naam;
  if (cp::hoofdletters("." + GeefExtensie(naam)) != cp::hoofdletters(extensie)) bestand += extensie;

  std::string melding;
  if (!EnsureDir(map, melding)) return TUitkomst::Fout("Fout bij opslaan document:\r\n" + melding + "\r\n" + bestand);
  // Written aside and renamed, so a reader never sees half a document.
  QSaveFile f(QString::fromStdString(platform::SysteemPad(bestand + achtervoegsel)));
  stream->seek(0);
  const QByteArray inhoud = stream->readAll();
  if (!f.open(QIODevice::WriteOnly) || f.write(inhoud) != inhoud.size() || !f.commit())
    return TUitkomst::Fout("Fout bij schrijven van " + bestand + achtervoegsel + ": " + cp::vanQString(f.errorString()));
  return bestand;
}

TUitkomstMet<std::string> SaveTekstnaarBestand(const std::vector<std::string>& lijst, const std::string& map,
                                               const std::string& naam, const std::string& achtervoegsel) {
  QByteArray tekst = QByteArray::fromStdString(LijstTekst(lijst));
  QBuffer buffer(&tekst);
  buffer.open(QIODevice::ReadOnly);
  return SaveDocumentnaarBestand(&buffer, map, naam, achtervoegsel);
}

}  // namespace vyn
