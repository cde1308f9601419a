#pragma once
// Hand-made almanac link files, a program folder to find them in, and the
// surroundings every almanac test starts from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_opener.h"
#include "support/test_env.h"
#include "tools/services/almanac.h"
#include "tools/services/pdf_reader.h"
#include "tools/services/vkl_file.h"

namespace vyn::test {

inline TVklRecord Onderwerp(const std::string& titel, const std::string& subtitel, const std::string& code,
                            std::vector<std::string> sleutels) {
  TVklRecord r;
  r.Titel = titel;
  r.Subtitel = subtitel;
  r.Code = code;
  r.ViewerTekstA = "A " + titel;
  r.ViewerTekstB = "B " + code;
  r.Sleutels = std::move(sleutels);
  return r;
}

// The almanac "schenken" with two topics.
inline TVklInhoud Schenken() {
  TVklInhoud v;
  v.Titel = "schenken";
  v.Code = "ese2021";
  v.Weergavenaam = "Almanak Schenken";
  v.Tekst = "tekst";
  v.GroepVoorvoegsel = "SE";
  v.Kleur = 0x00FFE0E0;  // TColor: red in the low byte
  v.ProgrammaSleutels = {"donavo", "andere"};
  v.Onderwerpen = {Onderwerp("Vrijstellingen", "", "101", {"schenking", ""}),
                   Onderwerp("Tarieven", "2021", "102", {"personalia", "x"})};
  for (std::size_t i = 0; i < v.Onderwerpen.size(); ++i) v.Onderwerpen[i].Index = static_cast<int>(i);
  return v;
}

// A program folder with link files and the key stores.
struct AlmanakMap {
  TempDir map;
  TAlmanakOmgeving Omgeving() const {
    TAlmanakOmgeving o;
    o.ProgrammaMap = map.path().string() + "/";
    o.ProgrammaBestand = map.file("donavo2021");
    o.GebruikerRegister = map.file("gebruiker.ini");
    o.MachineRegister = map.file("machine.ini");
    return o;
  }
  void Schrijf(const std::string& naam, const std::string& bytes) const { WriteFileBytes(map.file(naam), bytes); }
};

// The program folder, a stand-in for the default program, and no reference
// settings file for the PDF viewer (a missing file in the folder).
class AlmanakOmgeving : public ::testing::Test {
 protected:
  AlmanakOmgeving() {
    TPDFReaderDlg::ReferentieIni = [this] { return map.map.file("geen-referentie.ini"); };
  }
  ~AlmanakOmgeving() override { TPDFReaderDlg::ReferentieIni = nullptr; }

  AlmanakMap map;
  TijdelijkeOpener opener;
};

}  // namespace vyn::test
