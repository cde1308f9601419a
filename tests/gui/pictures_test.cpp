// Pictures of every page of every screen and of every dialog, on the real main
// window at 1024x700 and 1920x1080 with a small return filled in, written to
// the build folder's screens/ as <screen>-<page>-<width>.png for people to
// look at. What is asserted: at 1024x700 each page fits the page area without
// a horizontal scroll bar; no visible control lies outside its parent or on
// top of a sibling; a label, group or button is not narrower than its text.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QListWidget>
#include <QToolBar>
#include <functional>
#include <map>
#include <set>

#include "app/return/return_fields.h"
#include "app/return/reference_tables.h"
#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/printouts/print_dialog.h"
#include "app/printouts/rtf_editor.h"
#include "app/screens/gift_steps.h"
#include "app/screens/program_start.h"
#include "app/screens/zendaal_areas_dialog.h"
#include "gui/gui_fixture.h"
#include "platform/codepage.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/graph_controls.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/pick_dialogs.h"
#include "tools/controls/labels.h"
#include "tools/controls/radio_group.h"
#include "tools/controls/status_bar.h"
#include "tools/controls/tab_strip.h"
#include "tools/controls/widget_helpers.h"
#include <cmath>
#include "tools/controls/panel.h"
#include "tools/controls/tree_view.h"
#include "tools/forms/main_form.h"
#include "tools/forms/page_navigation.h"
#include "tools/paint/screen.h"
#include "tools/controls/list_box.h"
#include "tools/services/almanac_dialog.h"
#include "tools/services/pdf_reader.h"
#include "tools/services/rss_dialog.h"
#include "tools/services/scrambler.h"
#include "tools/services/vkl_file.h"
#include "tools/settings/message_box.h"
#include "tools/controls/message_dialog.h"
#include "tools/forms/rss_service.h"
#include "platform/program_file.h"
#include "support/mini_pdf.h"
#include "support/test_env.h"
#include "support/document_marks.h"

