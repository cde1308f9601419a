/*
 * Saves text or a stream as a document in a storage folder. Both savers first refuse an empty
 * document. DocumentPlek then works out the file name, adding the extension of the stream's
 * document type when needed, and opens the folder, making it when missing. SaveDocumentnaarBestand
 * writes the bytes through the folder's SchrijfOver. SaveTekstOpzij only writes a new temporary
 * file beside the name and hands the open folder and file back to the caller.
 */
#include "tools/settings/document_saving.h"

#include <QBuffer>
#include <QIODevice>
#include <unistd.h>

#include <cerrno>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/mounts.h"
#include "platform/shared_folder.h"
#include "tools/files/paths.h"
#include "tools/text/doc_types.h"
#include "tools/text/strings.h"

namespace vyn {
namespace {

// Every line, the last one included, ends in CR LF. An empty list gives an empty text, which the
// savers then refuse.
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

// The document's name in the folder (the name with the extension of its
// type), and the folder opened, made when missing.
struct TDocumentPlek {
  std::string bestand;
  platform::TGedeeldeMap map;
  std::string naam;  // in the folder, as the system names it
};

TUitkomstMet<TDocumentPlek> DocumentPlek(QIODevice& stream, const std::string& map, const std::string& naam) {
  if (naam.empty()) return TUitkomst::Fout("SaveDocumentnaarBestand: documentnaam niet opgegeven");
  std::string extensie;
  DocTypeExtensie(GetDocTypeVanStream(stream), extensie);
  const std::string folder = MaakMapPad(MaakUNCPad(map));
  TDocumentPlek plek;
  plek.bestand = folder + naam;
  // Extensions are compared in capitals, so a name already ending in the type's extension, in any
  // case, is kept unchanged. Otherwise the extension is appended to the whole name.
  if (cp::hoofdletters("." + GeefExtensie(naam)) != cp::hoofdletters(extensie)) plek.bestand += extensie;
  // The folder part is cut off because the name is used relative to the opened folder.
  plek.naam = platform::SysteemPad(plek.bestand.substr(folder.size()));
  std::string waar;
  if (const int fout = platform::TGedeeldeMap::Open(platform::SysteemPad(folder), plek.map, true, &waar))
    return TUitkomst::Fout("Fout bij opslaan document:\r\nKon opslaggebied niet maken:\r\n" + map + "\r\n" +
                           platform::FoutBij(fout, cp::vanUtf8(waar)) + "\r\n" + plek.bestand);
  return plek;
}

// A closed stream is opened read-only first so that its size can be asked. A null stream, or one
// of size 0, counts as no document.
bool HeeftInhoud(QIODevice* stream) {
  if (stream != nullptr && !stream->isOpen()) stream->open(QIODevice::ReadOnly);
  return stream != nullptr && stream->size() > 0;
}

}  // namespace

TUitkomstMet<std::string> SaveDocumentnaarBestand(QIODevice* stream, const std::string& map, const std::string& naam,
                                                  struct stat* geschreven) {
  if (!HeeftInhoud(stream)) return TUitkomst::Fout("Leeg document niet opgeslagen als " + MaakMapPad(map) + naam);
  TUitkomstMet<TDocumentPlek> plek = DocumentPlek(*stream, map, naam);
  if (!plek) return TUitkomst::Fout(plek.Reden());
  // Written aside and renamed, so a reader never sees half a document; in a
  // folder others share, theirs to read, only its maker's to change.
  stream->seek(0);
  const QByteArray inhoud = stream->readAll();
  const int fout = plek->map.SchrijfOver(
      plek->naam,
      [&](int fd) {
        // The callback returns errno on a failed write so that SchrijfOver can pass it on as the
        // error code; 0 means all was written.
        return platform::SchrijfAlles(fd, inhoud.constData(), static_cast<std::size_t>(inhoud.size())) ? 0 : errno;
      },
      geschreven, plek->map.GedeeldeModus(platform::EGedeeld::Document));
  if (fout) return TUitkomst::Fout("Fout bij schrijven van " + plek->bestand + ": " + platform::SysteemFoutTekst(fout));
  return plek->bestand;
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
  TUitkomstMet<TDocumentPlek> plek = DocumentPlek(buffer, map, naam);
  if (!plek) return TUitkomst::Fout(plek.Reden());
  // The folder handle is moved into the result, so the caller renames within the same opened
  // folder.
  TOpzijGeschreven opzij{plek->bestand, std::move(plek->map), plek->naam, {}};
  auto mislukt = [&](int fout) {
    return TUitkomst::Fout("Fout bij schrijven van " + opzij.Bestand + ": " + platform::SysteemFoutTekst(fout));
  };
  if (const int fout =
          opzij.Map.MaakNieuw(opzij.Naam, ".tmp", opzij.Map.GedeeldeModus(platform::EGedeeld::Document), opzij.Tijdelijk))
    return mislukt(fout);
  // The data, the fsync and Ververs must all succeed before the file is handed back. Any failure
  // removes the temporary file.
  if (!platform::SchrijfAlles(opzij.Tijdelijk.Fd(), tekst.data(), tekst.size()) || ::fsync(opzij.Tijdelijk.Fd()) != 0 ||
      opzij.Tijdelijk.Ververs() != 0) {
    // errno is saved before Verwijder, which may itself change it.
    const int fout = errno;
    opzij.Map.Verwijder(opzij.Tijdelijk.Naam(), opzij.Tijdelijk.St());
    return mislukt(fout);
  }
  return opzij;
}

}  // namespace vyn
