/*
 * Holds six small arrow images for a tab strip's scroll control as inline XPM data and returns
 * them by name. Each array is registered in kPlaatjes under an upper-case name, and LaadTabPijl
 * builds a QPixmap from the matching entry.
 */
#include "tools/controls/tab_arrows.h"

namespace vyn {

namespace {

// The arrows of the tab strip's scroll control, 12 x 13, in XPM form.
const char* const kSbtsleft[] = {
    "12 13 4 1",
    "f c #C0C0C0",
    "w c #FFFFFF",
    "d c #808080",
    "k c #000000",
    "wwwwwwwwwwwk",
    "wfffffffffdk",
    "wfffffffffdk",
    "wffffffkffdk",
    "wfffffkkffdk",
    "wffffkkkffdk",
    "wfffkkkkffdk",
    "wffffkkkffdk",
    "wfffffkkffdk",
    "wffffffkffdk",
    "wfffffffffdk",
    "wddddddddddk",
    "wkkkkkkkkkkk"};

// Same dimensions and four-colour table as kSbtsleft; LaadTabPijl returns it for "SBTSLEFTDN".
const char* const kSbtsleftdn[] = {
    "12 13 4 1",
    "f c #C0C0C0",
    "w c #FFFFFF",
    "d c #808080",
    "k c #000000",
    "kkkkkkkkkkkk",
    "kddddddddddw",
    "kdfffffffffw",
    "kdfffffffffw",
    "kdffffffkffw",
    "kdfffffkkffw",
    "kdffffkkkffw",
    "kdfffkkkkffw",
    "kdffffkkkffw",
    "kdfffffkkffw",
    "kdffffffkffw",
    "kdfffffffffw",
    "kwwwwwwwwwww"};

const char* const kSbtsleftdis[] = {
    "12 13 4 1",
    "f c #C0C0C0",
    "w c #FFFFFF",
    "d c #808080",
    "k c #000000",
    "wwwwwwwwwwwk",
    "wfffffffffdk",
    "wfffffffffdk",
    "wffffffdffdk",
    "wfffffddffdk",
    "wffffdddffdk",
    "wfffddddffdk",
    "wffffdddffdk",
    "wfffffddffdk",
    "wffffffdffdk",
    "wfffffffwfdk",
    "wddddddddddk",
    "wkkkkkkkkkkk"};

const char* const kSbtsright[] = {
    "12 13 4 1",
    "f c #C0C0C0",
    "w c #FFFFFF",
    "d c #808080",
    "k c #000000",
    "wwwwwwwwwwwk",
    "wfffffffffdk",
    "wfffffffffdk",
    "wfffkfffffdk",
    "wfffkkffffdk",
    "wfffkkkfffdk",
    "wfffkkkkffdk",
    "wfffkkkfffdk",
    "wfffkkffffdk",
    "wfffkfffffdk",
    "wfffffffffdk",
    "wddddddddddk",
    "wkkkkkkkkkkk"};

const char* const kSbtsrightdn[] = {
    "12 13 4 1",
    "f c #C0C0C0",
    "w c #FFFFFF",
    "d c #808080",
    "k c #000000",
    "kkkkkkkkkkkk",
    "kddddddddddw",
    "kdfffffffffw",
    "kdfffffffffw",
    "kdfffkfffffw",
    "kdfffkkffffw",
    "kdfffkkkfffw",
    "kdfffkkkkffw",
    "kdfffkkkfffw",
    "kdfffkkffffw",
    "kdfffkfffffw",
    "kdfffffffffw",
    "kwwwwwwwwwww"};

const char* const kSbtsrightdis[] = {
    "12 13 4 1",
    "f c #C0C0C0",
    "w c #FFFFFF",
    "d c #808080",
    "k c #000000",
    "wwwwwwwwwwwk",
    "wfffffffffdk",
    "wfffffffffdk",
    "wfffdfffffdk",
    "wfffddffffdk",
    "wfffdddfffdk",
    "wfffddddffdk",
    "wfffdddfwfdk",
    "wfffddfwffdk",
    "wfffdfwfffdk",
    "wffffwffffdk",
    "wddddddddddk",
    "wkkkkkkkkkkk"};

// Pairs a lookup name with the XPM rows it selects. Both point at static data, so the struct owns
// nothing.
struct Plaatje {
  const char* naam;
  const char* const* xpm;
};

// If two entries ever share a name, the earlier one wins, because the lookup stops at the first
// match.
const Plaatje kPlaatjes[] = {
    {"SBTSLEFT", kSbtsleft},
    {"SBTSLEFTDN", kSbtsleftdn},
    {"SBTSLEFTDIS", kSbtsleftdis},
    {"SBTSRIGHT", kSbtsright},
    {"SBTSRIGHTDN", kSbtsrightdn},
    {"SBTSRIGHTDIS", kSbtsrightdis},
};

}  // namespace

QPixmap LaadTabPijl(const std::string& naam) {
  // Linear, case-sensitive comparison of the whole name against each entry.
  for (const Plaatje& p : kPlaatjes)
    if (naam == p.naam) return QPixmap(p.xpm);
  // An unknown name returns a null pixmap, which callers can test with isNull().
  return QPixmap();
}

}  // namespace vyn