namespace vyn {
namespace {

struct Maat {
  int breedte, hoogte;
};
constexpr Maat kMaten[] = {{1024, 700}, {1920, 1080}};

void Verwerk() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

std::string Naam(QWidget* w) {
  const QRect g = w->geometry();
  return std::string(w->metaObject()->className()) + "#" + w->objectName().toStdString() + " (" +
         std::to_string(g.x()) + "," + std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" +
         std::to_string(g.height()) + ")";
}

// Letters and digits only: the part of a file name.
std::string Deel(const std::string& tekst) {
  std::string uit;
  for (unsigned char c : cp::naarUtf8(tekst)) {
    if (std::isalnum(c)) {
      uit += static_cast<char>(c);
    } else if (!uit.empty() && uit.back() != '_' && c != '&') {
      uit += '_';
    }
  }
  while (!uit.empty() && uit.back() == '_') uit.pop_back();
  return uit.empty() ? "pagina" : uit;
}

void Bewaar(QWidget* w, const std::string& naam) {
  QDir().mkpath(VYN_SCREENS);
  EXPECT_TRUE(w->grab().save(QString::fromStdString(std::string(VYN_SCREENS) + "/" + naam + ".png"))) << naam;
}

// A control made of parts (a grid and its editor, a combo box and its edit
// field, a tab bar and its arrows): its children are not a layout of controls.
bool IsSamengesteld(QWidget* w) {
  if (auto* p = w->parentWidget()) {
    if (auto* sa = qobject_cast<QAbstractScrollArea*>(p); sa && sa->viewport() == w) return true;
  }
  return qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
         qobject_cast<QTabBar*>(w) || qobject_cast<QToolBar*>(w) || qobject_cast<QMenuBar*>(w) ||
         qobject_cast<QStatusBar*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QCalendarWidget*>(w) ||
         qobject_cast<QAbstractButton*>(w);
}

// Drawn only: a frame line or bevel that lets the mouse through lies over
// or under whatever it frames.
// The size grip is the window's corner, drawn over whatever lies there.
bool IsVersiering(QWidget* w) {
  return w->testAttribute(Qt::WA_TransparentForMouseEvents) || qobject_cast<QSizeGrip*>(w);
}

// A background others may stand on: a group, a panel or area, a grid (its
// cell editor). A label or an input is not.
bool IsOndergrond(QWidget* w) {
  // A picture: one it holds, or one it paints over all of itself.
  if (auto* l = qobject_cast<QLabel*>(w);
      l && (!l->pixmap().isNull() || (l->text().isEmpty() && l->testAttribute(Qt::WA_OpaquePaintEvent))))
    return true;
  if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
      qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
    return false;
  return qobject_cast<QGroupBox*>(w) || qobject_cast<QFrame*>(w) || qobject_cast<TVynVlak*>(w) ||
         std::string(w->metaObject()->className()) == "QWidget";
}

std::vector<QWidget*> ZichtbareKinderen(QWidget* ouder) {
  std::vector<QWidget*> kinderen;
  for (QObject* o : ouder->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && !w->isWindow() && w->isVisible() && w->width() > 0 && w->height() > 0) kinderen.push_back(w);
  }
  return kinderen;
}

// The checks on one widget tree; `plaats` names the picture in the messages.
void Controleer(QWidget* top, const std::string& plaats) {
  std::vector<QWidget*> rij{top};
  while (!rij.empty()) {
    QWidget* ouder = rij.back();
    rij.pop_back();
    const std::vector<QWidget*> kinderen = ZichtbareKinderen(ouder);
    for (QWidget* k : kinderen) rij.push_back(k);
    if (IsSamengesteld(ouder)) continue;
    for (std::size_t i = 0; i < kinderen.size(); ++i) {
      QWidget* a = kinderen[i];
      EXPECT_TRUE(ouder->rect().contains(a->geometry()))
          << plaats << ": " << Naam(a) << " lies outside " << Naam(ouder);
      // Narrower than its text: cut off. A value label is padded on the left.
      if (auto* waarde = qobject_cast<TCustomCalcLabel*>(a)) {
        const QString t = cp::naarQString(waarde->Caption()).trimmed();
        EXPECT_GE(a->width(), QFontMetrics(a->font()).horizontalAdvance(t)) << plaats << ": " << t.toStdString();
      } else if (auto* knop = qobject_cast<QPushButton*>(a)) {
        const QString t = knop->text().remove('&');
        EXPECT_GE(a->width(), QFontMetrics(a->font()).horizontalAdvance(t) + 2) << plaats << ": " << Naam(a) << " "
                                                                                 << cp::vanQString(t);
      } else if (qobject_cast<QCheckBox*>(a) || qobject_cast<QRadioButton*>(a)) {
        // Box and caption: the size the style asks for them.
        auto* knop = qobject_cast<QAbstractButton*>(a);
        if (!knop->text().isEmpty())
          EXPECT_GE(a->width(), a->sizeHint().width()) << plaats << ": " << Naam(a) << " " << cp::vanQString(knop->text());
      } else if (auto* tb = qobject_cast<QToolButton*>(a); tb && !tb->text().isEmpty() &&
                                                            tb->toolButtonStyle() != Qt::ToolButtonIconOnly) {
        // The caption, and the picture beside it.
        int nodig = QFontMetrics(a->font()).horizontalAdvance(tb->text().remove('&').trimmed()) + 4;
        if (!tb->icon().isNull() && tb->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
          nodig += tb->iconSize().width() + 4;
        EXPECT_GE(a->width(), nodig) << plaats << ": " << Naam(a) << " " << cp::vanQString(tb->text());
      } else if (auto* l = qobject_cast<QLabel*>(a); l && l->wordWrap()) {
        EXPECT_GE(a->height(), l->heightForWidth(a->width())) << plaats << ": " << Naam(a) << " "
                                                              << cp::vanQString(l->text());
      } else if (qobject_cast<TVynCustomLabel*>(a) || qobject_cast<TVynRadioGroup*>(a)) {
        EXPECT_GE(a->width(), a->sizeHint().width())
            << plaats << ": " << Naam(a) << " " << cp::vanQString(a->property("text").toString());
        // Every line of the caption shown.
        if (qobject_cast<TVynCustomLabel*>(a))
          EXPECT_GE(a->height(), QFontMetrics(a->font()).lineSpacing() *
                                     (a->property("text").toString().count('\n') + 1) - QFontMetrics(a->font()).leading())
              << plaats << ": " << Naam(a) << " " << cp::vanQString(a->property("text").toString());
      }
      for (std::size_t j = i + 1; j < kinderen.size(); ++j) {
        QWidget* b = kinderen[j];  // above a
        const QRect samen = a->geometry() & b->geometry();
        if (samen.isEmpty() || IsVersiering(a) || IsVersiering(b)) continue;
        // Buttons in a row or column sharing their edge line.
        if (samen.width() == 1 || samen.height() == 1) continue;
        if (IsOndergrond(a) && a->geometry().contains(b->geometry())) continue;
        ADD_FAILURE() << plaats << ": " << Naam(b) << " lies on " << Naam(a) << " (" << samen.width() << "x"
                      << samen.height() << ")";
      }
    }
  }
}

// Tab stays in the dialog and stops only on controls that can be seen and used.
void TabRondgang(QWidget& d, const std::string& naam) {
  QApplication::setActiveWindow(&d);
  Verwerk();
  for (int i = 0; i < 40; ++i) {
    QWidget* f = QApplication::focusWidget();
    if (!f || !d.isVisible()) break;
    ASSERT_EQ(f->window(), &d) << naam << ": Tab went to " << Naam(f);
    EXPECT_TRUE(f->isVisible() && f->isEnabled()) << naam << ": Tab stops on " << Naam(f);
    QTest::keyClick(f, Qt::Key_Tab);
    Verwerk();
  }
}

// The pages of a dialog: those of its first tab widget or page stack with
// more than one page, each shown in turn; else the dialog as it is.
void FotografeerDialoog(QWidget& d, const std::string& naam, int breedte) {
  Verwerk();
  if (breedte == kMaten[0].breedte) {
    EXPECT_LE(d.frameGeometry().width(), kMaten[0].breedte) << naam;
    EXPECT_LE(d.frameGeometry().height(), kMaten[0].hoogte) << naam;
  }
  // The title fits the title bar, as far as the screen allows: the window
  // manager shows it with the program's name after it, beside icon and buttons.
  // A document window's title holds its file's path, whose length is the
  // user's; the window manager shortens that one.
  // Measured in the dialog's own bold font and in that of a window manager
  // as openbox draws it by default (sans, bold, 8 points).
  if (!d.windowTitle().contains('/')) {
    QFont vet = d.font();
    vet.setBold(true);
    QFont beheerder(QStringLiteral("Sans"), 8);
    beheerder.setBold(true);
    const QString titel = VolledigeTitel(&d);
    const int tekst = std::max(QFontMetrics(vet).horizontalAdvance(titel), QFontMetrics(beheerder).horizontalAdvance(titel));
    const int scherm = d.screen() ? d.screen()->availableGeometry().width() : kMaten[0].breedte;
    EXPECT_GE(d.width(), std::min(scherm, tekst + kTitelbalkRuimte)) << naam << ": title " << cp::vanQString(titel);
  }
  const auto foto = [&](const std::string& pagina) {
    const std::string plaats = naam + "-" + pagina + "-" + std::to_string(breedte);
    Bewaar(&d, plaats);
    Controleer(&d, plaats);
  };
  for (QTabWidget* tabs : d.findChildren<QTabWidget*>()) {
    if (!tabs->isVisible() || tabs->count() < 2) continue;
    const int was = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      Verwerk();
      foto(Deel(cp::vanQString(tabs->tabText(i))));
    }
    tabs->setCurrentIndex(was);
    if (breedte == kMaten[0].breedte) TabRondgang(d, naam);
    return;
  }
  foto("venster");
  if (breedte == kMaten[0].breedte) TabRondgang(d, naam);
}

class Plaatjes : public test::GuiTest {
 protected:
  Plaatjes() { ProgrammaVersieTekst = "1.6.1"; }

