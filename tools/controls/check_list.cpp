/*
 * Builds the list of check messages. Each added row gets a panel holding an icon label, a
 * word-wrapped text label, which is a link when the row has a link index or hyperlink, and
 * optionally a help link. LegRijenUit re-wraps every row to the current width and stacks the
 * panels in inhoud_, whose height becomes the scroll range; it runs after each insert and whenever
 * the width changes. Link clicks come back through ItemLinkClick, which finds the row by its
 * sender and either opens help on the form or calls OnHyperLinkCall.
 */
#include "tools/controls/check_list.h"

#include "tools/controls/palette.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextLayout>

#include "platform/codepage.h"
#include "tools/controls/panel.h"
#include "tools/controls/toolkit_services.h"
#include "tools/paint/colours.h"

namespace vyn {

namespace {

// Index 0 is empty so that the hints line up with the kind numbers; CheckIconHint reads only
// indices 1 to 10.
const char* const kIngebouwdeHints[] = {"",
                                        "Archief",
                                        "Ter informatie",
                                        "In orde",
                                        "Rubriek is niet ingevuld",
                                        "Rubriek is ingevuld",
                                        "Geconverteerde gegevens zijn nog niet op het scherm getoond",
                                        "Ongebruikelijke situatie",
                                        "Waarschuwing",
                                        "Fout",
                                        "Geen toegang tot deze pagina"};

constexpr const char* kHelpCaption = "Meer info in de help ...";
// The paragraph separator is LF followed by CR, which is distinct from the CR LF line break that
// WrapItemText splits on inside a paragraph.
const std::string kAlineaEinde = "\n\r";

TColor StandaardVeldKleur() { return KleurVeld; }

// The wrapped text as the label shows it: one line per display line.
QString AlsLabelTekst(const std::string& tekst) {
  std::string s;
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    // Both characters of the separator become one newline, and the ++i skips the second, so
    // "a\n\rb" becomes "a\nb". Trailing newlines are then dropped because every wrapped line ends
    // with a separator.
    if (tekst.compare(i, 2, kAlineaEinde) == 0) {
      s += '\n';
      ++i;
    } else {
      s += tekst[i];
    }
  }
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return cp::naarQString(s);
}

}  // namespace

// The default returns KleurVeld, and the pointer can be reassigned to supply another field colour.
TColor (*TVynCheckList::VeldKleur)() = &StandaardVeldKleur;

std::string CheckIconHint(std::uint16_t kind, const std::vector<std::string>& imageHints) {
  // A non-empty entry in ImageHints overrides the built-in hint. For example, kind 4 with only
  // three ImageHints gives "Rubriek is niet ingevuld", while kind 0 or a kind above 10 with no
  // override gives "".
  if (kind < imageHints.size() && !imageHints[kind].empty()) return imageHints[kind];
  if (kind >= 1 && kind <= 10) return kIngebouwdeHints[kind];
  return "";
}

char CheckMarker(std::uint16_t kind) {
  switch (kind) {
    case 2: return 'i';
    case 6: return 'c';
    case 7: return '?';
    case 8: return '!';
    case 9: return 'X';
    case 10: return '-';
    default: return ' ';
  }
}

// One of two fixed colours is chosen, depending on whether the field colour is dark.
TColor CheckHighlightKleur(TColor veldKleur) { return IsDonkereKleur(veldKleur) ? 0x8B0000 : 0xB0F0F0; }

// ---- the list ----

// A row label in the list's font: a link (loHtml) reports its clicks, a plain row (loNormaal) does not.
TCheckLabel* TVynCheckList::MaakRijLabel(QWidget* ouder, bool link) {
  auto* l = new TCheckLabel(ouder);
  l->SetAutoSize(false);
  l->ZetOpmaak(link ? TLabelOpmaak::loHtml : TLabelOpmaak::loNormaal, font().pointSize(),
               font().family().toStdString());
  if (link) {
    // HighlightedFontColor is copied at creation, so a later change reaches only labels made
    // afterwards.
    l->MouseOverColor = HighlightedFontColor;
    l->setCursor(Qt::PointingHandCursor);
    l->OnKlik = [this](TCheckLabel* c) { ItemLinkClick(c); };
    // OnClick passes the label itself, so that ItemLinkClick can match it against the rows'
    // labels.
    l->OnClick = [l] { l->OnKlik(l); };
  }
  return l;
}

TVynCheckList::TVynCheckList(QWidget* parent) : QScrollArea(parent), inhoud_(new QWidget) {
  // The rows are laid out to the viewport's width and never scroll sideways, and LegRijenUit sizes
  // inhoud_ itself, so the widget is not made resizable.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalScrollBar()->setSingleStep(4);
  setWidget(inhoud_);
  setWidgetResizable(false);
}

TVynCheckList::~TVynCheckList() = default;

