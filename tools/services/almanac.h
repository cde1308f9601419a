#pragma once
// The maker's tax almanacs: the link files (".vkl") beside the program say
// which topics belong to which page; TVynAlmanak reads them, takes newer
// copies that the reference product registered, finds the viewers, and shows
// the topic dialog for the current page. A chosen topic opens through the
// almanac's own library, the reference viewer (Vzq), the online almanac, the
// PDF reference viewer or the Folio viewer.
//
//   TVynAlmanak almanak(hoofdVenster);   // reads the link files
//   almanak.ToonAlmanak();               // topics of its window's NaslagOnderwerp
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QStringList>

#include "platform/registry_store.h"
#include "platform/trusted_code.h"
#include "tools/paint/colours.h"
#include "tools/services/vkl_file.h"

class QProcess;
class QWidget;

namespace vyn {

class TVynAlmanak;
class TPDFReaderDlg;
class TAlmanakSelectDlg;
class TVynDlgForm;

// The online almanac's address; the page's path follows it.
inline constexpr const char* OnlineAlmanakAdres = "https://almanak.korvalis.nl";

// The entry of an almanac library: (mode, link key, viewer text A, viewer text B, link file, topic index).
extern "C" {
typedef bool (*TExecuteAlmanak)(int modus, const char* linkSleutel, const char* tekstA, const char* tekstB,
                                const char* linkBestand, int index);
}

// One almanac.
class TVKLInfo {
 public:
  explicit TVKLInfo(TVynAlmanak& almanak);
  ~TVKLInfo();
  TVKLInfo(const TVKLInfo&) = delete;
  TVKLInfo& operator=(const TVKLInfo&) = delete;

  std::string Pad;  // the link file
  std::string Titel;
  std::string Code;
  std::string Weergavenaam;
  std::string Tekst;
  std::string GroepVoorvoegsel;
  TColor Kleur = 0;
  std::vector<std::string> ProgrammaSleutels;
  std::vector<TVklRecord> Onderwerpen;  // in file order
  // Viewers.
  bool Pdf = false;
  bool Folio = false;
  std::string SdwPad;
  bool Vzq = false;
  std::string VzqPad;

  // Reads the link file (Bestandsnaam); false with another signature or a
  // malformed file, which leave the almanac without topics.
  bool Lees();
  void LeesBestand(const std::string& pad);
  // The set path, else the program folder + code + ".vkl".
  std::string Bestandsnaam() const;
  bool LaadAlmanakDll();
  bool DllGeladen() const { return execute_ != nullptr; }
  std::string LinkSleutel(const TVklRecord& onderwerp) const { return onderwerp.LinkSleutel(GroepVoorvoegsel); }

  // Modes: 0 the local viewers (PDF, then Folio), 2 the reference viewer, 3 online.
  bool ToonOnderwerp(const TVklRecord& onderwerp, int modus);
  void ToonInVzq(const TVklRecord& onderwerp);
  // Throws EVynFouten for a code that names no online section.
  void ExecuteVantoral(const TVklRecord& onderwerp);
  bool ToonInPdf(const TVklRecord& onderwerp);
  void ToonInFolio(const TVklRecord& onderwerp);