  static void Toets(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, k, m);
    Verwerk();
  }
  static void Typ(const char* tekst) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w, tekst);
    QTest::keyClick(w, Qt::Key_Return);
    Verwerk();
  }

  // The main window with a small return typed in: a recipient, a donor and a
  // gift of 100.000 in money to a child; back on the first page, unchanged.
  TfSchMain& MaakMetAangifte() {
    TfSchMain& h = Maak();
    Verwerk();
    Typ("01062021");
    Typ("P.");
    Toets(Qt::Key_Return);
    Typ("Jansen");
    Typ("123456782");
    Typ("15081990");
    Toets(Qt::Key_PageDown);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Typ("K.");
    Toets(Qt::Key_Return);
    Typ("de Vries");
    Toets(Qt::Key_PageDown, Qt::AltModifier);
    Toets(Qt::Key_Return);
    Typ("100000");
    Typ("a");
    EXPECT_EQ(aangifte.AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), "Jansen");
    EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode).Waarde(), "a");
    TfSchMain::GaNaarPagina(h, "\\Personalia\\Ontvanger");
    Verwerk();
    test::AlsOpgeslagen(h.Document);
    return h;
  }

  void ZetMaat(const Maat& m) {
    hoofd->resize(m.breedte, m.hoogte);
    Verwerk();
  }
};

// ------------------------------------------------------------------ screens

class SchermPlaatjes : public Plaatjes, public ::testing::WithParamInterface<std::string> {};

// Checks and photographs the page shown, named after its screen and page.
void PaginaFoto(TfSchMain& h, TVynSubForm& sf, int breedte) {
  auto* venster = dynamic_cast<QWidget*>(&sf);
  ASSERT_NE(venster, nullptr);
  const std::string naam = Deel(sf.WeergaveNaam()) + "-" +
                           Deel(sf.Paginas[static_cast<std::size_t>(sf.HuidigePagina)]) + "-" +
                           std::to_string(breedte);
  Bewaar(&h, naam);
  Controleer(venster, naam);
  if (breedte != kMaten[0].breedte) return;
  // The tabs begin where the pages begin.
  EXPECT_EQ(h.TabSet->mapTo(&h, QPoint()).x(), h.pSubForms->mapTo(&h, QPoint()).x()) << naam;
  // The history buttons stand over the tree, also when a screen hides its tabs.
  auto* verder = h.findChild<QWidget*>("bUndoForward1");
  ASSERT_NE(verder, nullptr);
  EXPECT_LE(verder->mapTo(&h, QPoint(verder->width(), 0)).x(), h.pSubForms->mapTo(&h, QPoint()).x()) << naam;
  // The page within the page area, and no horizontal scroll bar.
  const QRect gebied(QPoint(), h.pSubForms->size());
  const QRect pagina(venster->mapTo(h.pSubForms, QPoint()), venster->size());
  EXPECT_TRUE(gebied.contains(pagina)) << naam;
  for (QWidget* k : venster->findChildren<QWidget*>()) {
    if (!k->isVisible()) continue;
    const QRect r(k->mapTo(h.pSubForms, QPoint()), k->size());
    EXPECT_LE(r.right(), gebied.right()) << naam << ": " << Naam(k);
    if (auto* balk = qobject_cast<QScrollBar*>(k)) {
      EXPECT_NE(balk->orientation(), Qt::Horizontal) << naam << ": " << Naam(balk->parentWidget());
    }
  }
}

// The pages are walked as the user walks them, with the next-page button
// from the program's first page.
TEST_P(SchermPlaatjes, EveryPageAtBothSizes) {
  const std::string scherm = GetParam();
  TfSchMain& h = MaakMetAangifte();
  for (const Maat& m : kMaten) {
    ZetMaat(m);
    TfSchMain::GaNaarPagina(h, "\\");
    Verwerk();
    std::set<int> gezien;
    for (int stap = 0; stap < 60; ++stap) {
      TVynSubForm* sf = h.Navigatie->HuidigeSubForm;
      ASSERT_NE(sf, nullptr);
      if (sf->WeergaveNaam() == scherm) {
        if (!gezien.insert(sf->HuidigePagina).second) break;
        PaginaFoto(h, *sf, m.breedte);
      } else if (!gezien.empty()) {
        break;
      }
      if (!h.spbVolgendePagina->isEnabled()) break;
      Klik(h.spbVolgendePagina);
      Verwerk();
    }
    EXPECT_FALSE(gezien.empty()) << scherm;
  }
}

std::vector<std::string> SchermNamen() {
  // Only the names are asked for: no screen is made, nothing asks the window.
  struct GeenVenster : IProgrammaVenster {
    QWidget* Venster() override { return nullptr; }
    void NaarPagina(const std::string&) override {}
    void WerkKnoppenBij() override {}
    void ToonAfdrukken() override {}
    TAfdrukKeuzes& AfdrukKeuzes() override { return keuzes; }
    TAfdrukKeuzes keuzes;
    void OpmaakVoorPagina(QWidget&) override {}
    std::string KantoorOpslaggebied() override { return {}; }
  } venster;
  std::vector<std::string> namen;
  TAangifte aangifte;
  for (const TSchermRegistratie& s : ProgrammaSchermen(aangifte, venster)) namen.push_back(s.Naam);
  return namen;
}

INSTANTIATE_TEST_SUITE_P(Schermen, SchermPlaatjes, ::testing::ValuesIn(SchermNamen()),
                         [](const auto& info) { return Deel(info.param); });

// ------------------------------------------------------------------ dialogs

// A dialog: how the main window opens it, and, for one opened from another
// dialog, what is done in each dialog on the way.
struct DialoogGeval {
  const char* naam;
  std::function<void(TfSchMain&)> open;
  std::vector<std::function<void(QDialog&)>> door = {};
  // Done to the dialog pictured before its picture is taken.
  std::function<void(QDialog&)> schik = {};
};

// A grid of the page shown (the recipient's page).
TKolomGrid& Cel(TfSchMain& h, const char* naam) {
  auto* g = h.findChild<TKolomGrid*>(naam);
  EXPECT_NE(g, nullptr) << naam;
  return *g;
}

void PrintTo(const DialoogGeval& g, std::ostream* os) { *os << g.naam; }

void Menu(TfSchMain& h, const char* item) {
  auto* a = h.findChild<QAction*>(item);
  ASSERT_NE(a, nullptr) << item;
  a->setEnabled(true);
  a->trigger();
}

