/*
 * Provides the online update check: a dialog with an explanation page whose button opens the
 * update page in the browser, plus an e-mail alert page. TVynUpdate builds the dialog on first use
 * and wires its button to OpenUpdatePagina, which opens the address built by UpdateAdres. The
 * version comes from Versie, otherwise from the main form's settings, and the product name works
 * the same way; both throw when they end up empty. CheckUpdate fills the explanation and runs the
 * before and after hooks around the modal dialog.
 */
#include "tools/services/update_check.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/codepage.h"
#include "tools/controls/dialog_service.h"
#include "tools/core/errors.h"
#include "tools/core/report_slot.h"
#include "tools/files/files.h"
#include "tools/forms/main_form.h"
#include "tools/print/rtf_document.h"
#include "tools/print/gui/rtf_text_document.h"
#include "tools/text/strings.h"
#include "tools/text/versions.h"
#include "tools/settings/message_box.h"

namespace vyn {

namespace {

// A read-only Arial 10 text box for one explanation page.
QTextEdit* Uitleg(QWidget* ouder, const char* naam) {
  auto* edit = new QTextEdit(ouder);
  edit->setObjectName(naam);
  edit->setReadOnly(true);
  edit->setFont(QFont("Arial", 10));
  return edit;
}

}  // namespace

TDlgUpdate::TDlgUpdate(QWidget* ouder) : QDialog(ouder) {
  setObjectName("DlgUpdate");
  setWindowTitle("E-mail alertservice / Online updatecheck");
  resize(520, 330);

  // Both pages share one stacked widget, and CheckUpdate chooses the update page.
  Notebook = new QStackedWidget(this);
  UpdateOnSite = new QWidget(Notebook);
  UpdateOnSite->setObjectName("UpdateOnSite");
  REUpdate = Uitleg(UpdateOnSite, "REUpdate");
  sbCheckUpdate = new QPushButton("Online updatecheck", UpdateOnSite);
  sbCheckUpdate->setObjectName("sbCheckUpdate");
  sbTerug2 = new QPushButton("Sluiten", UpdateOnSite);
  sbTerug2->setObjectName("sbTerug2");
  auto* knoppen = new QHBoxLayout;
  knoppen->addStretch(1);
  knoppen->addWidget(sbCheckUpdate);
  knoppen->addWidget(sbTerug2);
  auto* pagina = new QVBoxLayout(UpdateOnSite);
  pagina->addWidget(REUpdate, 1);
  pagina->addLayout(knoppen);
  Notebook->addWidget(UpdateOnSite);

  EmailAlert = new QWidget(Notebook);
  EmailAlert->setObjectName("EmailAlert");
  REEmailAlert = Uitleg(EmailAlert, "REEmailAlert");
  (new QVBoxLayout(EmailAlert))->addWidget(REEmailAlert);
  Notebook->addWidget(EmailAlert);

  auto* laag = new QVBoxLayout(this);
  laag->setContentsMargins(0, 0, 0, 0);
  laag->addWidget(Notebook);

  // Without BijCheckUpdate the button does nothing, and a failed open is reported with its reason
  // instead of being thrown.
  connect(sbCheckUpdate, &QPushButton::clicked, this, [this] {
    if (!BijCheckUpdate) return;
    if (const TUitkomst geopend = BijCheckUpdate(); !geopend) RapporteerFout(geopend.Reden());
  });
  connect(sbTerug2, &QPushButton::clicked, this, &QDialog::reject);
}

TVynUpdate::TVynUpdate(QWidget* eigenaar) : eigenaar_(eigenaar) {}

// Made when first asked for: nobody sees it at start-up.
TDlgUpdate& TVynUpdate::Dialoog() {
  if (!dialoog_) {
    dialoog_ = std::make_unique<TDlgUpdate>(eigenaar_);
    dialoog_->BijCheckUpdate = [this] { return OpenUpdatePagina(); };
  }
  return *dialoog_;
}

// Exceptions, such as the one from GetVersie when no version is known, become a failed outcome
// that the button handler reports.
TUitkomst TVynUpdate::OpenUpdatePagina() {
  try {
    OpenAdresOfMeld(UpdateAdres());
    return {};
  } catch (const std::exception& e) {
    return TUitkomst::Fout(std::string("Fout in CheckUpdate:\r\n") + e.what());
  }
}

TVynUpdate::~TVynUpdate() = default;

void TVynUpdate::ZetWebsite(const std::string& adres) {
  const std::string t = Trim(adres);
  // Only the trimmed text decides whether the default site is used. A non-blank address is stored
  // as given, surrounding blanks included.
  website_ = t.empty() ? std::string(MakerWebsite) : adres;
}

void TVynUpdate::ZetModuleName(const std::string& naam) { moduleName_ = Trim(naam); }

std::string TVynUpdate::GetVersie() const {
  std::string versie;
  TVynHoofdForm* hoofd = HoofdFormVan(eigenaar_.data());
  // An explicit Versie wins. Without a main form Versie is used even when empty, and then throws.
  if (!Versie.empty() || !hoofd) versie = VersieNormaal(Versie);
  else versie = VersieNormaal(Trim(hoofd->Inibestand()->pc_Versienummer));
  if (versie.empty()) throw EVynFouten("VynUpdate.Versie heeft geen waarde!");
  return versie;
}

std::string TVynUpdate::GetProductNaam() const {
  std::string naam = ProductNaam;
  TVynHoofdForm* hoofd = HoofdFormVan(eigenaar_.data());
  if (naam.empty() && hoofd) naam = hoofd->Inibestand()->LangeTitel;
  if (naam.empty()) throw EVynFouten("VynUpdate.Productnaam heeft geen waarde!");
  return naam;
}

std::string TVynUpdate::UpdateAdres() const {
  // ProdIDStr, when set, replaces the numeric ProdID, and GetVersie may throw from here.
  std::string adres = website_ + "/Default.asp?pagetype=service&doc=/service/SoftwareUpdate.asp" + "&ProdID=" +
                      (ProdIDStr.empty() ? std::to_string(ProdID) : ProdIDStr) + "&Versie=" + GetVersie();
  // ModuleID is added only when it is positive.
  if (ModuleID > 0) adres += "&ModuleID=" + std::to_string(ModuleID);
  return adres;
}

std::string TVynUpdate::UitlegRtf() {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\ftech Symbol;}}\\f0\\fs20 "
         "Om snel te achterhalen of er een nieuwe update van dit programma"
         " beschikbaar is, kunt u gebruikmaken van de online updatecheck. Als u op de knop Online updatecheck klikt,"
         " zal uw browser opstarten. Na het totstandkomen van de verbinding wordt gecontroleerd of de versie die u "
         "heeft"
         " overeenkomt met de versie die op onze website staat (daar staat altijd de nieuwste versie). De volgende "
         "situaties zijn mogelijk:\\par\\par\\pard\\tx300 "
         "\\bullet\\tab Als er een nieuwere versie is, zal dat worden gemeld. U kunt de update vervolgens downloaden "
         "en installeren.\\par "
         "\\bullet\\tab U blijkt over de nieuwste versie te beschikken. U hoeft dan verder niets te doen.\\par }";
}

