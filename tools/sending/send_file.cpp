#include "tools/sending/send_file.h"

#include <QBuffer>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <regex>
#include <string_view>

#include "platform/codepage.h"
#include "platform/deletion_notes.h"
#include "platform/file_io.h"
#include "platform/mounts.h"
#include "platform/shared_folder.h"
#include "tools/core/errors.h"
#include "tools/core/scope_end.h"
#include "tools/files/files.h"
#include "tools/files/ini_file.h"
#include "tools/settings/document_saving.h"
#include "tools/settings/error_report.h"
#include "tools/sending/pending_deletions.h"
#include "tools/sending/program_ids.h"
#include "tools/sending/status_list.h"
#include "tools/sending/storage_areas.h"
#include "tools/text/dates.h"
#include "tools/text/doc_types.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

std::string tweeCijfers(int32_t n) { return VulLinks(std::to_string(n), '0', 2); }

// What a stopped hand-over leaves in the send area, by its exact name: a
// message written aside ("<id>.xbrl.<16 hex digits>.tmp") or, left by an
// earlier version, the backup of an earlier message of its id (the same
// with ".oud").
bool IsVerzendRest(std::string_view naam) {
  static const std::regex patroon(R"([^./][^/]*\.(xbrl|xml|edi)\.[0-9a-f]{16}\.(tmp|oud))");
  return std::regex_match(naam.begin(), naam.end(), patroon);
}

std::string lijstTekst(const std::vector<std::string>& lijst) {
  std::string t;
  for (const auto& r : lijst) t += r + "\r\n";
  return t;
}

}  // namespace

bool BerichtIDOk(const std::string& id) {
  for (const char c : id) {
    const bool ok = c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!ok) return false;
  }
  return true;
}

TUitkomstMet<bool> IsBerichtIDVrij(const std::string& id) {
  const std::string kanNiet = "Kan niet nagaan of het kenmerk " + id + " vrij is: ";
  std::string pad;
  if (const TGezocht g = ZoekKenmerkInGebruik(id, pad); !g.Afwezig()) {
    if (g.Gevonden()) return false;
    return TUitkomst::Fout(kanNiet + platform::FoutBij(g.fout, cp::vanUtf8(g.waar)));
  }
  const TUitkomstMet<bool> genoemd = KenmerkInLijsten(id);
  if (!genoemd) return TUitkomst::Fout(kanNiet + genoemd.Reden());
  return !genoemd.Waarde();
}

TStatusRecord MaakStatusRecord(const TVerzendRecord& v) {
  TStatusRecord r;
  r.Naam() = v.Naam;
  r.Achternaam() = v.Achternaam;
  r.FiNummer() = v.FiNummer;
  r.Bestandsnaam() = v.Bestandsnaam;
  const std::string vandaag = DatumTijdTekst("ddmmyyyy", Nu());
  const std::string tijd = DatumTijdTekst("hhnn", Nu());
  r.StatusDatum() = vandaag;
  r.StatusTijd() = tijd;
  r.Status() = 1;
  r.Runnummer() = v.Runnummer;
  r.ProgramID() = v.ProgramID;
  std::string belastingNummer;
  switch (v.Soort) {
    case 0: case 1: case 10: case 11: belastingNummer = v.FiNummer; break;
    case 2: belastingNummer = v.FiNummer + "L" + tweeCijfers(v.SubPeriode); break;
    case 3: case 5: belastingNummer = v.FiNummer + "B" + tweeCijfers(v.SubPeriode); break;
    case 4: belastingNummer = v.FiNummer + "V"; break;
    default: break;
  }
  r.BelastingNummer() = belastingNummer.substr(0, 22);
  r.AanmaakTijd() = tijd;
  r.Jaar() = v.Jaar;
  r.Periode() = v.Periode;
  r.Soort() = v.Soort;
  r.SubPeriode() = v.SubPeriode;
  r.KlantAkkoordVia() = v.KlantAkkoordVia;
  r.AanmaakDatum() = vandaag;
  r.ExtraKenmerk() = v.ExtraKenmerk;
  r.GebruikPin() = v.GebruikPin;
  r.BerichtID() = v.BerichtID;
  r.VerzendMedium() = v.VerzendMedium;
  return r;
}

