// The main form's document file commands: new, open, save, save as, the save
// question, the recent files, the lock of a read-only file and autosave.
#include <sys/stat.h>

#include <cerrno>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/mounts.h"
#include "platform/shared_folder.h"
#include "tools/binding/binding_list.h"
#include "tools/controls/control_walkers.h"
#include "tools/controls/toolkit_services.h"
#include "tools/core/errors.h"
#include "tools/files/file_attributes.h"
#include "tools/files/files.h"
#include "tools/forms/file_commands.h"
#include "tools/forms/main_form.h"
#include "tools/forms/page_navigation.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/settings/storage_folders.h"
#include "tools/text/strings.h"

namespace vyn {

// Read only by OpenDocumentViaParameter; when it is empty, no document is opened from the
// parameters.
std::vector<std::string> ProgrammaParameters;

// Every file command ends with the current screen's update, also when it
// failed; commands that call each other update once, at the end of the outermost.
class TBestandsOpdracht {
 public:
  // Each command object raises the form's depth; nested commands therefore share one counter.
  explicit TBestandsOpdracht(TVynHoofdForm& f) : f_(f) { ++f_.opdrachtDiepte_; }
  ~TBestandsOpdracht() {
    // Only the object that brings the depth back to zero updates the screen; errors are shown,
    // since a destructor must not throw.
    if (--f_.opdrachtDiepte_ > 0) return;
    try {
      if (TVynSubForm* sf = f_.HuidigScherm()) sf->VerwerkUpdateStatus();
    } catch (const std::exception& e) {
      ToonFout(std::string("Fout bij bijwerken scherm:\r\n") + e.what());
    }
  }
  TBestandsOpdracht(const TBestandsOpdracht&) = delete;
  TBestandsOpdracht& operator=(const TBestandsOpdracht&) = delete;