// A two-page almanac with a contents tree and the destination of its topic.
std::string AlmanakPdf() {
  const auto stroom = [](const std::string& inhoud) {
    return "<< /Length " + std::to_string(inhoud.size()) + " >>\nstream\n" + inhoud + "\nendstream";
  };
  const auto pagina = [](int inhoud) {
    return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 5 0 R >> >> "
           "/Contents " + std::to_string(inhoud) + " 0 R >>";
  };
  return test::MaakPdf({
      "<< /Type /Catalog /Pages 2 0 R /Names << /Dests 8 0 R >> /Outlines 9 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
      pagina(6),
      pagina(7),
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      stroom("BT /F1 20 Tf 72 760 Td (Schenkbelasting 2021) Tj ET"),
      stroom("BT /F1 16 Tf 72 760 Td (Vrijstelling voor kinderen) Tj 0 -30 Td (Artikel 33 lid 5) Tj ET"),
      "<< /Names [(SE101) [4 0 R /XYZ 0 842 0]] >>",
      "<< /Type /Outlines /First 10 0 R /Last 11 0 R /Count 2 >>",
      "<< /Title (Inleiding) /Parent 9 0 R /Next 11 0 R /Dest [3 0 R /XYZ 0 842 0] >>",
      "<< /Title (Vrijstellingen) /Parent 9 0 R /Prev 10 0 R /Dest [4 0 R /XYZ 0 842 0] >>",
  });
}

// The almanac link file: topics of the recipient's page.
TVklInhoud AlmanakSchenken() {
  const auto onderwerp = [](const std::string& titel, const std::string& subtitel, const std::string& code) {
    TVklRecord r;
    r.Titel = titel;
    r.Subtitel = subtitel;
    r.Code = code;
    r.ViewerTekstA = titel;
    r.ViewerTekstB = code;
    r.Sleutels = {"verkrijger", ""};
    return r;
  };
  TVklInhoud v;
  v.Titel = "schenken";
  v.Code = "ese2021";
  v.Weergavenaam = "Almanak Schenken 2021";
  v.Tekst = "tekst";
  v.GroepVoorvoegsel = "SE";
  v.Kleur = 0x00FFE0E0;
  v.ProgrammaSleutels = {"donavo"};
  v.Onderwerpen = {onderwerp("Vrijstelling voor kinderen", "", "101"),
                   onderwerp("Verkrijger in het buitenland", "woonplaats en tarief", "102"),
                   onderwerp("Tarieven", "2021", "103")};
  for (std::size_t i = 0; i < v.Onderwerpen.size(); ++i) v.Onderwerpen[i].Index = static_cast<int>(i);
  return v;
}

// A news reader that knows of a newer version of the program.
class NieuwereVersie : public IRSSLezer {
 public:
  bool HaalRSS(int, bool, std::string&, const std::string&, const std::string&) override { return false; }
  bool IsNieuwsteVersie(const std::string&) const override { return false; }
  bool Bezig() const override { return false; }
  void ToonBerichten(int) override {}
  std::string FeedAdres() const override { return "https://voorbeeld.nl/feed"; }
};

// The program's own message box, shown through the dialog service (so the
// pictures take it) instead of waiting on its own.
class MeldingAlsDialoog : public IMeldingPresenter {
 public:
  int toon(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext) override {
    TMeldingDialoog d(tekst, soort, knoppen, helpContext, {}, QApplication::activeWindow());
    return ToonModaal(d);
  }
  int toonMetTitel(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, const std::string& titel,
                   TMsgDlgButtons standaardKnop, int helpContext) override {
    TMeldingDialoog d(tekst, soort, knoppen, helpContext, {}, QApplication::activeWindow());
    d.setWindowTitle(cp::naarQString(titel));
    d.ZetStandaardKnop(standaardKnop);
    return ToonModaal(d);
  }
};

// The dialogs start from a program folder holding what the menu opens: the
// almanac's link file, the read-me, and a reference almanac for the PDF viewer.
class DialoogPlaatjes : public Plaatjes, public ::testing::WithParamInterface<DialoogGeval> {
 protected:
  DialoogPlaatjes() {
    const std::string prog = map.file("programma");
    std::filesystem::create_directories(prog);
    test::WriteFileBytes(prog + "/Ese2021.vkl", TVklSchrijver::Bestand(AlmanakSchenken()));
    test::WriteFileBytes(prog + "/Leesmij.txt",
                         "Donavo2021 - schenkbelasting 2021\r\n\r\nInstallatie\r\n  Start het programma vanuit de "
                         "programmamap; de instellingen staan per gebruiker.\r\n\r\nWijzigingen in versie 1.6.1\r\n"
                         "  - Tarieven 2021 bijgewerkt\r\n  - Afdrukken naar pdf verbeterd\r\n");
    test::WriteFileBytes(prog + "/ese2021.dat", TVynScrambler::Verhaspel(AlmanakPdf(), 7));
    test::WriteFileBytes(prog + "/Referentie.ini", "[ese2021]\r\nTitel=Almanak Schenken 2021\r\nDatabestand=" + prog +
                                                     "/ese2021.dat\r\n");
    TPDFReaderDlg::ReferentieIni = [prog] { return prog + "/Referentie.ini"; };
    platform::ZetProgrammaBestand(prog + "/donavo2021");
  }
  ~DialoogPlaatjes() override {
    platform::ZetProgrammaBestand("");
    TPDFReaderDlg::ReferentieIni = nullptr;
  }
};

// The almanac's topic dialog as the menu opens it, with the page's first topic chosen.
TAlmanakSelectDlg& Onderwerpen(TfSchMain& h) {
  Menu(h, "mAlmanak");
  Verwerk();
  TAlmanakSelectDlg* d = h.VynAlmanak1->Dialoog();
  EXPECT_NE(d, nullptr);
  if (d->lbVka->count() > 0) d->lbVka->setCurrentRow(0);
  return *d;
}