 private:
  void WisLibrary();
  TVynAlmanak& almanak_;
  platform::TBibliotheek dll_;
  TExecuteAlmanak execute_ = nullptr;
};

// One row of the topic dialog.
struct TDispInfo {
  std::string Tekst;
  TVKLInfo* Almanak = nullptr;
  const TVklRecord* Onderwerp = nullptr;
};

// Where the almanacs are looked for; the default is the running program's.
struct TAlmanakOmgeving {
  std::string ProgrammaMap;      // with a trailing '/'
  std::string ProgrammaBestand;  // the program file's name
  std::string GebruikerRegister;  // the current user's key store
  std::string MachineRegister;    // the machine's key store
  static TAlmanakOmgeving Standaard();
};

// This program's key: the file name up to its first '.', cut before its first
// run of digits, lower-cased ("Donavo2021.exe" -> "donavo").
std::string ProgrammaSleutelVan(const std::string& programmaBestand);
// The first run of digits of a text ("ese2021" -> "2021"), empty without one.
std::string EersteCijferreeks(const std::string& tekst);
// The online page of a topic; throws EVynFouten with "Fout in almanak link 1" or "2".
std::string OnlineAdres(const std::string& code, const std::string& titel, const std::string& linkSleutel);

class TVynAlmanak : public QObject {
  Q_OBJECT
 public:
  explicit TVynAlmanak(QWidget* eigenaar, TAlmanakOmgeving omgeving = TAlmanakOmgeving::Standaard());
  ~TVynAlmanak() override;

  // --- Properties ---
  int MaxLength = 0;
  bool OfferColor = true;
  bool CanShowAll = true;
  bool OfferVzq = true;
  bool ShowName = true;
  bool OfferVantor = true;
  const std::string& ServerPath() const { return serverPath_; }
  void SetServerPath(const std::string& p) { serverPath_ = p.empty() ? "Z:\\Almanak link server" : p; }
  const std::string& XMLInhoudName() const { return xmlInhoud_; }
  void SetXMLInhoudName(const std::string& n) { xmlInhoud_ = n.empty() ? "inhoud7.xml" : n; }
  std::function<void()> onHideDialog;

  // --- State ---
  // In the order the link files were found: (name without extension, lower-cased), almanac.
  std::vector<std::pair<std::string, std::unique_ptr<TVKLInfo>>> Almanakken;
  const std::string& ProgrammaSleutel() const { return programmaSleutel_; }
  void ZetProgrammaSleutel(const std::string& s) { programmaSleutel_ = s; }
  const TAlmanakOmgeving& Omgeving() const { return omgeving_; }
  TPDFReaderDlg* PdfDialoog() const;
  TAlmanakSelectDlg* Dialoog() const;

  // --- Operations ---
  bool Vernieuw();
  void ZoekLinkbestanden();
  void NieuwereKopieen();
  // True when the almanac folder key exists with subkeys.
  bool BepaalViewers();
  // The first almanac with a PDF data file gets the PDF flag; true when one has.
  bool PdfScan();
  // The folder the reference product registered for an almanac; empty when none.
  std::string GeregistreerdeMap(const std::string& code) const;
  // The reference viewer's install and content folders of a key.
  bool ZoekVzq(const std::string& sleutel, std::string& installMap, std::string& inhoudMap) const;
  std::string VzqProgramma(const std::string& sleutel) const;
  std::string FolioProgramma() const;
  std::string FolioMap() const;
  void ToonAlmanak();

  // Starts a viewer (program, arguments, working folder); the Folio viewer is
  // kept so that the next one ends it. A viewer another account can change
  // is not started: the reason is shown. Tests install a recorder, which is
  // asked only for a viewer that may be started.
  static inline std::function<bool(const std::string& programma, const QStringList& argumenten,
                                   const std::string& map)>
      StartProgramma;
  bool Start(const std::string& programma, const QStringList& argumenten, const std::string& map, bool houdVast);

 private:
  const platform::TRegisterOpslag& Gebruiker() const { return gebruiker_; }
  TAlmanakOmgeving omgeving_;
  platform::TRegisterOpslag gebruiker_;
  platform::TRegisterOpslag machine_;
  std::string serverPath_ = "Z:\\Almanak link server";
  std::string xmlInhoud_ = "inhoud7.xml";
  std::string programmaSleutel_;
  mutable QPointer<TPDFReaderDlg> pdf_;  // made on first use
  QPointer<TVynDlgForm> dialoog_;  // the topic dialog, made when first shown
  std::unique_ptr<QProcess> folio_;
  QWidget* eigenaar_ = nullptr;
};

}  // namespace vyn
