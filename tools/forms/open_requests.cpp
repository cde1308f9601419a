/*
 * Turns open requests from other programs into an opened return file on the main form.
 * LeesOpdrachtregelVerzoek parses the command line. CheckAutoOpenBestand, run from
 * OldApplicationActivate, takes the file from the command line on its first pass only, and
 * otherwise from the request keys that ReadNewAangifteUitINI reads and deletes; those keys count
 * only while VerzoekGeldig holds. AutoOpen then offers to save the current work, reads the file
 * and goes to the requested sub-form. The reading, opening and activation methods catch
 * std::exception and show it through ToonFout instead of letting it propagate.
 */
#include "tools/forms/open_requests.h"

#include <QApplication>
#include <cmath>
#include <exception>
#include <functional>

#include "tools/forms/main_form.h"
#include "tools/settings/error_report.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

bool IsSchakelaar(const std::string& parameter, const char* schakelaar) {
  // The whole parameter is lowercased and compared, so "/S" matches "/s" but "/srv/a.D21I" does
  // not.
  return NaarKleineLetters(parameter) == schakelaar;
}

// Runs `stap` after the scope, also when it is left by an exception.
class TNaAfloop {
 public:
  explicit TNaAfloop(std::function<void()> stap) : stap_(std::move(stap)) {}
  // Exceptions from the step are swallowed: a destructor that throws during stack unwinding would
  // end the program through std::terminate.
  ~TNaAfloop() {
    try {
      stap_();
    } catch (...) {
    }
  }

 private:
  std::function<void()> stap_;
};

}  // namespace

TOpdrachtregelVerzoek LeesOpdrachtregelVerzoek(const std::vector<std::string>& parameters) {
  TOpdrachtregelVerzoek v;
  // Without "/s" as the first parameter the request is Geen, whatever follows.
  if (parameters.empty() || !IsSchakelaar(parameters[0], "/s")) return v;
  // Examples: {"/s"} gives Sleutels, {"/S", "/G"} gives AlleenVoor, and {"/s", "C:\a.D21I"} gives
  // Bestand. Any parameters after the second are ignored.
  if (parameters.size() < 2) {
    v.Soort = TVerzoekSoort::Sleutels;
  } else if (IsSchakelaar(parameters[1], "/g")) {
    v.Soort = TVerzoekSoort::AlleenVoor;
  } else {
    v.Soort = TVerzoekSoort::Bestand;
    v.Bestand = parameters[1];
  }
  return v;
}

namespace {
// Whole milliseconds between two moments: a day count holds seconds only to
// about a microsecond, so "10 s later" must not come out as 9.999999 s.
long long Milliseconden(TDateTime van, TDateTime tot) { return std::llround((tot - van) * 86400000.0); }
}  // namespace

bool VerzoekGeldig(TDateTime geschreven, TDateTime nu) {
  // The valid range is [-5000, 60000) ms. Written 3 s ahead gives -3000, which counts; written
  // exactly 60 s ago gives 60000, which does not.
  const long long leeftijd = Milliseconden(geschreven, nu);
  // A request from the future was not written just now: a stale one from a
  // clock set back, or a planted one that would otherwise count for ever.
  return leeftijd >= -static_cast<long long>(VerzoekKlokSpelingSeconden * 1000) &&
         leeftijd < static_cast<long long>(VerzoekGeldigSeconden * 1000);
}

// --- The main form's side ---

bool TVynHoofdForm::ModaleDialoogOpen() const { return QApplication::activeModalWidget() != nullptr; }

bool TVynHoofdForm::CheckAutoOpenBestand() {
  LogTijd("TVynHoofdForm.CheckAutoOpenBestand");
  // Returns true without reading or consuming any request, so OldApplicationActivate does not
  // activate the page behind the dialog either.
  if (ModaleDialoogOpen()) return true;
  bool uitslag = false;
  try {
    TOpdrachtregelVerzoek verzoek = LeesOpdrachtregelVerzoek(Opdrachtregel);
    // The command line's file or "/g" counts at start-up only; later
    // activations would reopen the file over the user's work each time.
    if (opdrachtregelGebruikt_ && verzoek.Soort != TVerzoekSoort::Geen) verzoek = {TVerzoekSoort::Sleutels, {}};
    // Set before the switch, so even a first call that opens nothing uses up the command line.
    opdrachtregelGebruikt_ = true;
    std::string bestand;
    std::string subform;
    std::string pagina;
    int kenmerk = 0;
    switch (verzoek.Soort) {
      // With no "/s" on the command line, the request keys are never read.
      case TVerzoekSoort::Geen: return false;
      case TVerzoekSoort::Bestand: bestand = verzoek.Bestand; break;
      // The file stays empty, and AutoOpen reports success for that, so the window is only brought
      // to the front.
      case TVerzoekSoort::AlleenVoor: break;
      case TVerzoekSoort::Sleutels:
        if (!ReadNewAangifteUitINI(bestand, subform, kenmerk, pagina)) return false;
        break;
    }
    if (AutoOpen(bestand, subform, kenmerk, pagina)) {
      BrengNaarVoren();
      uitslag = true;
    }
  } catch (const std::exception& e) {
    ToonFout(std::string("Fout in CheckAutoOpenbestand") + "\r\n" + e.what());
  }
  return uitslag;
}