void TVynUpdate::VulUitleg(const std::string& tekst, QTextEdit& edit) {
  std::string uit;
  // Each "~" and the two characters after it are replaced: "~01" by the product name, and only for
  // the dialog's e-mail alert text; "~02" by a fixed text; any other code by nothing. A tilde near
  // the end swallows whatever is left.
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    if (tekst[i] != '~') {
      uit += tekst[i];
      continue;
    }
    const std::string code = tekst.substr(i + 1, 2);
    if (code == "01" && dialoog_ && &edit == dialoog_->REEmailAlert) uit += GetProductNaam();
    else if (code == "02") uit += "2021";
    i += 2;
  }
  // Only text starting with "{\rtf" that LeesRtf accepts is laid out as RTF. Anything else shows
  // as plain text, with CRLF turned into LF.
  TRtfDocument document;
  edit.clear();
  // A rich edit takes a text that is no RTF as plain text.
  if (uit.rfind("{\\rtf", 0) == 0 && LeesRtf(uit, document))
    ParagrafenNaarDocument(document.Paragrafen, document.Kleuren, *edit.document());
  else
    edit.setPlainText(cp::naarQString(uit).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TVynUpdate::CheckUpdate() {
  // The order matters. A disabled checker returns at once, OnBeforeCheckUpdate can cancel by
  // clearing doorgaan, and GetVersie may throw before the dialog shows, in which case
  // OnAfterCheckUpdate is not called.
  if (!Enabled) return;
  if (OnBeforeCheckUpdate) {
    bool doorgaan = true;
    OnBeforeCheckUpdate(*this, doorgaan);
    if (!doorgaan) return;
  }
  TDlgUpdate& dialoog = Dialoog();
  VulUitleg(UitlegRtf(), *dialoog.REUpdate);
  dialoog.setWindowTitle("Online updatecheck");
  dialoog.Versie = GetVersie();
  dialoog.ModuleID = ModuleID;
  dialoog.ModuleName = moduleName_;
  dialoog.Notebook->setCurrentWidget(dialoog.UpdateOnSite);
  ToonModaal(dialoog);
  if (OnAfterCheckUpdate) OnAfterCheckUpdate(*this);
}

bool TVynUpdate::OpenURL(const std::string& adres) {
  // Addresses of four characters or fewer are refused without opening anything.
  if (adres.size() <= 4) return false;
  return OpenAdresOfMeld(adres);
}

bool TVynUpdate::OpenWebsite() { return OpenURL(website_); }

bool TVynUpdate::OpenProfessional() { return OpenURL(VantoralWebsite); }

}  // namespace vyn