bool ZetInZendaal(TVerzendRecord& rec, const std::vector<std::string>& verzendLijst, QIODevice* verslag,
                  std::string& melding, const TLijstVragen& vragen) {
  melding.clear();
  if (Trim(lijstTekst(verzendLijst)).empty()) {
    melding = "Fout bij plaatsen in Zendaal:\r\nVerzendbestand niet gevuld";
    return false;
  }
  try {
    const TUitkomstMet<std::string> gecontroleerd = CheckZendaal();
    if (!gecontroleerd) {
      melding = gecontroleerd.Reden();
      return false;
    }
    melding = gecontroleerd.Waarde();
    if (rec.verzendStatus != 10 && rec.verzendStatus != 100) {
      melding = "foutieve verzendStatus " + std::to_string(rec.verzendStatus);
      rec.verzendStatus = 100;
    }
    // The id names the message file: it must stay a plain file name in the send area.
    if (!IsVeiligBerichtID(rec.BerichtID)) {
      melding = "Bericht identificatie niet Ok (" + rec.BerichtID + ")";
      return false;
    }
    // A longer id would be cut in the record and name no file.
    if (rec.BerichtID.size() > MaxBerichtIDLengte) {
      melding = "Bericht identificatie te lang (" + rec.BerichtID + ")";
      return false;
    }
    if (!BerichtIDOk(rec.BerichtID)) melding = "Bericht identificatie niet Ok (" + rec.BerichtID + ")";
    if (rec.Soort == 0) {
      if (IsLoonProgramID(rec.ProgramID)) rec.Soort = 2;
      if (IsOBSUPProgramID(rec.ProgramID)) rec.Soort = 9;
      if (IsICPProgramID(rec.ProgramID)) rec.Soort = 5;
      if (IsOBProgramID(rec.ProgramID)) rec.Soort = 3;
    }
    const TStatusRecord status = MaakStatusRecord(rec);
    const std::string map = HaalVerzendMap();
    // A record stands in the list only when its message stands in the outbox:
    // the message is placed first and its record added after, so a hand-over
    // stopped on its way leaves at most a message without a record. Written
    // aside under a name of its own, it never goes through a name prepared in
    // the outbox.
    TUitkomstMet<TOpzijGeschreven> opzij = SaveTekstOpzij(verzendLijst, map, rec.BerichtID);
    if (!opzij) {
      melding = "Kon verzendbestand " + rec.BerichtID + " niet opslaan in: " + map + "\r\n" + opzij.Reden();
      return false;
    }
    TOpzijGeschreven& o = opzij.Waarde();
    const platform::TGedeeldeMap& uitbak = o.Map;
    const std::string nietOpgeslagen = "Kon verzendbestand " + rec.BerichtID + " niet opslaan in: " + map + "\r\n";
    // What this account places, for whom: only that may a later hand-over of
    // this return replace, and what no list names any more a later hand-over
    // of this account removes. Named as a lookup of its id in the send area
    // names it, so that a later hand-over finds this note for the message it
    // finds. Noted before the message takes its name, and held until this
    // hand-over ends: a hand-over stopped anywhere leaves no message of ours
    // that our next one does not know of.
    TPlaatsing plaatsing{status, {platform::SysteemPad(map) + o.Naam, platform::StempelVan(o.Tijdelijk.St())}, {}};
    // An earlier note of ours for the same name: it comes back when this
    // hand-over fails.
    TPlaatsing eerder;
    std::string waar;
    const int eerderGezocht = ZoekPlaatsing(plaatsing.Bericht.Pad, eerder, &waar);
    platform::TFd vast;
    bool genoteerd = false, geregistreerd = false;
    TNaAfloop opruimen{[&] {
      // Not placed, or placed without its record: what was written goes,
      // wherever the move left it (only ours: what is another file there stays).
      if (!geregistreerd) {
        uitbak.Verwijder(o.Tijdelijk.Naam(), o.Tijdelijk.St());
        uitbak.Verwijder(o.Naam, o.Tijdelijk.St());
      }
      // Best effort: without it the earlier message is only no longer ours to replace.
      if (genoteerd && !geregistreerd && eerderGezocht == 0) static_cast<void>(NoteerPlaatsing(eerder));
    }};
    if (eerderGezocht != 0 && eerderGezocht != ENOENT) {
      melding = nietOpgeslagen + "kan niet nagaan of " + o.Bestand + " eerder is geplaatst: " +
                platform::FoutBij(eerderGezocht, cp::vanUtf8(waar));
      return false;
    }
    if (const TUitkomst gedaan = NoteerPlaatsing(plaatsing, &vast); !gedaan) {
      melding = nietOpgeslagen + gedaan.Reden();
      return false;
    }
    genoteerd = true;
    // Without its report the message still goes; the report's reason is told with the outcome.
    if (verslag && verslag->size() > 0) {
      struct stat verslagSt {};
      if (const auto v = SaveDocumentnaarBestand(verslag, HaalVerzendverslagMap(), rec.BerichtID, &verslagSt); !v) {
        melding += (melding.empty() ? "" : "\r\n") + v.Reden();
      } else {
        plaatsing.Verslag = {platform::SysteemPad(v.Waarde()), platform::StempelVan(verslagSt)};
        if (const TUitkomst gedaan = NoteerPlaatsing(plaatsing, &vast); !gedaan) {
          melding = nietOpgeslagen + gedaan.Reden();
          return false;
        }
      }
    }
    // Never over what stands at the name: a message of that id (another
    // return's, placed since its id was chosen) stays as it is.
    if (const int fout = uitbak.Verplaats(o.Tijdelijk.Naam(), o.Tijdelijk.St(), uitbak, o.Naam)) {
      melding = nietOpgeslagen + (fout == EEXIST ? "Het kenmerk " + rec.BerichtID +
                                                       " is al in gebruik: er staat al een bestand " + o.Bestand + "."
                                                 : platform::SysteemFoutTekst(fout));
      return false;
    }
    if (const int fout = uitbak.Spoel()) {
      melding = nietOpgeslagen + platform::FoutBij(fout, cp::vanUtf8(uitbak.Pad()));
      return false;
    }
    // Ours in place, what stopped hand-overs left in the area goes: what is
    // still held by a hand-over running now (ours too) stays.
    uitbak.RuimRestenOp(IsVerzendRest);
    if (rec.verzendStatus == 10 && Zendaal().DatabaseModus) {
      SchrijfStatusBestand(status, rec.BerichtIDPartner);
    } else if (TUitkomst inLijst = StatusRecInStatusLijstZetten(status, o.Bestand, vragen, rec.VervangtBerichtID);
               !inLijst) {
      melding = "Kon Statusrec niet in Statuslijst zetten\r\n" + inLijst.Reden();
      return false;
    }
    geregistreerd = true;
    return true;
  } catch (const std::exception& e) {
    melding = "Fout bij plaatsen in Zendaal:\r\n" + std::string(e.what());
    return false;
  }
}