int TVynCheckList::RegelHoogte() const { return QFontMetrics(font()).height(); }

std::vector<std::string> TVynCheckList::WrapAlinea(const std::string& alinea, int breedte) const {
  std::vector<std::string> regels;
  const QString tekst = cp::naarQString(alinea);
  QTextLayout layout(tekst, font());
  QTextOption optie;
  optie.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(optie);
  layout.beginLayout();
  for (QTextLine regel = layout.createLine(); regel.isValid(); regel = layout.createLine()) {
    // A non-positive width, as with a very narrow list, is raised to 1 so that the layout still
    // produces lines; blanks left at a wrap point are chopped.
    regel.setLineWidth(breedte > 1 ? breedte : 1);
    QString stuk = tekst.mid(regel.textStart(), regel.textLength());
    while (stuk.endsWith(' ')) stuk.chop(1);
    regels.push_back(cp::vanQString(stuk));
  }
  layout.endLayout();
  // An empty paragraph still yields one line, so it counts toward the row's height.
  if (regels.empty()) regels.emplace_back();
  return regels;
}

void TVynCheckList::WrapItemText(std::string& tekst, int& hoogte) {
  // The wrap width leaves room for the icon and a 64-pixel margin; for example, width 400 with an
  // icon width of 32 gives 304.
  const int breedte = width() - beeldBreedte_ - 64;
  std::vector<std::string> alineas;
  std::size_t begin = 0;
  for (std::size_t p; (p = tekst.find(kAlineaEinde, begin)) != std::string::npos; begin = p + 2)
    alineas.push_back(tekst.substr(begin, p - begin));
  // Text after the last separator is kept only when it is non-empty, so a trailing separator adds
  // no empty paragraph.
  if (begin < tekst.size()) alineas.push_back(tekst.substr(begin));
  // A line break inside a paragraph (CR LF, as the messages write it) starts
  // a line, as the label shows it: each counts for the row's height.
  std::vector<std::string> stukken;
  for (const std::string& a : alineas) {
    std::size_t van = 0;
    for (std::size_t p; (p = a.find_first_of("\r\n", van)) != std::string::npos;) {
      stukken.push_back(a.substr(van, p - van));
      // CR LF counts as one break, and a lone CR or LF counts as one as well.
      van = a.compare(p, 2, "\r\n") == 0 ? p + 2 : p + 1;
    }
    stukken.push_back(a.substr(van));
  }
  std::string uit;
  int regels = 0;
  for (const std::string& a : stukken) {
    for (const std::string& r : WrapAlinea(a, breedte)) {
      uit += r + kAlineaEinde;
      ++regels;
    }
  }
  // For example, 3 lines at a line height of 16 with spacing 18 give a height of 66.
  hoogte = regels * RegelHoogte() + VerticalSpacing;
  tekst = uit;
}

TCheckItem* TVynCheckList::VoegToe(const std::string& tekst, const std::string& hyperlink,
                                   const std::string& helpKey, bool highlight, std::uint16_t kind) {
  return InsertItem(tekst, -1, helpKey, highlight, kind, hyperlink);
}

TCheckItem* TVynCheckList::InsertItem(const std::string& tekst, int linkIndex, const std::string& helpKey,
                                      bool highlight, std::uint16_t kind, const std::string& hyperlink) {
  // At MaxRijen rows nothing is created and nullptr is returned.
  if (Aantal() >= MaxRijen) return nullptr;
  auto item = std::make_unique<TCheckItem>();
  TCheckItem& it = *item;
  it.LinkIndex = linkIndex;
  it.Hyperlink = hyperlink;
  it.HelpKey = helpKey;
  it.Kind = kind;
  // The unique_ptr keeps the item at a fixed address, so the reference it stays valid when items_
  // grows; the widgets belong to their Qt parents.
  items_.push_back(std::move(item));

  it.Panel = new TPanel(inhoud_);
  it.Panel->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  it.Panel->SetColor(Color);
  if (!BorderSingle) {
    it.Panel->SetBevelInner(TPanelBevel::bvNone);
    it.Panel->SetBevelOuter(TPanelBevel::bvNone);
  }
  it.Image = new QLabel(it.Panel);
  int beeldBreedte = beeldBreedte_;
  if (Images) {
    // With an image list, the wrap width uses the list's icon width, while the image label gets 8
    // pixels more.
    beeldBreedte_ = Images->Width;
    beeldBreedte = Images->Width + 8;
  }
  it.Image->setGeometry(0, 0, beeldBreedte, 0);
  it.Image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (kind != 0) {
    // A pixmap is set only for a kind inside the image list, but the tooltip is set for every
    // non-zero kind.
    if (Images && kind < Images->Images.size()) it.Image->setPixmap(Images->Images[kind]);
    it.Image->setToolTip(cp::naarQString(CheckIconHint(kind, ImageHints)));
  }

  it.Text = tekst;
  // VoegToe passes -1, so for its rows only a non-empty hyperlink makes a link.
  const bool link = linkIndex >= 0 || !hyperlink.empty();
  it.TextLabel = MaakRijLabel(it.Panel, link);
  if (highlight) {
    it.TextLabel->SetTransparent(false);
    it.TextLabel->SetColor(CheckHighlightKleur(VeldKleur()));
  }
  if (!helpKey.empty()) {
    it.HelpCaption = kHelpCaption;
    it.HelpLabel = MaakRijLabel(it.Panel, true);
    it.HelpLabel->setToolTip(cp::naarQString(helpKey));
  }
  // Rows come after the colour scheme's walk: the scheme's text and link
  // colours are made to read on the row they stand on.
  const TColor rij = ColorToRGB(Color);
  // HelpLabel is null on rows without a help key and is skipped.
  for (TCheckLabel* l : {it.TextLabel, it.HelpLabel})
    if (l && l->CanChangeColors()) {
      // A transparent label is read against the row's colour, and an opaque one against its own.
      const TColor onder = l->Transparent() ? rij : l->Color();
      l->SetFontKleur(LeesbareTint(l->FontKleur(), onder));
      l->MouseOverColor = LeesbareTint(l->MouseOverColor, onder);
    }
  // Every insert re-wraps and re-stacks all rows.
  LegRijenUit();
  return &it;
}

