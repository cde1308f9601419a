/*
 * Compile-time checks fix the block sizes, and runtime checks guard group, line and record
 * numbers, throwing EVynFouten when a field falls outside its block. EerdereSchenkingGevuld reads
 * an earlier-gift record through a view on the block's bytes.
 */
#include "app/return/return_data.h"

#include <string>

#include "tools/core/errors.h"

namespace vyn {

// These sizes are the byte images of the return file, so a layout change that alters them stops
// the build.
static_assert(TAangifteTeksten::Grootte == 6150);
static_assert(TAangifteRegels::Grootte == 1600);
static_assert(TVermogensGroepen::Grootte == TVermogensGroepen::AantalGroepen * TVermogensGroepen::GroepGrootte);
static_assert(TEerdereSchenkingen::Grootte == TEerdereSchenkingen::AantalRecords * TEerdereSchenkingRef::Grootte);
static_assert(TAangifteAntwoorden::Grootte == 80);
static_assert(TAangifteFactoren::Grootte == 50 * ExtendedGrootte);

// TDataBlok::Veld calls this when offset plus width passes the block's end, e.g. offset 598 with
// width 4 in a 600-byte block.
void BlokGrensFout(int offset, int breedte, int grootte) {
  throw EVynFouten("Veld buiten het datablok: offset " + std::to_string(offset) + ", breedte " +
                   std::to_string(breedte) + ", blok " + std::to_string(grootte) + " bytes");
}

void TVermogensGroepen::Controleer(int g, int j) {
  // A line number past 10 would land in the group's value or the next group.
  if (g < 1 || g > AantalGroepen || j < 1 || j > AantalRegels)
    throw EVynFouten("Vermogensgroep " + std::to_string(g) + " regel " + std::to_string(j) + " bestaat niet");
}

TEerdereSchenkingRef TEerdereSchenkingen::Record(int r) {
  if (r < 1 || r > AantalRecords)
    throw EVynFouten("Eerdere schenking " + std::to_string(r) + " bestaat niet");
  return TEerdereSchenkingRef(Veld(RecordOffset(r), TEerdereSchenkingRef::Grootte));
}

// A slot outside 1..20 throws before any byte is read.
bool EerdereSchenkingGevuld(const TEerdereSchenkingen& eerdere, int slot) {
  if (slot < 1 || slot > TEerdereSchenkingen::AantalRecords)
    throw EVynFouten("Eerdere schenking " + std::to_string(slot) + " bestaat niet");
  // The view is only read here.
  const TEerdereSchenkingRef rec(const_cast<uint8_t*>(eerdere.Data()) + TEerdereSchenkingen::RecordOffset(slot));
  // The joined text is capped as it grows: 80, 88 and 96 characters.
  std::string tekst = rec.Omschrijving1().Waarde() + rec.Omschrijving2().Waarde();
  if (tekst.size() > 80) tekst.resize(80);
  tekst += rec.SchenkDatum().Waarde();
  if (tekst.size() > 88) tekst.resize(88);
  tekst += rec.DatumAangifte().Waarde();
  if (tekst.size() > 96) tekst.resize(96);
  if (!tekst.empty()) return true;
  // Summed in 64 bits so two large 32-bit amounts cannot overflow; a value of 5 with a tax of -5
  // sums to 0, so the record counts as empty.
  const int64_t som = static_cast<int64_t>(rec.Waarde().Waarde()) + rec.GehevenBelasting().Waarde();
  return som != 0;
}

}  // namespace vyn
