#pragma once
// The three printouts of the return, each one print job on the output kind and
// file the caller gave the job.
namespace vyn {

class TAangifte;
class TAfdrukTaak;

// The return form ("Aangiftebiljet"); its fiscal numbers masked when bsnVerminkt.
void DrukAangifte(const TAangifte& aangifte, TAfdrukTaak& taak, bool bsnVerminkt = false);
void GenereerAangifte(const TAangifte& aangifte, TAfdrukTaak& taak, bool bsnVerminkt = false);

// The calculation, with the business-succession aids when metAids. It leaves its
// last provisional-assessment estimate in the return's work cell.
void DrukBerekening(TAangifte& aangifte, TAfdrukTaak& taak, bool metAids);
void GenereerBerekening(TAangifte& aangifte, TAfdrukTaak& taak, bool metAids);

// The list of earlier gifts ("Eerdere schenkingen").
void DrukHistorie(const TAangifte& aangifte, TAfdrukTaak& taak);
void GenereerHistorie(const TAangifte& aangifte, TAfdrukTaak& taak);

}  // namespace vyn
