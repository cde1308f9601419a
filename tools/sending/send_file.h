#pragma once
// Handing a message to the sending module: the message file in the send area and
// its status record in the Waiting list (or a status file in database mode).
#include <QIODevice>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/core/clock.h"
#include "tools/core/outcome.h"
#include "tools/sending/status_list.h"
#include "tools/sending/status_record.h"

namespace vyn {

// One message to hand over.
struct TVerzendRecord {
  std::string BerichtID;
  std::string FiNummer;
  int32_t Jaar = 0;
  int32_t Soort = 0;
  int32_t Periode = 0;
  int32_t SubPeriode = 0;
  int32_t Runnummer = 0;
  std::string VerzendMedium;
  int32_t KlantAkkoordVia = 0;
  std::string BerichtIDPartner;
  std::string Achternaam;
  std::string Naam;
  std::string Bestandsnaam;
  int32_t ProgramID = 0;
  TDateTime AanmaakMoment = 0;
  int32_t verzendStatus = 0;
  std::string ExtraKenmerk;
  std::string GebruikPin;
  // Not in the status record: the id of this return's own earlier message,
  // which this one replaces while it still waits (empty: none).
  std::string VervangtBerichtID;
};

// Hands over as ZetLijstInZendaal; melding gets what the user is to be told of it
// (empty: nothing), opmerkingen (findings on the message) following a success report.
// The Waiting list's lock asks the questions of the window that hands over (vragen).
bool ZetInZendaalMetMelding(TVerzendRecord& rec, const std::vector<std::string>& verzendLijst,
                            const std::vector<std::string>& verslagLijst, const std::vector<std::string>& opmerkingen,
                            std::string& melding, const TLijstVragen& vragen = {});
bool ZetLijstInZendaal(TVerzendRecord& rec, const std::vector<std::string>& verzendLijst,
                       const std::vector<std::string>& verslagLijst, std::string& melding,
                       const TLijstVragen& vragen = {});
bool ZetInZendaal(TVerzendRecord& rec, const std::vector<std::string>& verzendLijst, QIODevice* verslag,
                  std::string& melding, const TLijstVragen& vragen = {});
// The storage areas are usable: a remark (empty, or why reading them was not clean
// though the send area can be used), or the reason they are not.
TUitkomstMet<std::string> CheckZendaal();
bool BerichtIDOk(const std::string& id);
// Whether id is free for a new message: no file in the send area, the
// module's Verzonden or the reports folder bears it and no record of the
// Waiting or the Processing list names it, in the areas as last read
// (CheckZendaal). Fails with the reason, in Dutch, when that cannot be told.
TUitkomstMet<bool> IsBerichtIDVrij(const std::string& id);
// What the user is told after a hand-over; empty when there is nothing to tell.
std::string MeldZetInZendaal(const std::string& melding, bool ok);
// The status record of a message as the lists hold it.
TStatusRecord MaakStatusRecord(const TVerzendRecord& rec);
void SchrijfStatusBestand(const TStatusRecord& rec, const std::string& partnerID);
std::string StatusBestandsNaam(const std::string& id);

}  // namespace vyn