// Opens the case's dialog and hands it once to bekijk, whether it comes
// through the dialog service or as a window shown without waiting (the about
// box); the number of dialogs handed (0: nothing showed).
int BekijkDialoog(TfSchMain& h, const DialoogGeval& geval, const std::function<void(QWidget&)>& bekijk) {
  int gezien = 0;
  std::size_t diepte = 0;
  auto oud = DialoogDienst().Zet(std::make_shared<TNepDialoogDienst>([&](QDialog& d) {
    const std::size_t hier = diepte++;
    if (hier < geval.door.size()) {
      geval.door[hier](d);
    } else if (hier == geval.door.size() && gezien++ == 0) {
      if (geval.schik) geval.schik(d);
      bekijk(d);
    }
    --diepte;
  }));
  std::set<QWidget*> voor;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) voor.insert(w);
  }
  geval.open(h);
  Verwerk();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (voor.count(w) || !w->isVisible() || qobject_cast<QMenu*>(w)) continue;
    if (geval.door.empty() && gezien++ == 0) bekijk(*w);
    w->close();
    Verwerk();
  }
  DialoogDienst().Zet(oud);
  return gezien;
}

TEST_P(DialoogPlaatjes, EveryPageAtBothSizes) {
  const DialoogGeval& geval = GetParam();
  TfSchMain& h = MaakMetAangifte();
  for (const Maat& m : kMaten) {
    ZetMaat(m);
    EXPECT_GT(BekijkDialoog(h, geval, [&](QWidget& d) { FotografeerDialoog(d, geval.naam, m.breedte); }), 0)
        << geval.naam << " showed nothing";
  }
}

// The print dialog with the computation ticked, sent to the editor.
void NaarEditor(QDialog& d) {
  auto& afdrukken = dynamic_cast<TAfdrukDlg&>(d);
  afdrukken.cbAangifte->setChecked(false);  // the return form would ask the checks first
  afdrukken.cbBerekening->setChecked(true);
  afdrukken.sbBestand->click();
}

const DialoogGeval kDialogen[] = {
    {"Controles", [](TfSchMain& h) { h.sbWaarschuwingen->click(); }},
    {"Afdrukken", [](TfSchMain& h) { Menu(h, "mPrinten"); }},
    {"Editor", [](TfSchMain& h) { Menu(h, "mPrinten"); }, {NaarEditor}},
    {"EditorAfdrukken",
     [](TfSchMain& h) { Menu(h, "mPrinten"); },
     {NaarEditor, [](QDialog& d) { dynamic_cast<TRTFEdit&>(d).Print1Click(); }}},
    {"Afdrukinstellingen", [](TfSchMain& h) { Menu(h, "mAfdrukinstellingen"); }},
    {"Printerinstellingen", [](TfSchMain& h) { Menu(h, "mPrinterinstellingen"); }},
    {"Converteren", [](TfSchMain& h) { Menu(h, "Converteren1"); }},
    {"Kantoorgegevens", [](TfSchMain& h) { Menu(h, "Kantoorgegevens"); }},
    {"OpslaggebiedTeksten", [](TfSchMain& h) { Menu(h, "mOpslagTeksten"); }},
    {"OpslaggebiedenZendaal", [](TfSchMain& h) { Menu(h, "mInstOpslaggebiedenZendaal"); }},
    {"DownloadenZendaal", [](TfSchMain& h) { Menu(h, "DownloadenZendaal1"); }},
    {"Zoeken", [](TfSchMain& h) { Menu(h, "Zoeken1"); }},
    {"Rekenmachine", [](TfSchMain& h) { Menu(h, "mRekenmachine"); }},
    // The pick dialogs of a cell, as its pop-up menu opens them.
    {"Kalender", [](TfSchMain& h) { Cel(h, "kgGebDatVerk").ActieKalender(); }},
    {"Kapitalisatie", [](TfSchMain& h) { Menu(h, "mKapitalisatie"); }},
    {"VerhuurdeWoning", [](TfSchMain& h) { Menu(h, "WaardebepalingVerhWoning"); }},
    {"Latentieberekening", [](TfSchMain& h) { Menu(h, "Latentieberekening1"); }},
    {"Overdrachtsbelasting", [](TfSchMain& h) { Menu(h, "Overdrachtsbelasting1"); }},
    {"BladwijzerToevoegen", [](TfSchMain& h) { Menu(h, "Addbookmark1"); }},
    {"BladwijzersOrganiseren", [](TfSchMain& h) { Menu(h, "Editbookmark1"); }},
    // The country list sizes itself to the screen: here, a screen of the window's size.
    {"Landcode",
     [](TfSchMain& h) { Cel(h, "kgOntvLandcode").ActieLandcode(); },
     {},
     [](QDialog& d) {
       const QWidget* venster = d.parentWidget()->window();
       dynamic_cast<TdlgLand&>(d).PasMaatAan(venster->width(), venster->height());
     }},
    {"Info", [](TfSchMain& h) { Menu(h, "mVersie"); }},
    {"Leesmij", [](TfSchMain& h) { Menu(h, "mLeesmij"); }},
    {"AlmanakOnderwerpen", [](TfSchMain& h) { Onderwerpen(h); }},
    // A topic opened from the almanac on this computer.
    {"PdfAlmanak",
     [](TfSchMain& h) {
       TAlmanakSelectDlg& d = Onderwerpen(h);
       d.cbOpCdRom->setChecked(true);
       d.bbVkaOkClick();
     }},
    {"ZoekenOpslaggebied",
     [](TfSchMain& h) { Menu(h, "mInstOpslaggebiedenZendaal"); },
     {[](QDialog& d) {
       auto* zoek = d.findChild<QToolButton*>("sbZoekDirProg");
       ASSERT_NE(zoek, nullptr);
       zoek->click();
     }}},
    // The question before the mail when a newer version is out.
    {"HelpdeskEmailen",
     [](TfSchMain& h) {
       h.ZetRSSLezer(std::make_unique<NieuwereVersie>());
       auto oud = ZetMeldingPresenter(std::make_shared<MeldingAlsDialoog>());
       Menu(h, "Helpdeskemailen1");
       ZetMeldingPresenter(oud);
     }},
    {"Updatecheck", [](TfSchMain& h) { Menu(h, "Onlineupdatecheck1"); }},
    // The news as the reader hands it over (the reader itself is a program of its own).
    {"Nieuws",
     [](TfSchMain& h) {
       TRSSReaderDlg nieuws(&h);
       nieuws.ToonBerichten({{"Za 06 Nov 2021 08:49", "Update 2021.2.1", "https://voorbeeld.nl/a", true},
                             {"12 okt 2021", "Nieuw in de schenkbelasting", "https://voorbeeld.nl/b", true}});
     }},
};