bool ZetLijstInZendaal(TVerzendRecord& rec, const std::vector<std::string>& verzendLijst,
                       const std::vector<std::string>& verslagLijst, std::string& melding, const TLijstVragen& vragen) {
  QByteArray bytes = QByteArray::fromStdString(verslagLijst.empty() ? std::string() : lijstTekst(verslagLijst));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return ZetInZendaal(rec, verzendLijst, &buffer, melding, vragen);
}

bool ZetInZendaalMetMelding(TVerzendRecord& rec, const std::vector<std::string>& verzendLijst,
                            const std::vector<std::string>& verslagLijst, const std::vector<std::string>& opmerkingen,
                            std::string& melding, const TLijstVragen& vragen) {
  std::string reden;
  const bool ok = ZetLijstInZendaal(rec, verzendLijst, verslagLijst, reden, vragen);
  if (ok)
    for (const auto& o : opmerkingen) reden += (reden.empty() ? "" : "\r\n") + o;
  melding = MeldZetInZendaal(reden, ok);
  return ok;
}

TUitkomstMet<std::string> CheckZendaal() {
  std::string melding;
  try {
    if (HaalZendaaldirsUitINI(melding)) return std::string();
    if (Trim(HaalVerzendMap()).empty())
      return TUitkomst::Fout(melding.empty() ? "Opslaggebied te verzenden bestanden niet opgegeven" : melding);
    // The send area is usable after all: the reader's message stays as a remark.
    // The send area exists or can be made, and a file can be made there: as
    // EnsureDir says it, through the folder opened once.
    platform::TGedeeldeMap uitbak;
    std::string waar;
    if (const int fout = platform::TGedeeldeMap::Open(platform::SysteemPad(HaalVerzendMap()), uitbak, true, &waar))
      return TUitkomst::Fout("Kon opslaggebied niet maken:\r\n" + HaalVerzendMap() + "\r\n" +
                             platform::FoutBij(fout, cp::vanUtf8(waar)));
    if (const int fout = uitbak.SchrijfTest())
      return TUitkomst::Fout(platform::SysteemFoutTekst(fout) + "\r\n" + HaalVerzendMap());
    return melding;
  } catch (const std::exception& e) {
    return TUitkomst::Fout("Fout in CheckZendaal:\r\n" + std::string(e.what()));
  }
}