bool TVynHoofdForm::ReadNewAangifteUitINI(std::string& bestand, std::string& subform, int& kenmerk,
                                          std::string& pagina) {
  try {
    TKorvalisINI& ini = *Inibestand();
    bestand = ini.ReadString(Toepassing, SleutelOpenBestand, "");
    const TDateTime tijd = ini.ReadDateTime(Toepassing, SleutelOpenTijd, 0);
    subform = ini.ReadString(Toepassing, SleutelSubformNaam, "");
    pagina = ini.ReadString(Toepassing, SleutelPaginaNaam, "");
    kenmerk = ini.ReadInteger(Toepassing, SleutelKenmerk, 0);
    // The keys are deleted before validity is checked, so a stale or invalid request is used up
    // once and never read again.
    for (const char* sleutel :
         {SleutelOpenBestand, SleutelOpenTijd, SleutelSubformNaam, SleutelPaginaNaam, SleutelKenmerk})
      ini.DeleteKey(Toepassing, sleutel);
    return VerzoekGeldig(tijd, Nu());
  } catch (const std::exception& e) {
    ToonFout(std::string("Fout in ReadNewAangifteUitINI: ") + "\r\n" + e.what());
    return false;
  }
}

bool TVynHoofdForm::AutoOpen(const std::string& bestand, const std::string& subform, int kenmerk,
                             const std::string& pagina) {
  // An empty name means there is nothing to open; this still counts as success.
  if (bestand.empty()) return true;
  try {
    // A false answer means the user kept the current work: nothing is read.
    if (!VraagOpslaan()) return false;
    bool gelezen = false;
    {
      // The current screen's update status is refreshed whether Leesgegevens returns true or
      // false, or throws.
      TNaAfloop bijwerken([this] {
        if (TVynSubForm* sf = HuidigScherm()) sf->VerwerkUpdateStatus();
      });
      gelezen = Leesgegevens(bestand);
    }
    if (!gelezen) return false;
    VerwerkBerichten();
    // A named sub-form is opened at the given page and kenmerk; without a name, navigation goes to
    // the first sub-form.
    if (!subform.empty()) GaNaarSubForm(subform, pagina, kenmerk);
    else GaNaarEersteSubForm();
    return true;
  } catch (const std::exception& e) {
    ToonFout(std::string("Fout in AutoOpen") + "\r\n" + e.what());
    return false;
  }
}

void TVynHoofdForm::OldApplicationActivate() {
  try {
    // Throttled. If the last check was at 0 s, an activation at 4 s (4000 < 10000 ms) does
    // nothing, while one at 12 s proceeds and restarts the 10 s wait. Nothing runs before start-up
    // is finished.
    if (!OpstartKlaar || Milliseconden(OpstartKlaarTijd, Nu()) < static_cast<long long>(ActivatieTussenSeconden * 1000))
      return;
    OpstartKlaarTijd = Nu();
    // The page gets its own activation only when no request was handled and no modal dialog is
    // open.
    if (!CheckAutoOpenBestand())
      if (TVynSubForm* sf = HuidigScherm()) sf->DoApplicationActivate();
  } catch (const std::exception& e) {
    ToonFout(std::string("Fout in OldApplicationActivate: ") + "\r\n" + e.what());
  }
}

void TVynHoofdForm::OnApplicationDeActivate() {
  try {
    if (TVynSubForm* sf = HuidigScherm()) sf->DoApplicationDeactivate();
  } catch (const std::exception& e) {
    ToonFout(std::string("Fout in OnApplicationDeActivate: ") + "\r\n" + e.what());
  }
}

}  // namespace vyn