INSTANTIATE_TEST_SUITE_P(Dialogen, DialoogPlaatjes, ::testing::ValuesIn(kDialogen),
                         [](const auto& info) { return std::string(info.param.naam); });

// ------------------------------------------------------------------ colour schemes

// A text and what it stands on, as the palette and colours in force paint them.
struct TekstOpGrond {
  std::string wat;
  QColor tekst, grond;
};

// The WCAG contrast ratio.
double Contrast(const QColor& a, const QColor& b) {
  const auto lum = [](const QColor& c) {
    const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
  };
  const double la = lum(a), lb = lum(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What is painted behind a widget: its own background when it paints one,
// else its nearest parent's that does.
QColor Grond(const QWidget* w) {
  for (const QWidget* v = w; v; v = v->parentWidget()) {
    if (auto* l = qobject_cast<const TVynCustomLabel*>(v); l && !l->Transparent()) return KleurNaarQColor(l->Color());
    if (auto* p = qobject_cast<const TCustomPanel*>(v)) return KleurNaarQColor(p->Color(), p->palette());
    if (auto* vlak = qobject_cast<const TVynVlak*>(v)) return KleurNaarQColor(vlak->Color());
    if (v->autoFillBackground() || v->isWindow()) return v->palette().color(v->backgroundRole());
  }
  return {};
}

// Records the tree's painting: each text with the colour last filled under it.
class TekenOpname : public TTreeViewCanvas {
 public:
  std::vector<TekstOpGrond> teksten;
  void FillRect(const QRect& r, TColor kleur) override { vlakken.emplace_back(r, kleur); }
  void Line(int, int, int, int, TColor) override {}
  void DrawImage(const TVynImageList&, int, int, int) override {}
  void DrawPicture(const QPixmap&, int, int) override {}
  void TextOut(int x, int y, const std::string& tekst, const QFont&, TColor kleur) override {
    for (auto it = vlakken.rbegin(); it != vlakken.rend(); ++it)
      if (it->first.contains(x, y + 2)) {
        teksten.push_back({"tree item " + tekst, KleurNaarQColor(kleur), KleurNaarQColor(it->second)});
        return;
      }
  }
  int TextWidth(const QFont& f, const std::string& t) override { return QFontMetrics(f).horizontalAdvance(cp::naarQString(t)); }
  int TextHeight(const QFont& f) override { return QFontMetrics(f).height(); }
  void SetClip(const QRect&) override {}

 private:
  std::vector<std::pair<QRect, TColor>> vlakken;
};

// The texts a widget shows, each with the colour it stands on. Disabled
// controls are left out: their greyed text is meant to recede.
std::vector<TekstOpGrond> Teksten(QWidget* w) {
  std::vector<TekstOpGrond> uit;
  const QPalette& p = w->palette();
  const auto voeg = [&](const std::string& wat, const QColor& tekst, const QColor& grond) {
    uit.push_back({wat, tekst, grond});
  };
  // A read-only or greyed grid still shows its values: they must be read.
  if (!w->isEnabled() && !qobject_cast<TKolomGrid*>(w)) return uit;
  if (auto* l = qobject_cast<TVynCustomLabel*>(w)) {
    if (!l->text().trimmed().isEmpty()) voeg("label", p.color(QPalette::Active, QPalette::WindowText), Grond(w));
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->pixmap().isNull() && !l->text().trimmed().isEmpty()) voeg("label", p.color(l->foregroundRole()), Grond(w));
  } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    voeg("caption", p.color(QPalette::WindowText), Grond(w));
    voeg("check mark", p.color(QPalette::Text), p.color(QPalette::Base));
  } else if (auto* tb = qobject_cast<QToolButton*>(w)) {
    const QColor grond = tb->autoRaise() ? Grond(w->parentWidget()) : p.color(QPalette::Button);
    if (!tb->text().isEmpty()) voeg("caption", p.color(QPalette::ButtonText), grond);
    if (tb->arrowType() != Qt::NoArrow) voeg("arrow", p.color(QPalette::WindowText), grond);
  } else if (qobject_cast<QPushButton*>(w)) {
    voeg("caption", p.color(QPalette::ButtonText), p.color(QPalette::Button));
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    if (!g->title().isEmpty()) voeg("title", p.color(QPalette::WindowText), Grond(w->parentWidget()));
  } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
    voeg("field", p.color(QPalette::Text), p.color(QPalette::Base));
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    if (c->isEditable()) voeg("field", p.color(QPalette::Text), p.color(QPalette::Base));
    else voeg("field", p.color(QPalette::ButtonText), p.color(QPalette::Button));
  } else if (qobject_cast<QMenuBar*>(w)) {
    voeg("menu", p.color(QPalette::ButtonText), p.color(QPalette::Window));
  } else if (auto* paneel = qobject_cast<TCustomPanel*>(w)) {
    if (!paneel->Caption().empty()) voeg("caption " + paneel->Caption(), p.color(QPalette::WindowText), Grond(w));
  } else if (auto* tabs = qobject_cast<TNbTabset*>(w)) {
    voeg("selected tab", KleurNaarQColor(tabs->TekstKleurOp(tabs->SelectedColor)), KleurNaarQColor(tabs->SelectedColor));
    voeg("tab", KleurNaarQColor(tabs->TekstKleurOp(tabs->UnselectedColor)), KleurNaarQColor(tabs->UnselectedColor));
  } else if (auto* boom = qobject_cast<TVynTreeView*>(w)) {
    TekenOpname opname;
    boom->PaintTree(opname);
    for (const TekstOpGrond& t : opname.teksten) uit.push_back(t);
  } else if (auto* grid = qobject_cast<TKolomGrid*>(w)) {
    TGridDrawInfo info;
    grid->CalcDrawInfo(info);
    std::vector<TCelTekening> cellen;
    grid->TekenCellen(cellen, info, false);
    for (const TCelTekening& c : cellen) {
      if (grid->HaalCelTekst(c.Kolom, c.Rij).empty()) continue;
      voeg("cell " + std::to_string(c.Kolom) + "," + std::to_string(c.Rij), KleurNaarQColor(c.TekstKleur),
           KleurNaarQColor(c.Achtergrond));
    }
  }
  return uit;
}

