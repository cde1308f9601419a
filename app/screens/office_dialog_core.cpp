#include "app/screens/office_dialog_core.h"

#include <sys/stat.h>

#include "app/return/office_file.h"
#include "app/return/reference_tables.h"
#include "platform/codepage.h"
#include "tools/files/paths.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/settings/storage_folders.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

bool BestandBestaat(const std::string& pad) {
  struct stat st {};
  return ::stat(cp::naarUtf8(pad).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool KantoorBestandBestaat() {
  try {
    std::string pad;
    KantoorBestand(pad);
    return BestandBestaat(pad);
  } catch (const std::exception&) {
    return false;
  }
}

std::string KantoorTekst(const TIDstringlist& lijst, Integer index) {
  std::string t = lijst[index];
  if (t.size() < 22) t.append(22 - t.size(), ' ');
  if (t.size() > 50) t.resize(50);
  return t;
}

}  // namespace

bool TKantoorDialoogKern::Initialiseer() {
  if (!IsGeldigOpslaggebied(KantoorMap, false)) {
    ToonMelding(kGeenOpslaggebied, TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  // An absent file is a fresh start; a file that could not be read must survive.
  const bool bestaat = KantoorBestandBestaat();
  const TUitkomstMet<bool> gelezen = LeesKantoor();
  if (!gelezen) ToonFout(gelezen.Reden());
  leesMislukt_ = (!gelezen || !gelezen.Waarde()) && bestaat;
  Gewijzigd = false;
  return true;
}

void TKantoorDialoogKern::BijTonen(TDocumentStatus* document) {
  document_ = document;
  if (!document_) return;
  bewaardGewijzigd_ = document_->GegevensGewijzigd;
  document_->GegevensGewijzigd = false;
}

void TKantoorDialoogKern::BijSluiten() {
  if (document_) document_->GegevensGewijzigd = bewaardGewijzigd_;
  if (leesMislukt_ && !Gewijzigd) return;
  if (const TUitkomst geschreven = SchrijfKantoor(); !geschreven) ToonFout(geschreven.Reden());
}

void TKantoorDialoogKern::VerwerkWijziging() {
  const Integer p = IndexKantoorP();
  if (p >= 0) KantoorGegevens.BelastingDienst1Tekst = KantoorTekst(KantorenP(), p);
  const Integer o = IndexKantoorO();
  if (o >= 0) KantoorGegevens.BelastingDienst2Tekst = KantoorTekst(KantorenO(), o);
}

bool TKantoorDialoogKern::WisselMap(const std::string& map) {
  if (map.empty() || ZelfdePad(map, KantoorMap)) return false;
  KantoorMap = MaakMapPad(map);
  if (KantoorBestandBestaat()) Initialiseer();
  else leesMislukt_ = false;  // the data shown go to the new folder
  return true;
}

bool TKantoorDialoogKern::BeconFout(const std::string& nummer) {
  const std::string cijfers = HoudTekens(nummer, MaakTekenSet("0123456789"));
  return !nummer.empty() && !BeconNummerOk(cijfers);
}

bool TKantoorDialoogKern::BeconKantoorFout() const { return BeconFout(KantoorGegevens.KantoorBecon); }

bool TKantoorDialoogKern::BeconVerzendFout() const { return BeconFout(KantoorGegevens.VerzendBecon); }

}  // namespace vyn
