#pragma once
// The checks of the return: one ordered rule list over the return's data blocks, run on F7
// (mode 0), before the return form is printed (mode 1) and before sending (mode 2). The
// rules read the blocks as they stand (run the computation first) and change nothing,
// except that the country-code tests upper-case the codes of the recipient, the donor, the
// contact address and the foreign tax in place.
#include <string>
#include <vector>

namespace vyn {

class TAangifte;

// Severities of a message; also the icon index and print marker of the checks dialog.
inline constexpr int ErnstInfo = 2;         // information, and the total line
inline constexpr int ErnstOngewoon = 7;     // unusual situation
inline constexpr int ErnstWaarschuwing = 8;  // warning
inline constexpr int ErnstFout = 9;         // error: blocks sending

// The modes of the checks.
inline constexpr int LetOpTonen = 0;      // F7
inline constexpr int LetOpAfdrukken = 1;  // before printing the return form
inline constexpr int LetOpVerzenden = 2;  // before sending

struct TLetOpMelding {
  int Regel = 0;  // number of the rule; 0 for the total line
  int Ernst = 0;
  std::string Tekst;
  // Page path for GaNaarTocTekst, such as "Personalia\Ontvanger"; empty: no link.
  std::string Link;

  friend bool operator==(const TLetOpMelding&, const TLetOpMelding&) = default;
};

// What a run of the checks and their dialog come to, for the print or send that asked.
struct TLetOpUitkomst {
  // The print or send stops; so it does when the checks could not run.
  bool Afbreken = true;
  // No error stands in the way of sending (cleared by an error found in mode 2).
  bool MagVerzenden = true;
  // The checks found a message of severity 9.
  bool FoutGevonden = false;
};

// Runs every rule over the return in order for the mode, today being "ddmmyyyy", and closes
// with the total line unless an error was found.
std::vector<TLetOpMelding> ControleerAangifte(TAangifte& aangifte, int modus, const std::string& vandaag);
// Whether the messages hold an error (severity 9).
bool HeeftFout(const std::vector<TLetOpMelding>& meldingen);

// A date in words ("6 mei 2021") as "ddmmyyyy"; empty when the text is no such date. The
// month name must be written in lower case.
std::string LeesDatumMetMaandnaam(const std::string& tekst);

// Page paths that the messages link to.
namespace letop_link {
inline constexpr const char* Ontvanger = "Personalia\\Ontvanger";
inline constexpr const char* Schenker = "Personalia\\Schenker";
inline constexpr const char* Contactpersoon = "Personalia\\Contactpersoon";
inline constexpr const char* Contact = "Personalia\\Contact";
inline constexpr const char* Notaris = "Personalia\\Notar";
inline constexpr const char* Apv = "Personalia\\APV";
inline constexpr const char* Ondertekening = "Personalia\\Ondertekening";
inline constexpr const char* Overzicht = "Schenking\\Overzicht";
inline constexpr const char* Vrijstelling = "Schenking\\Vrijstelling";
inline constexpr const char* Onroerend = "Schenking\\Onr";
inline constexpr const char* Natuur = "Schenking\\Natuur";
inline constexpr const char* Effecten = "Schenking\\Eff";
inline constexpr const char* Periodiek = "Schenking\\Per";
inline constexpr const char* Onderneming = "Schenking\\Onderneming";
inline constexpr const char* Ondernemingsvermogen2 = "Schenking\\Ondernemingsvermogen - 2";
inline constexpr const char* Ondernemingsvermogen3 = "Schenking\\Ondernemingsvermogen - 3";
inline constexpr const char* AndereZaken = "Schenking\\And";
inline constexpr const char* EldersBelast = "Schenking\\Belast";
inline constexpr const char* Historie = "Historie";
}  // namespace letop_link

}  // namespace vyn