std::string Hex(const QColor& c) { return c.name().toStdString(); }

// Each visible text of a window with what it stands on.
void ElkeTekst(QWidget* venster, const std::function<void(QWidget*, const TekstOpGrond&)>& doe) {
  std::vector<QWidget*> alle{venster};
  for (QWidget* w : venster->findChildren<QWidget*>()) alle.push_back(w);
  for (QWidget* w : alle) {
    if (!w->isVisible() || w->width() <= 0 || w->height() <= 0 || (w != venster && w->window() != venster)) continue;
    for (const TekstOpGrond& t : Teksten(w)) doe(w, t);
  }
}

// Every visible text of a window reaches the contrast asked of it: 4.5 or more.
void ControleerContrast(QWidget* venster, const std::string& plaats,
                        const std::function<double(QWidget*, const TekstOpGrond&)>& minimum = {}) {
  ElkeTekst(venster, [&](QWidget* w, const TekstOpGrond& t) {
    EXPECT_GE(Contrast(t.tekst, t.grond), minimum ? minimum(w, t) : 4.5)
        << plaats << ": " << Naam(w) << " " << t.wat << " \"" << cp::vanQString(w->property("text").toString())
        << "\": " << Hex(t.tekst) << " on " << Hex(t.grond) << " (" << Contrast(t.tekst, t.grond) << ":1)";
  });
}

// What a dark scheme changes in a dialog reads: the program's own labels and
// buttons, which take the scheme's colours wherever they stand, are readable
// on what the dialog paints behind them, its own colours or the scheme's.
// Where the dialog's own design reads less on the light scheme too (the
// calculator's red memory keys), no worse.
TEST_P(DialoogPlaatjes, EveryTextReadsOnTheDarkSchemes) {
  const DialoogGeval& geval = GetParam();
  TfSchMain& h = MaakMetAangifte();
  ZetMaat(kMaten[0]);
  const auto sleutel = [](QWidget* w, const TekstOpGrond& t) {
    return std::string(w->metaObject()->className()) + "#" + w->objectName().toStdString() + " " + t.wat + " " +
           cp::vanQString(w->property("text").toString());
  };
  std::map<std::string, double> opLicht;
  for (const char letter : {'C', 'B', 'Z'}) {
    h.mKleurClick(letter);
    Verwerk();
    const std::string naam = std::string(geval.naam) + "-Schema" + letter + "-1024";
    const int gezien = BekijkDialoog(h, geval, [&](QWidget& d) {
      Verwerk();
      if (letter == 'C') {
        ElkeTekst(&d, [&](QWidget* w, const TekstOpGrond& t) { opLicht[sleutel(w, t)] = Contrast(t.tekst, t.grond); });
        return;
      }
      Bewaar(&d, naam);
      ControleerContrast(&d, naam, [&](QWidget* w, const TekstOpGrond& t) {
        if (!qobject_cast<TVynCustomLabel*>(w) && !qobject_cast<TVynSpeedButton*>(w)) return 0.0;
        const auto licht = opLicht.find(sleutel(w, t));
        return licht == opLicht.end() ? 4.5 : std::min(4.5, licht->second);
      });
    });
    EXPECT_GT(gezien, 0) << naam << " showed nothing";
  }
}

class SchemaPlaatjes : public Plaatjes, public ::testing::WithParamInterface<char> {
 protected:
  // The recipient's page, the gift overview and a calculator as they stand:
  // every text can be read, also in the window's menu bar, buttons and tree.
  void ControleerSchermen(TfSchMain& h, const std::string& schema) {
    for (const char* pad : {"\\Personalia\\Ontvanger", "\\Schenking\\Overzicht"}) {
      TfSchMain::GaNaarPagina(h, pad);
      Verwerk();
      const std::string naam = schema + "-" + Deel(pad) + "-1024";
      Bewaar(&h, naam);
      ControleerContrast(&h, naam);
    }
    int fotos = 0;
    auto oud = DialoogDienst().Zet(std::make_shared<TNepDialoogDienst>([&](QDialog& d) {
      if (fotos++ > 0) return;
      Verwerk();
      const std::string naam = schema + "-Kapitalisatie-1024";
      Bewaar(&d, naam);
      ControleerContrast(&d, naam);
      // The status bar's hint while the calculator is open.
      EXPECT_EQ(h.StatusBalk->Speciaal(), "Esc - sluit venster") << naam;
      ControleerContrast(&h, naam + " (main window)");
    }));
    h.sbKapitalisatie->click();
    Verwerk();
    DialoogDienst().Zet(oud);
    EXPECT_EQ(fotos, 1);
  }
};

// Switched at run time from C to each scheme and back to C: the same checks
// hold after each switch, so nothing of one scheme stays behind in the next.
TEST_P(SchemaPlaatjes, EveryTextIsReadable) {
  const char letter = GetParam();
  TfSchMain& h = MaakMetAangifte();
  ZetMaat(kMaten[0]);
  h.mKleurClick('C');
  Verwerk();
  h.mKleurClick(letter);
  Verwerk();
  ControleerSchermen(h, std::string("Schema") + letter);
  h.mKleurClick('C');
  Verwerk();
  ControleerSchermen(h, std::string("Schema") + letter + "-terug-C");
}