std::string MeldZetInZendaal(const std::string& melding, bool ok) {
  if (ok && melding.empty()) return {};
  return ok ? "Verzending in Zendaal geplaatst.\r\n" + melding : "Fout in ZetInZendaal\r\n" + melding;
}

std::string StatusBestandsNaam(const std::string& id) { return HaalVerzendMap() + id + ".sts"; }

void SchrijfStatusBestand(const TStatusRecord& r, const std::string& partnerID) {
  const std::string naam = StatusBestandsNaam(r.BerichtID());
  const std::string in = platform::SysteemPad(r.BerichtID() + ".sts");
  // The send area is shared: the file is written whole under its own name,
  // over what a plain file there held, never through a link placed there.
  platform::TGedeeldeMap uitbak;
  std::string waar;
  if (const int fout = platform::TGedeeldeMap::Open(platform::SysteemPad(HaalVerzendMap()), uitbak, true, &waar))
    throw EVynFouten("Kan statusbestand " + naam + " niet schrijven: " + platform::FoutBij(fout, cp::vanUtf8(waar)));
  std::string bestaand;
  // What stands there is kept only when it was read; what is no status file
  // of its own (a link, a pipe, a second name, one beyond any status file) is
  // replaced below or refused there. A read that failed otherwise says nothing.
  if (const int fout = uitbak.Lees(in, std::size_t{1} << 20, platform::TEis{}, bestaand)) {
    if (fout != ENOENT && fout != EFBIG && fout != EISDIR && fout != platform::FoutSymbolischeKoppeling &&
        fout != platform::FoutGeenGewoonBestand && fout != platform::FoutHardeKoppeling)
      throw EVynFouten("Kan statusbestand " + naam + " niet lezen: " + platform::SysteemFoutTekst(fout));
    bestaand.clear();
  }
  TIniTekst ini(bestaand);
  if (ini.IsUtf16()) ini = TIniTekst();  // not ours to keep: our lines would spoil it
  const std::string s = "ZendaalStatus";
  auto getal = [](int32_t n) { return std::to_string(n); };
  ini.schrijf(s, "BerichtID", r.BerichtID());
  ini.schrijf(s, "Naam", r.Naam());
  ini.schrijf(s, "Achternaam", r.Achternaam());
  ini.schrijf(s, "FiNummer", r.FiNummer());
  ini.schrijf(s, "Bestandsnaam", r.Bestandsnaam());
  ini.schrijf(s, "AanmaakDatum", r.AanmaakDatum());
  ini.schrijf(s, "AanmaakTijd", r.AanmaakTijd());
  ini.schrijf(s, "Jaar", getal(r.Jaar()));
  ini.schrijf(s, "Periode", getal(r.Periode()));
  ini.schrijf(s, "BelastingNummer", r.BelastingNummer());
  ini.schrijf(s, "ProgramID", getal(r.ProgramID()));
  ini.schrijf(s, "Runnummer", getal(r.Runnummer()));
  ini.schrijf(s, "GebruikPin", r.GebruikPin());
  ini.schrijf(s, "VerzendMedium", r.VerzendMedium());
  ini.schrijf(s, "KlantAkkoordVia", getal(r.KlantAkkoordVia()));
  ini.schrijf(s, "BerichtIDPartner", partnerID);
  const std::string bytes = ini.bytes();
  const auto vul = [&](int fd) { return platform::SchrijfAlles(fd, bytes.data(), bytes.size()) ? 0 : errno; };
  if (const int fout = uitbak.SchrijfOver(in, vul))
    throw EVynFouten("Kan statusbestand " + naam + " niet schrijven: " + platform::SysteemFoutTekst(fout));
}

}  // namespace vyn