 private:
  TVynHoofdForm& f_;
};

namespace {

// Used as the predicate BestandUitParameters applies to each parameter; only existing regular
// files pass.
bool IsBestand(const std::string& naam) {
  return !naam.empty() && platform::IsGewoonBestand(platform::SysteemPad(naam));
}

// Keeps the trailing slash: "a/b/c" gives "a/b/", a name without a slash gives "".
std::string MapVan(const std::string& pad) {
  const auto s = pad.rfind('/');
  return s == std::string::npos ? std::string() : pad.substr(0, s + 1);
}

// Compares case-insensitively; the size check first rejects strings of different length cheaply.
bool Gelijk(const std::string& a, const std::string& b) {
  return a.size() == b.size() && NaarHoofdletters(a) == NaarHoofdletters(b);
}

int Waarschuw(const std::string& tekst) {
  return ToonMelding(tekst, TMsgDlgType::mtWarning, mbOK, BestandHelpContext);
}

std::string EldersGewijzigdTekst(const std::string& bestand) {
  return "Het bestand " + bestand + " is gewijzigd sinds u het opende of voor het laatst opsloeg, " +
         "mogelijk door een collega.";
}

std::string OpslaanFout(const std::string& naam, const std::string& reden) {
  return "Fout bij het opslaan van " + naam + "\n\r" + reden;
}

}  // namespace

// ---------------------------------------------------------------- state

void TVynHoofdForm::ZetVergrendeld(bool aan) {
  // No-op when the state does not change; otherwise every created subform gets the same read-only
  // state and the title is refreshed.
  if (aan == Vergrendeld) return;
  Vergrendeld = aan;
  for (TVynBasisForm* f : AangemaakteSubForms())
    if (auto* sf = dynamic_cast<TVynSubForm*>(f)) sf->ZetAlleenLezen(aan);
  VulCaption();
}

void TVynHoofdForm::VulCaption() {
  std::string titel;
  std::string versie;
  if (inibestand_) {
    titel = VervangCodesInTekst(inibestand_->LangeTitel, nullptr);
    versie = inibestand_->pc_Versienummer;
  }
  // Without settings the title starts with two empty parts, e.g. "  " followed by the file name or
  // "(naamloos)".
  Caption = titel + " " + versie + "  " +
            (Document.HuidigBestand().empty() ? std::string("(naamloos)") : Document.HuidigBestand());
  if (Vergrendeld) Caption += " (Vergrendeld)";
}

void TVynHoofdForm::ResetAlles() {
  Document.Vergeet();
  DocumentId = 0;
  if (Navigatie) Navigatie->LeegHistorie();
  ZetVergrendeld(false);
  for (TVynBasisForm* f : AangemaakteSubForms()) {
    // The read-only flag is set directly, because ZetVergrendeld(false) above does nothing when
    // the form was already unlocked.
    if (auto* sf = dynamic_cast<TVynSubForm*>(f)) sf->AlleenLezen = false;
    // The screens stay bound when the return is replaced: their undo history
    // holds cells of the return that goes.
    f->Bindingen().UndoLijst().Leegmaken();
    f->ResetGegevens();
  }
  if (inibestand_) {
    try {
      // The settings no longer name the dropped file or a document id.
      inibestand_->WriteString(Toepassing, "Huidige_Bestand", "");
      inibestand_->WriteInteger(Toepassing, "Huidig_DocumentID", 0);
    } catch (const std::exception& e) {
      ToonFout(std::string("ResetAlles - Fout bij bijwerken inibestand\r\n") + e.what());
    }
  }
  if (Navigatie) Navigatie->ResetWaarschuwingen();
  // Last: the title names the emptied return, not the client read before.
  VulCaption();
}

// ---------------------------------------------------------------- reading

bool TVynHoofdForm::ControleerBestand(const std::string& volledigeNaam) {
  try {
    struct stat st {};
    // An empty name is treated as "not found" without asking the disk.
    const int fout = volledigeNaam.empty() ? ENOENT : platform::Status(platform::SysteemPad(volledigeNaam), st);
    // Only regular files pass; a folder or other entry gets the not-found message.
    if (fout != 0 || !S_ISREG(st.st_mode)) {
      // Nothing is read through a link that another account could have put.
      if (fout == platform::FoutSymbolischeKoppeling)
        ToonMelding("Het bestand " + volledigeNaam + " kan niet worden geopend: " + platform::SysteemFoutTekst(fout),
                    TMsgDlgType::mtError, mbOK, BestandHelpContext);
      else
        ToonMelding("Bestand " + volledigeNaam + " niet gevonden", TMsgDlgType::mtError, mbOK, BestandHelpContext);
      return false;
    }
    // Any non-zero result of IsAlleenLezen locks the document after a warning.
    if (IsAlleenLezen(volledigeNaam) == 0) {
      ZetVergrendeld(false);
    } else {
      Waarschuw(volledigeNaam + "\r\n" + "Dit is een alleen-lezen bestand." + "\r\n" +
                "Veranderingen die u maakt kunnen niet worden opgeslagen. ");
      ZetVergrendeld(true);
    }
    return true;
  } catch (const std::exception& e) {
    ErrorMessage(std::string("Fout bij controle bestand:\r\n") + e.what(), TMsgDlgType::mtError, mbOK, 0,
                 BestandHelpContext);
    return false;
  }
}

bool TVynHoofdForm::ControleerEnOpen(const std::string& volledigeNaam) {
  std::string ext;
  GeefDocumentExtensie(ext);
  const bool bruikbaar =
      ControleerBestand(volledigeNaam) && MagBestandLezen(ZonderDocumentExtensie(volledigeNaam, ext));
  if (!bruikbaar) ResetAlles();
  return bruikbaar;
}

bool TVynHoofdForm::Leesgegevens(const std::string& bestand) {
  TOpslaanTimerPauze pauze(*this);
  LogTijd("TVynHoofdForm.Leesgegevens");
  // Starts from an empty document, so a failed read leaves nothing of the previous file behind.
  ResetAlles();
  std::string ext;
  GeefDocumentExtensie(ext);
  const std::string naam = ZonderDocumentExtensie(bestand, ext);
  // The check uses the on-disk name with extension, while the document keeps the name without it.
  if (!ControleerBestand(DocumentOpSchijf(naam, ext)) || !MagBestandLezen(naam)) {
    // A lock set by the check must not outlive the file that was not opened.
    ZetVergrendeld(false);
    return false;
  }
  // The folder comes from the extension-less name and keeps its trailing slash.
  HuidigeMap = MapVan(naam);
  Document.ZetBestand(naam);
  DocumentId = 0;
  try {
    OpenAllesEnRekenDoor();
    return true;
  } catch (const std::exception& e) {
    BestandVerlaten(naam);
    ErrorMessage("Fout bij openen van " + naam + "\n\r" + e.what() + "\n\r" + "Let op: Gegevens kunnen onjuist zijn.",
                 TMsgDlgType::mtError, mbOK, 0, BestandHelpContext);
    // Nothing of a half-read file stays: a later save would write it over the file.
    ResetAlles();
    VulCaption();
    return false;
  }
}

void TVynHoofdForm::OpenAllesEnRekenDoor() {
  LogTijd("TVynHoofdForm.OpenAllesEnRekenDoor");
  // The screen that reads the file records the version it read: the file's
  // name may hold another copy's save by the time the read has ended.
  for (TVynBasisForm* f : AangemaakteSubForms())
    if (auto* sf = dynamic_cast<TVynSubForm*>(f)) sf->LeesData(Document.HuidigBestand(), Document.Versie);
  // The main form is calculated once, after every screen has read its data.
  Calchoofdform();
  if (TVynSubForm* sf = HuidigScherm()) {
    sf->NaKoppelen();
    sf->VoorBijwerken();
  }
  BijwerkenRecenteBestanden();
}

void TVynHoofdForm::BijwerkenRecenteBestanden() {
  BijwerkenRecenteLijst(RecenteBestanden, Document.HuidigBestand());
  WijzigBestandsMenu();
  if (inibestand_) {
    TKorvalisINI& ini = *inibestand_;
    schrijfVeilig([&] {
      // All MaxRecentIndex+1 slots are written, with empty strings past the list's end, so no
      // stale entries remain.
      for (int i = 0; i <= MaxRecentIndex; ++i) {
        const auto n = static_cast<std::size_t>(i);
        ini.WriteString(Toepassing, "Bestandsnaam" + std::to_string(i),
                        n < RecenteBestanden.size() ? RecenteBestanden[n] : std::string());
      }
      // The folder is stored only when GeldigeMapOfLeeg accepts it; a refused write is shown and
      // the remaining keys are still written.
      if (!GeldigeMapOfLeeg(HuidigeMap).empty())
        if (const TUitkomst u = ini.WriteDirectory(Toepassing, "Dir_DitJaar", HuidigeMap); !u) ToonFout(u.Reden());
      ini.WriteString(Toepassing, "Huidige_Bestand", Document.HuidigBestand());
      ini.WriteInteger(Toepassing, "Huidig_DocumentID", 0);
    });
  }
  VulCaption();
}

void TVynHoofdForm::HeropenNaCrash(const std::string& bestand) {
  TBestandsOpdracht opdracht(*this);
  BestandVerlaten(bestand);
  Leesgegevens(bestand);
}

bool TVynHoofdForm::OpenDocumentViaParameter() {
  if (ProgrammaParameters.empty()) return false;
  LogTijd("BouwVyn.OpenDocumentViaParameter");
  std::string ext;
  GeefDocumentExtensie(ext);
  // BestandUitParameters gets the extension and IsBestand to choose among the parameters; no match
  // gives "" and nothing opens.
  const std::string naam = BestandUitParameters(ProgrammaParameters, ext, IsBestand);
  if (naam.empty()) return false;
  TBestandsOpdracht opdracht(*this);
  // A short name is expanded to its long form before the extension is stripped.
  return Leesgegevens(ZonderDocumentExtensie(KorteNaarLangeNaam(naam), ext));
}

// ---------------------------------------------------------------- writing

void TVynHoofdForm::Schrijfgegevens() {
  // This overload reaches the location itself and throws with the reason; callers that already
  // reached it use the overload taking plek.
  if (GeefBestandsnaam(Document.HuidigBestand()).empty()) throw EVynFouten("Opslaan met lege bestandsnaam");
  platform::TPlek plek;
  std::string opSchijf;
  if (const std::string reden = BereikHuidigBestand(plek, opSchijf); !reden.empty()) throw EVynFouten(reden);
  Schrijfgegevens(plek);
}

void TVynHoofdForm::Schrijfgegevens(const platform::TPlek& plek) {
  TOpslaanTimerPauze pauze(*this);
  Document.Opslaan([this, &plek](TBekendeVersie& versie) {
    if (TVynSubForm* sf = HuidigScherm()) {
      sf->VoorBijwerken();
      sf->NaKoppelen();
    }
    Calchoofdform();
    // Checked again inside the save, after the calculations.
    if (GeefBestandsnaam(Document.HuidigBestand()).empty()) throw EVynFouten("Opslaan met lege bestandsnaam");
    for (TVynBasisForm* f : AangemaakteSubForms()) {
      auto* sf = dynamic_cast<TVynSubForm*>(f);
      // Non-subforms and read-only screens are skipped, so they write nothing.
      if (!sf || sf->IsAlleenLezen()) continue;
      // A failed write is no save: the document stays changed and the caller
      // reports why. The screen that writes the file records the version it wrote.
      if (const TUitkomst geschreven = sf->SchrijfData(Document.HuidigBestand(), plek, versie); !geschreven)
        throw EVynFouten(geschreven.Reden());
    }
  });
}

std::string TVynHoofdForm::HuidigBestandOpSchijf() {
  std::string ext;
  GeefDocumentExtensie(ext);
  return DocumentOpSchijf(Document.HuidigBestand(), ext);
}

std::string TVynHoofdForm::BereikHuidigBestand(platform::TPlek& plek, std::string& opSchijf) {
  opSchijf = HuidigBestandOpSchijf();
  const std::string pad = platform::SysteemPad(opSchijf);
  std::string waar;
  const int fout = platform::TGedeeldeMap::Bereik(pad, plek, &waar);
  if (fout == 0) return {};
  // A folder on the way is named where it, not the file, was refused.
  const std::string reden = waar.empty() || waar == pad ? platform::SysteemFoutTekst(fout)
                                                        : platform::FoutBij(fout, cp::vanUtf8(waar));
  return "Het bestand " + opSchijf + " kan niet worden opgeslagen: " + reden;
}

bool TVynHoofdForm::Opslaan() {
  TBestandsOpdracht opdracht(*this);
  TVynSubForm* sf = HuidigScherm();
  // Unfinished input that the screen refuses to complete stops the save.
  if (sf && !sf->RondInvoerAf()) return false;
  // A document without a name is always saved through the name chooser.
  if (Document.HuidigBestand().empty()) return OpslaanAls();
  // Refused only when locked and the current screen is absent or read-only.
  if (Vergrendeld && (!sf || sf->IsAlleenLezen())) {
    Waarschuw("Dit is een alleen-lezen bestand en kan niet worden opgeslagen");
    return false;
  }
  // Reached once: the look at another copy's save and the save go to the same file.
  platform::TPlek plek;
  std::string opSchijf;
  if (const std::string reden = BereikHuidigBestand(plek, opSchijf); !reden.empty()) {
    ErrorMessage(OpslaanFout(Document.HuidigBestand(), reden), TMsgDlgType::mtError, mbOK | mbHelp, 0,
                 BestandHelpContext);
    return false;
  }
  if (Document.EldersGewijzigd(plek)) {
    const int antwoord =
        ToonMelding(EldersGewijzigdTekst(opSchijf) + "\r\n" +
                        "Wilt u het overschrijven? Dan gaan de wijzigingen van de ander verloren." + "\r\n\r\n" +
                        "Ja: overschrijven" + "\r\n" + "Nee: opslaan onder een andere naam" + "\r\n" +
                        "Annuleren: niet opslaan",
                    TMsgDlgType::mtWarning, mbYesNoCancel, BestandHelpContext);
    // No saves under another name; Cancel or any other answer stops without saving.
    if (antwoord == mrNo) return OpslaanAls();
    if (antwoord != mrYes) return false;
  }
  try {
    Schrijfgegevens(plek);
    return true;
  } catch (const std::exception& e) {
    ErrorMessage(OpslaanFout(Document.HuidigBestand(), e.what()), TMsgDlgType::mtError, mbOK | mbHelp, 0,
                 BestandHelpContext);
    return false;
  }
}

bool TVynHoofdForm::OpslaanAls() {
  TBestandsOpdracht opdracht(*this);
  TVynSubForm* sf = HuidigScherm();
  // The current page must agree to be left before the chooser opens.
  if (sf && !VerlaatPagOk(sf)) return false;
  TOpslaanTimerPauze pauze(*this);
  std::string ext;
  GeefDocumentExtensie(ext);
  TBestandKeuze keuze;
  keuze.opslaan = true;
  keuze.filterPatroon = ExtensiePatroon(ext);
  keuze.filterTekst = BestandsFilterTekst(ext);
  keuze.standaardExtensie = ext;
  keuze.helpContext = BestandHelpContext;
  keuze.beginMap = HuidigeMap;
  // Unnamed documents start as "Naamloos." plus the extension, others as their name plus
  // extension.
  keuze.beginNaam = Document.HuidigBestand().empty() ? "Naamloos." + ext : Document.HuidigBestand() + "." + ext;
  for (;;) {
    const std::optional<std::string> gekozen = VraagBestand(keuze);
    // Cancelled: the flag stays, so an unsaved return is not left unasked.
    if (!gekozen) return false;
    const std::string naam = ZonderDocumentExtensie(*gekozen, ext);
    // Each refused choice loops back to the chooser instead of ending the command.
    if (!ControleerBestandsnaam(naam)) continue;
    const std::string doel = DocumentOpSchijf(naam, ext);
    // An existing read-only target is refused and the user chooses again.
    if (IsAlleenLezen(doel) != 0) {
      Waarschuw(doel + "\r\n" + "Dit is een alleen-lezen bestand." + "\r\n" + "Kies een andere naam.");
      continue;
    }
    const bool nieuweNaam = !Gelijk(naam, Document.HuidigBestand());
    // The chooser asked only about the name it gave, not about this return
    // with its extension in another case, which the save would replace.
    if (nieuweNaam && doel != naam + "." + ext && doel != *gekozen &&
        ToonMelding("Het bestand " + doel + " bestaat al.\r\nWilt u het vervangen?", TMsgDlgType::mtConfirmation,
                    mbYes | mbNo, BestandHelpContext) != mrYes)
      continue;
    // A new name must be allowed for reading before it is taken over.
    if (nieuweNaam && !MagBestandLezen(naam)) continue;
    // Kept to restore the name, folder and lock if the write fails.
    const std::string oudBestand = Document.HuidigBestand();
    const std::string oudeMap = HuidigeMap;
    const bool oudSlot = Vergrendeld;
    HuidigeMap = MapVan(naam);
    Document.ZetBestand(naam);
    if (nieuweNaam) OnderAndereNaam(true);
    try {
      // The lock is cleared before the write, so the new file is written by every screen.
      if (Vergrendeld) ZetVergrendeld(false);
      Schrijfgegevens();
    } catch (const std::exception& e) {
      ErrorMessage(OpslaanFout(naam, e.what()), TMsgDlgType::mtError, mbOK, 0, BestandHelpContext);
      // On failure the new name is dropped, the old state restored and the chooser shown again.
      if (nieuweNaam) OnderAndereNaam(false);
      if (nieuweNaam) BestandVerlaten(naam);
      Document.ZetBestand(oudBestand);
      HuidigeMap = oudeMap;
      ZetVergrendeld(oudSlot);
      VulCaption();
      continue;
    }
    // The old file is left only after the new one was written.
    if (nieuweNaam && !oudBestand.empty()) BestandVerlaten(oudBestand);
    BijwerkenRecenteBestanden();
    VulCaption();
    return true;
  }
}

bool TVynHoofdForm::VraagOpslaan() { return vraagOpslaan(true); }

bool TVynHoofdForm::VraagOpslaanBlijftOpen() { return vraagOpslaan(false); }

bool TVynHoofdForm::vraagOpslaan(bool verlaten) {
  TBestandsOpdracht opdracht(*this);
  TVynSubForm* sf = HuidigScherm();
  // A locked document with no writable screen has nothing to save, so the caller may go on.
  if (Vergrendeld && (!sf || sf->IsAlleenLezen())) return true;
  // While another dialog is active the question is not asked and the caller must stop.
  if (ActieveDialoog) {
    Piep();
    return false;
  }
  if (sf && !sf->RondInvoerAf()) return false;
  const auto vraag = [this] {
    const std::string titel = inibestand_ ? inibestand_->LangeTitel : std::string();
    const int antwoord =
        ToonMelding(titel + " : U heeft gegevens gewijzigd" + "\n\r" + "maar het bestand nog niet opgeslagen." +
                        "\n\r" + "Wilt u het bestand opslaan?",
                    TMsgDlgType::mtConfirmation, mbYesNoCancel, BestandHelpContext);
    // Yes and No map directly; closing the message or any other answer counts as Cancel.
    return antwoord == mrYes  ? TDocument::TAntwoord::Ja
           : antwoord == mrNo ? TDocument::TAntwoord::Nee
                              : TDocument::TAntwoord::Annuleren;
  };
  const bool verder = Document.VraagOpslaan(verlaten, AutoOpslaanAan, vraag, [this] { return Opslaan(); });
  // On leaving, the file that was open is released after the question was handled.
  if (verder && verlaten && !Document.HuidigBestand().empty()) BestandVerlaten(Document.HuidigBestand());
  return verder;
}

// ---------------------------------------------------------------- commands

bool TVynHoofdForm::Nieuw() {
  TBestandsOpdracht opdracht(*this);
  TOpslaanTimerPauze pauze(*this);
  if (!VraagOpslaan()) return false;
  ResetAlles();
  BijwerkenRecenteBestanden();
  return true;
}

bool TVynHoofdForm::OpenDialoog() {
  // Declared outside the block so NaOpenDialoog runs after the command object's screen update.
  bool gelezen = false;
  {
    TBestandsOpdracht opdracht(*this);
    if (!VraagOpslaan()) return false;
    TOpslaanTimerPauze pauze(*this);
    std::string ext;
    GeefDocumentExtensie(ext);
    const std::string vorig = Document.HuidigBestand();
    TBestandKeuze keuze;
    keuze.filterPatroon = ExtensiePatroon(ext);
    keuze.filterTekst = BestandsFilterTekst(ext);
    keuze.standaardExtensie = ext;
    keuze.beginMap = HuidigeMap;
    keuze.helpContext = BestandHelpContext;
    for (;;) {
      const std::optional<std::string> gekozen = VraagBestand(keuze);
      if (!gekozen) {
        // The file that stays open is checked again: it may have gone or become read-only.
        // Not left after all: changes declined at the question are still unsaved.
        if (vorig.empty() || ControleerEnOpen(DocumentOpSchijf(vorig, ext))) Document.NietVerlaten();
        break;
      }
      const auto punt = gekozen->rfind('.');
      const std::string eigenExt = punt == std::string::npos ? std::string() : gekozen->substr(punt + 1);
      // The extension is compared case-insensitively; a name without a dot has an empty extension
      // and is refused.
      if (!Gelijk(eigenExt, ext)) {
        Waarschuw("Bestandsnaam moet eindigen op '." + ext + "'");
        continue;
      }
      gelezen = Leesgegevens(*gekozen);
      // A failed read resets again so no partial state remains.
      if (!gelezen) ResetAlles();
      break;
    }
  }
  NaOpenDialoog();
  return gelezen;
}

bool TVynHoofdForm::OpenBestand(const std::string& bestand) {
  TBestandsOpdracht opdracht(*this);
  if (!VraagOpslaan()) return false;
  return Leesgegevens(bestand);
}

bool TVynHoofdForm::AutomatischOpslaan() {
  // Locked documents and a closing program are never saved automatically.
  if (Vergrendeld || Afsluiten) return false;
  TOpslaanTimerPauze pauze(*this);
  if (!AutoOpslaanAan || !Document.AutomatischOpTeSlaan()) return false;
  TBestandsOpdracht opdracht(*this);
  // Pending messages are handled before the file is reached, so the save goes to the file open
  // after them.
  VerwerkBerichten();
  // Reached once, after the pending messages: the look at another copy's
  // save and the save go to the same file, the one open now.
  platform::TPlek plek;
  std::string opSchijf;
  if (const std::string reden = BereikHuidigBestand(plek, opSchijf); !reden.empty()) {
    ErrorMessage(OpslaanFout(Document.HuidigBestand(), reden), TMsgDlgType::mtError, mbOK, 0, BestandHelpContext);
    return false;
  }
  const TDocument::TAutoOpslaan wat = Document.AutomatischOpslaan(plek);
  // Niets means nothing is done and false is returned.
  if (wat == TDocument::TAutoOpslaan::Niets) return false;
  // Another copy's save is not overwritten unasked; the user is told once
  // per version of the file and decides with Opslaan.
  if (wat != TDocument::TAutoOpslaan::Opslaan) {
    // Only OverslaanMelden warns; any other skip value returns quietly.
    if (wat == TDocument::TAutoOpslaan::OverslaanMelden)
      Waarschuw("Automatische opslag: " + EldersGewijzigdTekst(opSchijf) + "\r\n" +
                "Het is niet overschreven en uw wijzigingen zijn nog niet opgeslagen." + "\r\n" +
                "Kies Bestand > Opslaan om te overschrijven of onder een andere naam op te slaan.");
    return false;
  }
  try {
    Schrijfgegevens(plek);
    return true;
  } catch (const std::exception& e) {
    ErrorMessage(OpslaanFout(Document.HuidigBestand(), e.what()), TMsgDlgType::mtError, mbOK, 0, BestandHelpContext);
    return false;
  }
}

}  // namespace vyn