// A warning keeps its own colour through every switch: each scheme shows a
// tint of the colour asked for that reads on what lies behind it, never a tint
// of the tint the scheme before left behind, and a red, not a pink or white
// (on Zeegroen's teal no red reads: the warning stands on a plate there).
TEST_F(Plaatjes, WarningsKeepTheirHueThroughSchemeSwitches) {
  TfSchMain& h = MaakMetAangifte();
  std::vector<TVynCustomLabel*> labels;
  for (const char* naam : {"lbFoutSofi1", "lbFoutSofi2", "lbFoutSofi3", "lbFoutSofi4", "lblNogaangifteteDoen",
                           "lblOV_BSNRSIN_OK", "NlAlarmBorMag"}) {
    auto* l = h.findChild<TVynCustomLabel*>(naam);
    ASSERT_NE(l, nullptr) << naam;
    labels.push_back(l);
  }
  const auto tint = [](TColor k) { return KleurNaarQColor(k).hsvHue(); };
  std::map<TVynCustomLabel*, TColor> opC;
  for (const char letter : std::string("CGBZWATC")) {
    h.mKleurClick(letter);
    Verwerk();
    for (TVynCustomLabel* l : labels) {
      const std::string wat = l->objectName().toStdString() + " on " + letter;
      const TColor getoond = l->GetoondeKleur();
      EXPECT_EQ(l->FontKleur(), clRed) << wat;
      const int verschil = std::abs(tint(getoond) - tint(l->FontKleur())) % 360;
      EXPECT_LE(std::min(verschil, 360 - verschil), 4) << wat << ": " << Hex(KleurNaarQColor(getoond));
      EXPECT_GE(ContrastVerhouding(getoond, KleurAchter(l)), 4.5) << wat << ": " << Hex(KleurNaarQColor(getoond));
      EXPECT_GE(KleurNaarQColor(getoond).hsvSaturationF(), 0.5) << wat << ": " << Hex(KleurNaarQColor(getoond));
      EXPECT_EQ(KleurNaarQColor(getoond), l->palette().color(QPalette::Active, QPalette::WindowText)) << wat;
      if (!opC.count(l)) opC[l] = getoond;
      else if (letter == 'C') EXPECT_EQ(getoond, opC[l]) << wat << ": back on C as at the start";
    }
  }
}

// A label that does not apply (the donor's partner's BSN without a partner)
// is drawn greyed in every scheme, also after switching: never in the colour
// of the labels that do apply, plainly set back from it, and readable.
TEST_F(Plaatjes, DisabledLabelsAreGreyedInEveryScheme) {
  const struct {
    char letter;
    double leesbaar;  // the contrast a greyed label has at least against its ground
  } schemas[] = {
      {'C', 4.5}, {'G', 4.5}, {'B', 4.5}, {'Z', 4.5}, {'W', 4.5}, {'A', 4.5},
      // Zeegroen's teal: text reads there in white only (4.8:1), and nothing
      // darker than the teal reaches more than 4.4:1.
      {'T', 4.39},
      {'C', 4.5},
  };
  TfSchMain& h = MaakMetAangifte();
  TfSchMain::GaNaarPagina(h, "\\Personalia\\Schenker");
  Verwerk();
  for (const auto& schema : schemas) {
    const char letter = schema.letter;
    h.mKleurClick(letter);
    Verwerk();
    int grijs = 0;
    for (TVynCustomLabel* l : h.findChildren<TVynCustomLabel*>()) {
      if (!l->isVisible() || l->isEnabled() || l->text().trimmed().isEmpty()) continue;
      ++grijs;
      const std::string wat = "\"" + cp::vanQString(l->text()) + "\" on " + letter;
      const QColor aan = l->palette().color(QPalette::Active, QPalette::WindowText);
      const QColor uit = l->palette().color(QPalette::Disabled, QPalette::WindowText);
      const TColor grond = KleurAchter(l);
      EXPECT_LT(ContrastVerhouding(QColorNaarKleur(uit), grond), ContrastVerhouding(QColorNaarKleur(aan), grond))
          << wat << ": " << Hex(uit) << " against " << Hex(aan);
      EXPECT_GE(ContrastVerhouding(QColorNaarKleur(uit), grond), schema.leesbaar) << wat << ": " << Hex(uit);
      EXPECT_GE(ContrastVerhouding(QColorNaarKleur(uit), QColorNaarKleur(aan)), 1.5)
          << wat << ": " << Hex(uit) << " against " << Hex(aan);
      const QImage beeld = l->grab().toImage();
      bool inTekstKleur = false;
      for (int y = 0; y < beeld.height(); ++y)
        for (int x = 0; x < beeld.width(); ++x) inTekstKleur |= beeld.pixelColor(x, y).rgb() == aan.rgb();
      EXPECT_FALSE(inTekstKleur) << wat << ": drawn in the enabled colour " << Hex(aan);
    }
    EXPECT_GE(grijs, 2) << letter;
  }
}

// A dialog's hint in the status bar is there while it is open and gone when it closes.
TEST_F(Plaatjes, TheStatusBarHintLeavesWithItsDialog) {
  TfSchMain& h = MaakMetAangifte();
  const std::pair<const char*, std::function<void()>> gevallen[] = {
      {"Kapitalisatie", [&] { h.sbKapitalisatie->click(); }},
      {"Afdrukken", [&] { Menu(h, "mPrinten"); }},
      {"Controles", [&] { h.sbWaarschuwingen->click(); }},
      {"Zoeken", [&] { Menu(h, "Zoeken1"); }},
  };
  for (const auto& [naam, open] : gevallen) {
    std::string tijdens = "(not shown)";
    auto oud = DialoogDienst().Zet(std::make_shared<TNepDialoogDienst>([&](QDialog&) {
      Verwerk();
      tijdens = h.StatusBalk->Speciaal();
    }));
    open();
    Verwerk();
    DialoogDienst().Zet(oud);
    // A dialog without waiting (the search) is closed with Esc.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!qobject_cast<QDialog*>(w) || !w->isVisible()) continue;
      tijdens = h.StatusBalk->Speciaal();
      QApplication::setActiveWindow(w);
      QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
      Verwerk();
      EXPECT_FALSE(w->isVisible()) << naam;
    }
    EXPECT_EQ(tijdens, "Esc - sluit venster") << naam;
    EXPECT_EQ(h.StatusBalk->Speciaal(), "") << naam;
    EXPECT_EQ(h.StatusBalk->SpeciaalPanel()->width(), 0) << naam;
  }
}

INSTANTIATE_TEST_SUITE_P(Schemas, SchemaPlaatjes, ::testing::Values('A', 'B', 'C', 'E', 'G', 'N', 'R', 'T', 'W', 'Z'),
                         [](const auto& info) { return std::string(1, info.param); });

}  // namespace
}  // namespace vyn