// Wraps every row again and stacks the rows; the scroll range is their total height.
void TVynCheckList::LegRijenUit() {
  totaal_ = 0;
  const int breedte = viewport()->width();
  for (const auto& item : items_) {
    TCheckItem& it = *item;
    std::string tekst = it.Text;
    int t = 0;
    WrapItemText(tekst, t);
    it.TextLabel->setText(AlsLabelTekst(tekst));
    int helpHoogte = 0;
    if (it.HelpLabel) {
      std::string help = it.HelpCaption;
      int u = 0;
      WrapItemText(help, u);
      it.HelpLabel->setText(AlsLabelTekst(help));
      // The help link starts 1 pixel below the text's wrapped lines, inside its spacing, at x 24;
      // for example, with t 66 and spacing 18 it sits at y 49, and its height excludes its own
      // spacing.
      helpHoogte = u - VerticalSpacing;
      it.HelpLabel->setGeometry(24, t - VerticalSpacing + 1, breedte - 24, helpHoogte);
    }
    const int hoogte = t + helpHoogte;
    it.Panel->setGeometry(0, totaal_, breedte, hoogte);
    it.Image->setGeometry(0, 0, it.Image->width(), hoogte);
    it.TextLabel->setGeometry(it.Image->width(), 0, breedte - it.Image->width(), hoogte);
    it.Panel->show();
    totaal_ += hoogte;
  }
  // The content height is the sum of the row heights, and that sum is the scroll range.
  inhoud_->resize(breedte, totaal_);
}

void TVynCheckList::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  // Only a width change re-wraps, because a height change does not alter the wrapping.
  if (width() == laatsteBreedte_) return;
  laatsteBreedte_ = width();
  VangAf([&] { LegRijenUit(); });
}

void TVynCheckList::ItemLinkClick(QObject* sender) {
  for (const auto& item : items_) {
    // The help label is checked first; a row without one cannot match, because the sender is never
    // null.
    if (item->HelpLabel && sender == item->HelpLabel) {
      ShowHelpKey(item->HelpKey);
      return;
    }
    if (sender == item->TextLabel) {
      if (OnHyperLinkCall) OnHyperLinkCall(item->LinkIndex, item->Hyperlink);
      return;
    }
  }
}

void TVynCheckList::ShowHelpKey(const std::string& key) {
  // Help opens only when the top-level window implements IVynHelpForm; otherwise the click does
  // nothing.
  if (auto* form = dynamic_cast<IVynHelpForm*>(window())) {
    form->SetHelpOnderwerp(key);
    form->ToonHelp();
  }
}

bool TVynCheckList::AlsTekst(std::vector<std::string>& lijst) const {
  lijst.clear();
  for (const auto& item : items_) {
    // Each row becomes its marker, a blank and the unwrapped text, followed by an empty line; for
    // example, kind 8 with text "x" gives "! x" and "".
    lijst.push_back(std::string(1, CheckMarker(item->Kind)) + " " + item->Text);
    lijst.emplace_back();
  }
  return true;
}

// The theming walk: palette colours and the font.
void TVynCheckList::PasOpmaakToe(const TOpmaak& o) {
  // Existing rows keep their panel colour and link colours, since those are set when each row is
  // inserted.
  Color = KleurVeld;
  ZetFont(this, o.FontNaam, o.Grootte);
  ZetTekstKleur(this, o.Palet.Tekst);
  HighlightedFontColor = o.Palet.MuisOver;
  viewport()->update();
}

}  // namespace vyn
