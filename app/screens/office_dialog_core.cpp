/*
 * Holds the office data dialog's logic apart from its widgets. Initialiseer reads the folder's
 * office file into the editable copy Gegevens, and it notes when an existing file could not be
 * read. BijSluiten writes back only when a value was changed, and it asks before overwriting a
 * file that was changed elsewhere. VerwerkWijziging fills the tax-office texts from their numbers,
 * and the BECON checks run on the edited copy. map_ is a reference to the caller's folder string,
 * so WisselMap changes that string as well.
 */
#include "app/screens/office_dialog_core.h"

#include "app/return/office_file.h"
#include "app/return/reference_tables.h"
#include "tools/core/errors.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/shared_folder.h"
#include "tools/files/paths.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/settings/storage_folders.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

bool BestandBestaat(const std::string& pad) { return platform::IsGewoonBestand(cp::naarUtf8(pad)); }

// Pads the entry with spaces to at least 22 characters and cuts it at 50. A 7-character name gets
// 15 spaces and becomes 22 long; a 60-character one loses its last 10.
std::string KantoorTekst(const TIDstringlist& lijst, Integer index) {
  std::string t = lijst[index];
  if (t.size() < 22) t.append(22 - t.size(), ' ');
  if (t.size() > 50) t.resize(50);
  return t;
}

}  // namespace

// Any exception from KantoorBestand gives an empty name, which the callers treat as "no file".
std::string TKantoorDialoogKern::Pad() const {
  try {
    std::string pad;
    KantoorBestand(map_, pad);
    return pad;
  } catch (const std::exception&) {
    return {};
  }
}

bool TKantoorDialoogKern::Initialiseer() {
  // An unusable folder gives a warning and false, and nothing is read.
  if (!IsGeldigOpslaggebied(map_, false)) {
    ToonMelding(kGeenOpslaggebied, TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  // An absent file is a fresh start; a file that could not be read must survive.
  kantoor_.Vergeet();
  kantoor_.ZetBestand(Pad());
  const bool bestaat = !kantoor_.HuidigBestand().empty() && BestandBestaat(kantoor_.HuidigBestand());
  const TUitkomstMet<bool> gelezen = LeesKantoor(map_, &kantoor_.Versie);
  if (!gelezen) ToonFout(gelezen.Reden());
  // Only a file that already existed counts as failed. If the file is absent, bestaat is false, so
  // leesMislukt_ stays false even though the read gave nothing.
  leesMislukt_ = (!gelezen || !gelezen.Waarde()) && bestaat;
  // The dialog works on this copy; KantoorGegevens is only set from it at closing.
  Gegevens = KantoorGegevens;
  return true;
}

void TKantoorDialoogKern::BijSluiten() {
  if (!kantoor_.GegevensGewijzigd()) return;
  // One file for the look, the question and the save: the name is never
  // looked up again in between, so what is saved replaces the file asked about.
  platform::TPlek plek;
  std::string pad;
  // BereikKantoor fills plek and pad once. If it fails, the edits still go into KantoorGegevens
  // for the rest of the session, but they are not written.
  if (const TUitkomst bereikt = BereikKantoor(map_, plek, pad, "opslaan"); !bereikt) {
    KantoorGegevens = Gegevens;
    ToonFout(bereikt.Reden());
    return;
  }
  if (kantoor_.Versie.EldersGewijzigd(plek)) {
    const int antwoord =
        ToonMelding("Het kantoorbestand " + pad +
                        " is gewijzigd sinds u de kantoorgegevens opende, mogelijk door een collega.\r\n"
                        "Wilt u het overschrijven met de gegevens van dit scherm? "
                        "Dan gaan de wijzigingen van de ander verloren.\r\n\r\n"
                        "Ja: overschrijven\r\n"
                        "Nee: de kantoorgegevens van de ander houden (uw wijzigingen vervallen)",
                    TMsgDlgType::mtWarning, mbYes | mbNo);
    // Any answer but Yes rereads the same plek and pad and takes on its version. KantoorGegevens
    // is not set from Gegevens on this path.
    if (antwoord != mrYes) {
      // The program goes on with what the file holds now.
      if (const TUitkomstMet<bool> gelezen = LeesKantoor(plek, pad, &kantoor_.Versie); !gelezen)
        ToonFout(gelezen.Reden());
      return;
    }
  }
  // This is set before the write, so the program keeps the edits even when the write throws.
  KantoorGegevens = Gegevens;
  try {
    // A failed SchrijfKantoor becomes an exception, so its reason reaches the catch below and is
    // shown.
    kantoor_.Opslaan([&](TBekendeVersie& versie) {
      if (const TUitkomst geschreven = SchrijfKantoor(plek, pad, &versie); !geschreven)
        throw EVynFouten(geschreven.Reden());
    });
  } catch (const std::exception& e) {
    ToonFout(e.what());
  }
}

void TKantoorDialoogKern::VerwerkWijziging() {
  // A negative index means the number is not in the table; the text then keeps its previous value.
  const Integer p = IndexKantoorP(Gegevens.BelastingDienst1);
  if (p >= 0) Gegevens.BelastingDienst1Tekst = KantoorTekst(KantorenP(), p);
  const Integer o = IndexKantoorO(Gegevens.BelastingDienst2);
  if (o >= 0) Gegevens.BelastingDienst2Tekst = KantoorTekst(KantorenO(), o);
}

bool TKantoorDialoogKern::WisselMap(const std::string& map) {
  // An empty name, or the folder already in use, changes nothing.
  if (map.empty() || ZelfdePad(map, map_)) return false;
  map_ = MaakMapPad(map);
  const std::string pad = Pad();
  // An existing file there is read in, and it replaces what the dialog showed.
  if (!pad.empty() && BestandBestaat(pad)) {
    Initialiseer();
  } else {
    // The data shown go to the new folder at closing.
    leesMislukt_ = false;
    kantoor_.ZetBestand(pad);
    kantoor_.Versie.Onthoud({});
    kantoor_.Wijziging();
  }
  return true;
}

bool TKantoorDialoogKern::BeconFout(const std::string& nummer) {
  // Only the digits are checked: "12.345" is checked as "12345". An empty number is never an
  // error.
  const std::string cijfers = HoudTekens(nummer, MaakTekenSet("0123456789"));
  return !nummer.empty() && !BeconNummerOk(cijfers);
}

bool TKantoorDialoogKern::BeconKantoorFout() const { return BeconFout(Gegevens.KantoorBecon); }

bool TKantoorDialoogKern::BeconVerzendFout() const { return BeconFout(Gegevens.VerzendBecon); }

}  // namespace vyn
