#pragma once
// The Processing list of the sending module brought into the deferment and
// estimate administration "UitSchat.20" of the sibling program: the date of each
// processed message of this tax year goes into its client's record.
//
// The administration belongs to another program that keeps it open while we
// work, so it is read and written record by record on one descriptor (a
// whole-file rewrite would wipe what other users write meanwhile), never
// created or truncated, and refused when it is no regular file.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/core/outcome.h"

namespace vyn {

class TStatuslijst;
class TStatusRecord;

class TKorvalisINI;

// What the window that has the list worked off offers: what the user sees
// meanwhile, the questions of the list's lock and the program's year. It
// comes with the call (or with the module's start, for its callback); empty
// members do nothing.
struct TVerwerkHost {
  std::function<void(bool aan)> Zandloper;
  std::function<void(const std::string& titel, int maximum)> InitVoortgang;
  std::function<void()> StapVoortgang;
  std::function<void()> SluitVoortgang;
  // The main window's recalculation of the page shown (not full).
  std::function<void()> HerberekenHuidigeSubForm;
  // Shows why a run started by the sending module could not do everything.
  std::function<void(const std::string& reden)> MeldFout;
  // The lock file of the Processing list could not be read (TLijstVragen):
  // true takes the lock as free. Unset: the list waits for the next run.
  std::function<bool(const std::string& reden)> LockFoutNegeren;
  // The program's tax year: messages of returns of other years leave the
  // deferment administration alone (none set: no message does).
  int BelastingJaar = 0;
  // The window's own settings object; unset: the toolkit's.
  std::function<TKorvalisINI*()> Inibestand;
};

inline constexpr int UitstelRecordGrootte = 43025;
inline constexpr int MaxUitstelRecords = 10000;
inline constexpr int UitstelFiNummerOfs = 1935;
inline constexpr int UitstelDatumIBOfs = 2327;
inline constexpr int UitstelEigenPositieOfs = 3619;
inline constexpr int UitstelDagNummerOfs = 3631;
inline constexpr int UitstelSoortVAOfs = 20946;
inline constexpr int UitstelDatumVAOfs = 27542;
inline constexpr const char* UitstelSectie = "Kestra2021Classic";
inline constexpr const char* UitstelBestandsnaam = "UitSchat.20";

// Outcomes of the client update.
enum : int {
  uitNietsGedaan = 0,
  uitClientOnbekend = 1,
  uitGeenFiNummer = 2,
  uitNietToegankelijk = 3,
  uitSchrijfFout = 4,
  uitKlaar = 10,
};

// "UitSchat.20" in a folder (with or without "/").
std::string UitstelBestandNaam(const std::string& map);

// True when a client record was brought up to date. A file error fails with its
// reason; the records it met stay in the list for the next run.
TUitkomstMet<bool> VerwerkVerwerklijst(const TVerwerkHost& host);
// The folder setting of the host's window, read for each run: true, with the
// administration's file name, when the file is there.
bool UitstelBestandAanwezig(const TVerwerkHost& host, std::string& bestand);
// `bestand`: the administration the run brings the list into.
TUitkomstMet<bool> VerwerkVerwerklijstBestand(const TVerwerkHost& host, const std::string& bestand);
TUitkomstMet<bool> VerwerkStatuslijst(TStatuslijst& lijst, const TVerwerkHost& host, const std::string& bestand);
// Only records of messages of the program's year (belastingJaar) are brought in.
TUitkomstMet<bool> WerkUitstelBij(const TStatusRecord& rec, bool& verwijder, int belastingJaar,
                                  const std::string& bestand);
// One operation's hold on the deferment file and the record it read: open
// from ZoekUitstelClient to SluitUitstelBestand, closed at its end at the
// latest. Two operations never share one.
struct TUitstelBestand {
  TUitstelBestand() = default;
  ~TUitstelBestand();
  TUitstelBestand(const TUitstelBestand&) = delete;
  TUitstelBestand& operator=(const TUitstelBestand&) = delete;
  std::string naam;  // the administration's file
  int fd = -1;
  int32_t aantal = 0;
  std::vector<uint8_t> buffer = std::vector<uint8_t>(UitstelRecordGrootte, 0);
};

// Found: the record's number (from 1), the file left open and the record in the
// buffer. Not found: 0, with the outcome (uit...) in reden.
TUitkomstMet<int32_t> ZoekUitstelClient(TUitstelBestand& bestand, const std::string& fiNummer, int& reden);
// The outcome (uit...) in the administration `bestand`.
TUitkomstMet<int> WerkUitstelBijIB(const std::string& bestand, const std::string& fiNummer, const std::string& datum);
TUitkomstMet<int> WerkUitstelBijVA(const std::string& bestand, const std::string& fiNummer, const std::string& datum,
                                   int soort);

// File access; the file is open from ZoekUitstelClient to SluitUitstelBestand.
TUitkomst OpenUitstelBestand(TUitstelBestand& bestand);
// False: no such record, or another user has registered it.
TUitkomstMet<bool> LockEnLeesUitfileRecord(TUitstelBestand& bestand, int32_t n);
TUitkomst SchrijfUitstelRecord(TUitstelBestand& bestand, int32_t index, const uint8_t* record);
TUitkomst SchrijfEnGeefUitstelRecordVrij(TUitstelBestand& bestand, int32_t n);
// 0, or minus the error of closing.
int SluitUitstelBestand(TUitstelBestand& bestand);
// The record buffer of the client found last.
uint8_t* UitstelBuffer(TUitstelBestand& bestand);

}  // namespace vyn
