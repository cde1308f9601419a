/*
 * Moves the RTF paragraph model into a QTextDocument for editing or layout and reads it back. Qt's
 * own formats carry what Qt can show, while custom user properties keep the exact model values
 * (half-point sizes, tab stops in twips, background index, double strike-through, the page-number
 * field) so an unedited document comes back unchanged. On the way back these stored values are
 * used only where they still match what Qt holds, so edits made in the editor win. Background
 * colours that have no matching entry are added to the caller's colour table.
 */
#include "tools/print/gui/rtf_text_document.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <cmath>

#include "platform/codepage.h"

namespace vyn {

namespace {

// Exact values of the model, kept beside what Qt shows.
enum Eigenschap {
  // Property ids above UserProperty so they cannot clash with Qt's own format properties.
  TabTwips = QTextFormat::UserProperty + 1,
  DubbelDoorgestreept,
  AchtergrondIndex,
  PaginaVeld,
  HalvePunten,
};

// Document units are pixels at 96 dpi: 15 twips each.
constexpr double TwipsPerEenheid = 15.0;

QTextCharFormat TekenOpmaak(const TRtfRun& r, const std::vector<TRtfKleur>& kleuren) {
  QTextCharFormat f;
  // The model holds half points: 21 becomes 10.5 pt, and the exact 21 is kept beside it.
  f.setFontPointSize(r.Grootte / 2.0);
  f.setProperty(HalvePunten, r.Grootte);
  f.setFontWeight(r.Vet ? QFont::Bold : QFont::Normal);
  f.setFontItalic(r.Cursief);
  f.setFontUnderline(r.Onderstreept);
  // Qt has only one strike-out, so a double one is shown as single and told apart by the extra
  // property.
  f.setFontStrikeOut(r.Doorgestreept || r.DubbelDoorgestreept);
  if (r.DubbelDoorgestreept) f.setProperty(DubbelDoorgestreept, true);
  // Index 0 means no background. An index beyond the table, or one naming the automatic colour,
  // keeps only the property and shows no colour.
  if (r.Achtergrond > 0) {
    f.setProperty(AchtergrondIndex, r.Achtergrond);
    const auto i = static_cast<std::size_t>(r.Achtergrond);
    if (i < kleuren.size() && !kleuren[i].Automatisch)
      f.setBackground(QColor(kleuren[i].Rood, kleuren[i].Groen, kleuren[i].Blauw));
  }
  if (r.PaginaNummer) f.setProperty(PaginaVeld, true);
  return f;
}

QTextBlockFormat BlokOpmaak(const TRtfParagraaf& p) {
  QTextBlockFormat f;
  QList<QTextOption::Tab> tabs;
  QVariantList twips;
  for (const auto& t : p.Tabs) {
    QTextOption::TabType soort = QTextOption::LeftTab;
    if (t.Uitlijning == TRtfTab::Soort::Rechts) soort = QTextOption::RightTab;
    if (t.Uitlijning == TRtfTab::Soort::Midden) soort = QTextOption::CenterTab;
    // Tab positions go from twips to layout units: a stop at 1440 twips sits at 96; the exact
    // twips are stored alongside because the division can lose precision.
    tabs.append(QTextOption::Tab(t.Positie / TwipsPerEenheid, soort));
    twips.append(t.Positie);
  }
  f.setTabPositions(tabs);
  f.setProperty(TabTwips, twips);
  switch (p.Uitlijning) {
    case TRtfParagraaf::Soort::Rechts: f.setAlignment(Qt::AlignRight); break;
    case TRtfParagraaf::Soort::Midden: f.setAlignment(Qt::AlignHCenter); break;
    case TRtfParagraaf::Soort::Uitgevuld: f.setAlignment(Qt::AlignJustify); break;
    default: f.setAlignment(Qt::AlignLeft); break;
  }
  if (p.PaginaNa) f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
  return f;
}

int KleurIndex(const QColor& c, std::vector<TRtfKleur>& kleuren) {
  for (std::size_t i = 0; i < kleuren.size(); ++i) {
    const auto& k = kleuren[i];
    if (!k.Automatisch && k.Rood == c.red() && k.Groen == c.green() && k.Blauw == c.blue()) return static_cast<int>(i);
  }
  // An empty table first gets the automatic colour at index 0, so the new colour lands at index 1
  // or higher; 0 would read as no background in TekenOpmaak.
  if (kleuren.empty()) kleuren.push_back(TRtfKleur{0, 0, 0, true});
  kleuren.push_back(TRtfKleur{c.red(), c.green(), c.blue(), false});
  return static_cast<int>(kleuren.size() - 1);
}

TRtfRun Run(const QTextCharFormat& f, std::vector<TRtfKleur>& kleuren) {
  TRtfRun r;
  const QVariant halve = f.property(HalvePunten);
  const double punten = f.fontPointSize();
  // The stored half points win only while they still match the shown size; a size changed in the
  // editor is rounded instead, 10.5 pt giving 21. With neither, Grootte keeps its default.
  if (halve.isValid() && std::abs(halve.toInt() / 2.0 - punten) < 0.01) {
    r.Grootte = halve.toInt();
  } else if (punten > 0) {
    r.Grootte = static_cast<int>(std::lround(punten * 2));
  }
  r.Vet = f.fontWeight() >= QFont::Bold;
  r.Cursief = f.fontItalic();
  r.Onderstreept = f.fontUnderline();
  const bool dubbel = f.property(DubbelDoorgestreept).toBool();
  r.Doorgestreept = f.fontStrikeOut() && !dubbel;
  r.DubbelDoorgestreept = f.fontStrikeOut() && dubbel;
  if (f.background().style() != Qt::NoBrush) {
    const QColor c = f.background().color();
    const QVariant index = f.property(AchtergrondIndex);
    const auto i = static_cast<std::size_t>(index.toInt());
    // The stored index is kept only while the table entry still has the colour shown; otherwise
    // the colour is looked up or added.
    if (index.isValid() && i < kleuren.size() && !kleuren[i].Automatisch && kleuren[i].Rood == c.red() &&
        kleuren[i].Groen == c.green() && kleuren[i].Blauw == c.blue()) {
      r.Achtergrond = index.toInt();
    } else {
      r.Achtergrond = KleurIndex(c, kleuren);
    }
  } else if (f.property(AchtergrondIndex).isValid()) {
    // An index the table had no colour for.
    r.Achtergrond = f.property(AchtergrondIndex).toInt();
  }
  r.PaginaNummer = f.property(PaginaVeld).toBool();
  return r;
}

}  // namespace

void ParagrafenNaarDocument(const std::vector<TRtfParagraaf>& paragrafen, const std::vector<TRtfKleur>& kleuren,
                            QTextDocument& document) {
  document.clear();
  QTextCursor c(&document);
  c.beginEditBlock();
  bool eerste = true;
  for (const auto& p : paragrafen) {
    // A paragraph without runs formats with a default run, so its empty block still has a size and
    // style.
    const TRtfRun standaard = p.Runs.empty() ? TRtfRun{} : p.Runs.front();
    if (eerste) {
      // A cleared document already holds one empty block; the first paragraph reuses it instead of
      // inserting a second, which would add an empty paragraph on the way back.
      c.setBlockFormat(BlokOpmaak(p));
      c.setBlockCharFormat(TekenOpmaak(standaard, kleuren));
      eerste = false;
    } else {
      c.insertBlock(BlokOpmaak(p), TekenOpmaak(standaard, kleuren));
    }
    for (const auto& r : p.Runs) {
      // The page-number field is shown as the editor placeholder; the PaginaVeld property, not the
      // text, marks it.
      const QString tekst = r.PaginaNummer ? QString::fromLatin1(PaginaVeldTekst) : cp::naarQString(r.Tekst);
      c.insertText(tekst, TekenOpmaak(r, kleuren));
    }
  }
  c.endEditBlock();
}

std::vector<TRtfParagraaf> DocumentNaarParagrafen(const QTextDocument& document, std::vector<TRtfKleur>& kleuren) {
  std::vector<TRtfParagraaf> lijst;
  for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
    TRtfParagraaf p;
    const QTextBlockFormat bf = b.blockFormat();
    const QList<QTextOption::Tab> tabs = bf.tabPositions();
    const QVariantList twips = bf.property(TabTwips).toList();
    for (qsizetype i = 0; i < tabs.size(); ++i) {
      TRtfTab t;
      const int berekend = static_cast<int>(std::lround(tabs[i].position * TwipsPerEenheid));
      // The exact twips, unless the stop was moved in the editor.
      t.Positie = i < twips.size() && std::abs(twips[i].toInt() / TwipsPerEenheid - tabs[i].position) < 0.5
                      ? twips[i].toInt()
                      : berekend;
      if (tabs[i].type == QTextOption::RightTab) t.Uitlijning = TRtfTab::Soort::Rechts;
      if (tabs[i].type == QTextOption::CenterTab) t.Uitlijning = TRtfTab::Soort::Midden;
      p.Tabs.push_back(t);
    }
    // Only the horizontal part counts; anything not right, centred or justified leaves the
    // paragraph's default alignment.
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignRight) p.Uitlijning = TRtfParagraaf::Soort::Rechts;
    else if (a & Qt::AlignHCenter) p.Uitlijning = TRtfParagraaf::Soort::Midden;
    else if (a & Qt::AlignJustify) p.Uitlijning = TRtfParagraaf::Soort::Uitgevuld;
    p.PaginaNa = bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      if (!fr.isValid()) continue;
      TRtfRun r = Run(fr.charFormat(), kleuren);
      QString tekst = fr.text();
      // Line separators (soft line breaks in Qt) have no counterpart in the model and become
      // spaces.
      tekst.replace(QChar::LineSeparator, QLatin1Char(' '));
      // A page-number field reads back as "1" whatever placeholder text it shows, and is never
      // merged with a neighbour, so it stays its own run.
      r.Tekst = r.PaginaNummer ? std::string("1") : cp::vanQString(tekst);
      if (r.Tekst.empty()) continue;
      // Neighbouring fragments with the same model format are joined into one run, so format
      // differences that exist only on the Qt side do not split the text.
      if (!p.Runs.empty() && p.Runs.back().ZelfdeOpmaak(r) && !r.PaginaNummer) {
        p.Runs.back().Tekst += r.Tekst;
      } else {
        p.Runs.push_back(std::move(r));
      }
    }
    lijst.push_back(std::move(p));
  }
  // An empty document is one empty block in Qt, no paragraph in the model.
  if (lijst.size() == 1 && lijst[0].Runs.empty() && lijst[0].Tabs.empty() && !lijst[0].PaginaNa &&
      document.isEmpty())
    lijst.clear();
  return lijst;
}

}  // namespace vyn
