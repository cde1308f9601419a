#include "tools/settings/document_saving.h"

#include <QBuffer>
#include <QIODevice>
#include <cerrno>

#include "platform/codepage.h"
#include "platform/file_io.h"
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

namespace {

// The document's name in the folder: the name with the extension of its type.
TUitkomstMet<std::string> DocumentNaam(QIODevice& stream, const std::string& map, const std::string& naam) {
  if (naam.empty()) return TUitkomst::Fout("SaveDocumentnaarBestand: documentnaam niet opgegeven");
  std::string extensie;
  DocTypeExtensie(GetDocTypeVanStream(stream), extensie);
  std::string bestand = MaakMapPad(MaakUNCPad(map)) + naam;
  if (cp::hoofdletters("." + GeefExtensie(naam)) != cp::hoofdletters(extensie)) bestand += extensie;
  std::string melding;
  if (!EnsureDir(map, melding)) return TUitkomst::Fout("Fout bij opslaan document:\r\n" + melding + "\r\n" + bestand);
  return bestand;
}

bool HeeftInhoud(QIODevice* stream) {
  if (stream != nullptr && !stream->isOpen()) stream->open(QIODevice::ReadOnly);
  return stream != nullptr && stream->size() > 0;
}

}  // namespace

TUitkomstMet<std::string> SaveDocumentnaarBestand(QIODevice* stream, const std::string& map, const std::string& naam) {
  if (!HeeftInhoud(stream)) return TUitkomst::Fout("Leeg document niet opgeslagen als " + MaakMapPad(map) + naam);
  const TUitkomstMet<std::string> bestand = DocumentNaam(*stream, map, naam);
  if (!bestand) return bestand;
  // Written aside and renamed, so a reader never sees half a document; the
  // folder may be shared (the sending reports), so under its own name only:
  // a link placed there is refused, never written through.
  stream->seek(0);
  const QByteArray inhoud = stream->readAll();
  platform::TVeiligOpslaan opslag;
  opslag.alleenDezeNaam = true;
  opslag.vul = [&](int fd) {
    return platform::SchrijfAlles(fd, inhoud.constData(), static_cast<std::size_t>(inhoud.size())) ? 0 : errno;
  };
  if (const int fout = platform::SchrijfVeilig(platform::SysteemPad(bestand.Waarde()), opslag))
    return TUitkomst::Fout("Fout bij schrijven van " + bestand.Waarde() + ": " + platform::SysteemFoutTekst(fout));
  return bestand;
}

TUitkomstMet<std::string> SaveTekstnaarBestand(const std::vector<std::string>& lijst, const std::string& map,
                                               const std::string& naam) {
  QByteArray tekst = QByteArray::fromStdString(LijstTekst(lijst));
  QBuffer buffer(&tekst);
  buffer.open(QIODevice::ReadOnly);
  return SaveDocumentnaarBestand(&buffer, map, naam);
}

TUitkomstMet<TOpzijGeschreven> SaveTekstOpzij(const std::vector<std::string>& lijst, const std::string& map,
                                              const std::string& naam) {
  const std::string tekst = LijstTekst(lijst);
  QByteArray bytes = QByteArray::fromStdString(tekst);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  if (!HeeftInhoud(&buffer)) return TUitkomst::Fout("Leeg document niet opgeslagen als " + MaakMapPad(map) + naam);
  const TUitkomstMet<std::string> bestand = DocumentNaam(buffer, map, naam);
  if (!bestand) return TUitkomst::Fout(bestand.Reden());
  std::string tijdelijk;
  auto houder = std::make_shared<platform::TVasthouder>();
  if (const int fout =
          platform::SchrijfNieuwBestandNaast(platform::SysteemPad(bestand.Waarde()), ".tmp", tekst, tijdelijk, houder.get()))
    return TUitkomst::Fout("Fout bij schrijven van " + bestand.Waarde() + ": " + platform::SysteemFoutTekst(fout));
  return TOpzijGeschreven{bestand.Waarde(), tijdelijk, std::move(houder)};
}

}  // namespace vyn
