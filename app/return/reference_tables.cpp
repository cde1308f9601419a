/*
 * Holds the reference tables of the return: all countries, treaty countries and tax offices. Each
 * table is written here in UTF-8 and converted with cp::vanUtf8 into a function-local static
 * vector the first time it is asked for. The tax offices are also sorted by kind into three ID
 * lists kept in one lazily built static. Later lookups search these vectors by country code or
 * office number. The office index helpers pair those lists with the office numbers in the global
 * KantoorGegevens, so that record should be read before they are used.
 */
#include "app/return/reference_tables.h"

#include <string_view>

#include "app/return/office_file.h"
#include "platform/codepage.h"

namespace vyn {
namespace {

// The tables as written in the source (UTF-8); converted once on first use.
struct BronLand {
  // Display name as written in the source, converted before use.
  const char* naam;
  // Three-letter country code, compared after uppercasing.
  const char* code;
};

// One tax office: its number, the place it is listed under, and its kind.
struct BronKantoor {
  std::int32_t nummer;
  const char* plaats;
  // "O" and "pO" go to the O list, "GO" to the GO list, and every other kind to the P list (see
  // VulLijsten).
  const char* soort;
};

// Full country list, name and three-letter code per row, after a first row for no country.
// LandCodeOk starts its search after that row, and LaadLandenLijst kind 1 copies the whole table.
const BronLand kLanden[] = {
    {"(geen)", ""},
    {"Afghanistan", "AFG"},
    {"Åland", "ALA"},
    {"Albanië", "ALB"},
    {"Algerije", "DZA"},
    {"Amerikaanse Maagdeneilanden", "VIR"},
    {"Amerikaans-Samoa", "ASM"},
    {"Andorra", "AND"},
    {"Angola", "AGO"},
    {"Anguilla", "AIA"},
    {"Antarctica", "ATA"},
    {"Antigua en Barbuda", "ATG"},
    {"Argentinië", "ARG"},
    {"Armenië", "ARM"},
    {"Aruba", "ABW"},
    {"Australië", "AUS"},
    {"Azerbeidzjan ", "AZE"},
    {"Bahama's", "BHS"},
    {"Bahrein", "BHR"},
    {"Bangladesh", "BGD"},
    {"Barbados", "BRB"},
    {"België", "BEL"},
    {"Belize", "BLZ"},
    {"Benin", "BEN"},
    {"Bermuda", "BMU"},
    {"Bhutan", "BTN"},
    {"Bolivia", "BOL"},
    {"Bonaire, Saba, St Eustatius", "BES"},
    {"Bosnië en Herzegovina", "BIH"},
    {"Botswana", "BWA"},
    {"Bouveteiland", "BVT"},
    {"Brazilië", "BRA"},
    {"Britse Maagdeneilanden", "VGB"},
    {"Brits Indische Oceaanterritorium", "IOT"},
    {"Brunei", "BRN"},
    {"Bulgarije", "BGR"},
    {"Burkina Faso", "BFA"},
    {"Burundi", "BDI"},
    {"Cambodja", "KHM"},
    {"Canada", "CAN"},
    {"Centraal-Afrikaanse Republiek", "CAF"},
    {"Chili", "CHL"},
    {"China", "CHN"},
    {"Christmaseiland", "CXR"},
    {"Cocoseilanden", "CCK"},
    {"Colombia", "COL"},
    {"Comoren", "COM"},
    {"Congo-Brazzaville", "COG"},
    {"Congo-Kinshasa", "COD"},
    {"Cookeilanden", "COK"},
    {"Costa Rica", "CRI"},
    {"Cuba", "CUB"},
    {"Curaçao", "CUW"},
    {"Cyprus ", "CYP"},
    {"Denemarken", "DNK"},
    {"Djibouti", "DJI"},
    {"Dominica", "DMA"},
    {"Dominicaanse Republiek", "DOM"},
    {"Duitsland", "DEU"},
    {"Ecuador", "ECU"},
    {"Egypte", "EGY"},
    {"El Salvador", "SLV"},
    {"Equatoriaal-Guinea", "GNQ"},
    {"Eritrea", "ERI"},
    {"Estland", "EST"},
    {"Ethiopië", "ETH"},
    {"Faeroer", "FRO"},
    {"Falklandeilanden", "FLK"},
    {"Fiji", "FJI"},
    {"Filipijnen", "PHL"},
    {"Finland", "FIN"},
    {"Frankrijk", "FRA"},
    {"Franse Zd. en Antarctische Gebieden", "ATF"},
    {"Frans-Guyana", "GUF"},
    {"Frans-Polynesië", "PYF"},
    {"Gabon", "GAB"},
    {"Gambia", "GMB"},
    {"Georgië", "GEO"},
    {"Ghana", "GHA"},
    {"Gibraltar", "GIB"},
    {"Grenada", "GRD"},
    {"Griekenland", "GRC"},
    {"Groenland", "GRL"},
    {"Guadeloupe", "GLP"},
    {"Guam", "GUM"},
    {"Guatemala", "GTM"},
    {"Guernsey", "GGY"},
    {"Guinee", "GIN"},
    {"Guinee-Bissau", "GNB"},
    {"Guyana", "GUY"},
    {"Haiti", "HTI"},
    {"Heard en MacDonaldeilanden", "HMD"},
    {"Honduras", "HND"},
    {"Hongarije", "HUN"},
    {"Hongkong", "HKG"},
    {"Ierland", "IRL"},
    {"IJsland", "ISL"},
    {"India", "IND"},
    {"Indonesië", "IDN"},
    {"Irak", "IRQ"},
    {"Iran", "IRN"},
    {"Israël", "ISR"},
    {"Italië", "ITA"},
    {"Ivoorkust", "CIV"},
    {"Jamaica", "JAM"},
    {"Japan", "JPN"},
    {"Jemen", "YEM"},
    {"Jersey", "JEY"},
    {"Jordanië", "JOR"},
    {"Kaaimaneilanden", "CYM"},
    {"Kaapverdië", "CPV"},
    {"Kameroen", "CMR"},
    {"Kazachstan", "KAZ"},
    {"Kenia", "KEN"},
    {"Kirgizië", "KGZ"},
    {"Kiribati", "KIR"},
    {"Kleine Pacifische eilanden van de Verenigde Staten", "UMI"},
    {"Koeweit", "KWT"},
    {"Kroatië", "HRV"},
    {"Laos", "LAO"},
    {"Lesotho", "LSO"},
    {"Letland", "LVA"},
    {"Libanon", "LBN"},
    {"Liberia", "LBR"},
    {"Libië", "LBY"},
    {"Liechtenstein", "LIE"},
    {"Litouwen", "LTU"},
    {"Luxemburg", "LUX"},
    {"Macau", "MAC"},
    {"Macedonië", "MKD"},
    {"Madagaskar", "MDG"},
    {"Malawi", "MWI"},
    {"Maldiven", "MDV"},
    {"Maleisië", "MYS"},
    {"Mali", "MLI"},
    {"Malta", "MLT"},
    {"Isle of Man", "IMN"},
    {"Marokko", "MAR"},
    {"Marshalleilanden", "MHL"},
    {"Martinique", "MTQ"},
    {"Mauritanië", "MRT"},
    {"Mauritius", "MUS"},
    {"Mayotte", "MYT"},
    {"Mexico", "MEX"},
    {"Micronesia", "FSM"},
    {"Moldavië", "MDA"},
    {"Monaco", "MCO"},
    {"Mongolië", "MNG"},
    {"Montenegro", "MNE"},
    {"Montserrat", "MSR"},
    {"Mozambique", "MOZ"},
    {"Myanmar", "MMR"},
    {"Namibië", "NAM"},
    {"Nauru", "NRU"},
    {"Nederland", "NLD"},
    {"Nepal", "NPL"},
    {"Nicaragua", "NIC"},
    {"Nieuw-Caledonië", "NCL"},
    {"Nieuw-Zeeland", "NZL"},
    {"Niger", "NER"},
    {"Nigeria", "NGA"},
    {"Niue", "NIU"},
    {"Noordelijke Marianen", "MNP"},
    {"Noord-Korea", "PRK"},
    {"Noorwegen", "NOR"},
    {"Norfolk", "NFK"},
    {"Oeganda", "UGA"},
    {"Oekraine", "UKR"},
    {"Oezbekistan", "UZB"},
    {"Oman", "OMN"},
    {"Oostenrijk", "AUT"},
    {"Oost-Timor", "TLS"},
    {"Pakistan", "PAK"},
    {"Palau", "PLW"},
    {"Palestina", "PSE"},
    {"Panama", "PAN"},
    {"Papoea-Nieuw-Guinea", "PNG"},
    {"Paraguay", "PRY"},
    {"Peru", "PER"},
    {"Pitcairneilanden", "PCN"},
    {"Polen", "POL"},
    {"Portugal", "PRT"},
    {"Puerto Rico", "PRI"},
    {"Qatar", "QAT"},
    {"Réunion", "REU"},
    {"Roemenië", "ROU"},
    {"Rusland", "RUS"},
    {"Rwanda", "RWA"},
    {"Saint-Barthélemy", "BLM"},
    {"Saint Kitts en Nevis", "KNA"},
    {"Saint Lucia", "LCA"},
    {"Saint-Pierre en Miquelon", "SPM"},
    {"Saint Vincent en de Grenadines", "VCT"},
    {"Salomonseilanden", "SLB"},
    {"Samoa", "WSM"},
    {"San Marino", "SMR"},
    {"Saoedi-Arabië", "SAU"},
    {"Sao Tomé en Principe", "STP"},
    {"Senegal", "SEN"},
    {"Servië", "SRB"},
    {"Seychellen", "SYC"},
    {"Sierra Leone", "SLE"},
    {"Singapore", "SGP"},
    {"Sint-Helena, Ascension en Tristan da Cunha", "SHN"},
    {"Sint-Maarten (Fra)", "MAF"},
    {"Sint Maarten (Ned)", "SXM"},
    {"Slovenië", "SVN"},
    {"Slowakije", "SVK"},
    {"Soedan", "SDN"},
    {"Somalië", "SOM"},
    {"Spanje", "ESP"},
    {"Spitsbergen en Jan Mayen", "SJM"},
    {"Sri Lanka", "LKA"},
    {"Suriname", "SUR"},
    {"Eswatini (vh. Swaziland)", "SWZ"},
    {"Syrië", "SYR"},
    {"Tadzjikistan", "TJK"},
    {"Taiwan", "TWN"},
    {"Tanzania", "TZA"},
    {"Thailand", "THA"},
    {"Togo", "TGO"},
    {"Tokelau", "TKL"},
    {"Tonga", "TON"},
    {"Trinidad en Tobago", "TTO"},
    {"Tsjaad", "TCD"},
    {"Tsjechië", "CZE"},
    {"Tunesië", "TUN"},
    {"Turkije", "TUR"},
    {"Turkmenistan", "TKM"},
    {"Turks- en Caicoseilanden", "TCA"},
    {"Tuvalu", "TUV"},
    {"Uruguay", "URY"},
    {"Vanuatu", "VUT"},
    {"Vaticaanstad", "VAT"},
    {"Venezuela", "VEN"},
    {"Verenigde Arabische Emiraten", "ARE"},
    {"Verenigde Staten", "USA"},
    {"Verenigd Koninkrijk", "GBR"},
    {"Vietnam", "VNM"},
    {"Wallis en Futuna", "WLF"},
    {"Westelijke Sahara", "ESH"},
    {"Wit-Rusland", "BLR"},
    {"Zambia", "ZMB"},
    {"Zimbabwe", "ZWE"},
    {"Zuid-Afrika", "ZAF"},
    {"Zuid-Georgia en de Zuidelijke Sandwicheilanden", "SGS"},
    {"Zuid-Korea", "KOR"},
    {"Zuid-Soedan", "SSD"},
    {"Zweden", "SWE"},
    {"Zwitserland", "CHE"},
};

// The shorter list of countries used when volledigeLijst is false and for LaadLandenLijst kind 4.
// Its names are padded to kVerdragsNaamBreedte by VerdragsLandenTabel.
const BronLand kVerdragsLanden[] = {
    {"(geen)", ""},
    {"Albanië", "ALB"},
    {"Argentinië", "ARG"},
    {"Armenië", "ARM"},
    {"Aruba", "ABW"},
    {"Australië", "AUS"},
    {"Azerbeidzjan", "AZE"},
    {"Bahrein", "BHR"},
    {"Bangladesh", "BGD"},
    {"Barbados", "BRB"},
    {"Belarus (Wit-Rusland)", "BLR"},
    {"België", "BEL"},
    {"Bermuda", "BMU"},
    {"Bonaire,Saba,St Eustat", "BES"},
    {"Bosnië-Herzegovina", "BIH"},
    {"Brazilië", "BRA"},
    {"Bulgarije", "BGR"},
    {"Canada", "CAN"},
    {"China", "CHN"},
    {"Curaçao", "CUW"},
    {"Cyprus", "CYP"},
    {"Denemarken", "DNK"},
    {"Duitsland", "DEU"},
    {"Egypte", "EGY"},
    {"Estland", "EST"},
    {"Filippijnen", "PHL"},
    {"Finland", "FIN"},
    {"Frankrijk", "FRA"},
    {"Georgië", "GEO"},
    {"Ghana", "GHA"},
    {"Griekenland", "GRC"},
    {"Hongarije", "HUN"},
    {"Hongkong", "HKG"},
    {"Ierland", "IRL"},
    {"IJsland", "ISL"},
    {"India", "IND"},
    {"Indonesië", "IDN"},
    {"Israël", "ISR"},
    {"Italië", "ITA"},
    {"Japan", "JPN"},
    {"Jordanië", "JOR"},
    {"Kazachstan", "KAZ"},
    {"Koeweit", "KWT"},
    {"Kroatië", "HRV"},
    {"Letland", "LVA"},
    {"Litouwen", "LTU"},
    {"Luxemburg", "LUX"},
    {"Macedonië", "MKD"},
    {"Maleisië", "MYS"},
    {"Malta", "MLT"},
    {"Marokko", "MAR"},
    {"Mexico", "MEX"},
    {"Moldavië", "MDA"},
    {"Montenegro", "MNE"},
    {"Nieuw-Zeeland", "NZL"},
    {"Nigeria", "NGA"},
    {"Noorwegen", "NOR"},
    {"Oekraïne", "UKR"},
    {"Oezbekistan", "UZB"},
    {"Oman", "OMN"},
    {"Oostenrijk", "AUT"},
    {"Pakistan", "PAK"},
    {"Panama", "PAN"},
    {"Polen", "POL"},
    {"Portugal", "PRT"},
    {"Qatar", "QAT"},
    {"Roemenië", "ROU"},
    {"Rusland", "RUS"},
    {"Saudi-Arabië", "SAU"},
    {"Servië", "SRB"},
    {"Singapore", "SGP"},
    {"Sint Maarten (Ned)", "SXM"},
    {"Slovenië", "SVN"},
    {"Slowakije", "SVK"},
    {"Spanje", "ESP"},
    {"Sri Lanka", "LKA"},
    {"Suriname", "SUR"},
    {"Tadzjikistan", "TJK"},
    {"Taiwan", "TWN"},
    {"Thailand", "THA"},
    {"Tsjechië", "CZE"},
    {"Tunesië", "TUN"},
    {"Turkije", "TUR"},
    {"Uganda", "UGA"},
    {"Venezuela", "VEN"},
    {"Verenigd Koninkrijk", "GBR"},
    {"Ver.Arabische Emiraten", "ARE"},
    {"Verenigde Staten", "USA"},
    {"Vietnam", "VNM"},
    {"Zambia", "ZMB"},
    {"Zimbabwe", "ZWE"},
    {"Zuid-Afrika", "ZAF"},
    {"Zuid-Korea", "KOR"},
    {"Zweden", "SWE"},
    {"Zwitserland", "CHE"},
    {"(geen)", ""},
};

// The order here becomes the order of Belastingkantoren, the positions ZoekBelastingkantoor
// returns, and the order within each kind list. One place can appear under several numbers and
// kinds.
const BronKantoor kKantoren[] = {
    {130, "Hoorn", "pO"},
    {156, "Hoorn", "Po"},
    {23, "Almelo", "P"},
    {122, "Almelo", "O"},
    {140, "Almelo", "GO"},
    {14, "Almere", "P"},
    {16, "Almere", "P"},
    {114, "Almere", "O"},
    {73, "Utrecht", "P"},
    {154, "Utrecht", "O"},
    {2, "Amsterdam", "P"},
    {107, "Amsterdam", "GO"},
    {146, "Amsterdam", "O"},
    {147, "Amsterdam", "O"},
    {12, "Arnhem", "P"},
    {115, "Zwolle", "O"},
    {13, "Arnhem", "P"},
    {125, "Arnhem", "O"},
    {141, "Arnhem", "GO"},
    {133, "Breda", "pO"},
    {159, "Breda", "Po"},
    {139, "Breda", "GO"},
    {30, "Eindhoven", "P"},
    {149, "Eindhoven", "GO"},
    {66, "Den Haag", "P"},
    {116, "Den Haag", "O"},
    {137, "Den Haag", "GO"},
    {15, "Doetinchem", "P"},
    {124, "Doetinchem", "O"},
    {105, "Rotterdam", "pO"},
    {162, "Rotterdam", "Po"},
    {27, "Eindhoven", "P"},
    {117, "Eindhoven", "O"},
    {93, "Emmen", "P"},
    {113, "Emmen", "O"},
    {92, "Enschede", "P"},
    {123, "Enschede", "O"},
    {31, "Middelburg", "P"},
    {153, "Middelburg", "O"},
    {11, "Rotterdam", "P"},
    {144, "Arnhem", "pO"},
    {77, "Den Haag", "Po"},
    {145, "Den Haag", "pO"},
    {42, "Groningen", "P"},
    {50, "Groningen", "O"},
    {87, "Groningen", "P"},
    {109, "Groningen", "GO"},
    {120, "Groningen", "O"},
    {106, "Hoofddorp", "pO"},
    {138, "Haarlem", "GO"},
    {163, "Hoofddorp", "Po"},
    {112, "Leeuwarden", "O"},
    {53, "Heerlen", "P"},
    {111, "Maastricht", "GO"},
    {99, "Buitenland", "Po"},
    {136, "Buitenland", "pO"},
    {5, "Eindhoven", "P"},
    {148, "Eindhoven", "O"},
    {78, "Utrecht", "Po"},
    {143, "Utrecht", "pO"},
    {4, "Hoofddorp", "P"},
    {132, "Hoofddorp", "O"},
    {129, "Hoorn", "pO"},
    {155, "Hoorn", "Po"},
    {101, "Leeuwarden", "O"},
    {164, "Leeuwarden", "P"},
    {80, "Den Haag", "P"},
    {127, "Hoofddorp", "O"},
    {18, "Maastricht", "P"},
    {119, "Maastricht", "O"},
    {103, "Arnhem", "O"},
    {165, "Arnhem", "P"},
    {33, "Eindhoven", "P"},
    {110, "Eindhoven", "GO"},
    {128, "Den Haag (vh Rijswijk)", "O"},
    {21, "Venlo", "P"},
    {118, "Venlo", "O"},
    {134, "Breda (vh Roosendaal)", "pO"},
    {160, "Breda (vh Roosendaal)", "Po"},
    {68, "Rotterdam", "P"},
    {142, "Rotterdam", "GO"},
    {150, "Rotterdam", "O"},
    {151, "Rotterdam", "O"},
    {35, "Middelburg", "P"},
    {166, "Middelburg", "O"},
    {36, "Eindhoven", "P"},
    {152, "Eindhoven", "O"},
    {82, "Utrecht", "P"},
    {108, "Utrecht", "GO"},
    {126, "Utrecht", "O"},
    {135, "Venlo", "pO"},
    {161, "Venlo", "Po"},
    {131, "Hoorn", "pO"},
    {157, "Amsterdam", "Po"},
    {97, "Zwolle", "P"},
    {121, "Zwolle", "O"},
};

// Width of the treaty names after padding, also used to build the NvtLand row.
constexpr std::size_t kVerdragsNaamBreedte = 22;

// Converts each row, then pads a name shorter than opvulBreedte with spaces; longer names are
// kept. Padding comes after conversion, so the converted length counts: "Chili" gets 17 spaces to
// reach 22. A width of 0 leaves every name as it is.
std::vector<TLandRec> MaakTabel(const BronLand* begin, const BronLand* end, std::size_t opvulBreedte) {
  std::vector<TLandRec> tabel;
  tabel.reserve(static_cast<std::size_t>(end - begin));
  for (const BronLand* b = begin; b != end; ++b) {
    TLandRec r{cp::vanUtf8(b->naam), b->code, {}};
    if (r.Naam.size() < opvulBreedte) r.Naam.resize(opvulBreedte, ' ');
    tabel.push_back(std::move(r));
  }
  return tabel;
}

// Clears the three lists first, so a second call rebuilds them instead of adding duplicates. Each
// office keeps its number as the ID of its place entry.
void VulLijsten(TIDstringlist& p, TIDstringlist& o, TIDstringlist& go) {
  p.Clear();
  o.Clear();
  go.Clear();
  for (const TBelastingkantoor& k : Belastingkantoren()) {
    if (k.Soort == "O" || k.Soort == "pO") o.AddID(k.Plaats, k.Nummer);
    else if (k.Soort == "GO") go.AddID(k.Plaats, k.Nummer);
    else p.AddID(k.Plaats, k.Nummer);
  }
}

// Filled once by its constructor when Lijsten is first called.
struct KantoorLijsten {
  TIDstringlist p, o, go;
  KantoorLijsten() { VulLijsten(p, o, go); }
};

// Function-local static: built on first use, and the same three lists are returned by every later
// call.
KantoorLijsten& Lijsten() {
  static KantoorLijsten lijsten;
  return lijsten;
}

// Scans from the end, so when an ID occurs twice the higher index wins; returns −1 when the ID is
// absent.
Integer LaatsteMetID(const TIDstringlist& lijst, Integer id) {
  for (Integer i = lijst.Count() - 1; i >= 0; --i)
    if (lijst.GetID(i) == id) return i;
  return -1;
}

}  // namespace

// Built on the first call; every later call returns the same vector.
const std::vector<TLandRec>& LandenTabel() {
  static const std::vector<TLandRec> tabel = MaakTabel(std::begin(kLanden), std::end(kLanden), 0);
  return tabel;
}

// Same as LandenTabel, but every name shorter than 22 characters is padded to that width.
const std::vector<TLandRec>& VerdragsLandenTabel() {
  static const std::vector<TLandRec> tabel =
      MaakTabel(std::begin(kVerdragsLanden), std::end(kVerdragsLanden), kVerdragsNaamBreedte);
  return tabel;
}

// "Nvt" plus 19 spaces, as wide as a padded treaty name, with the code "xxx".
const TLandRec& NvtLand() {
  static const TLandRec rij{std::string("Nvt").append(kVerdragsNaamBreedte - 3, ' '), "xxx", {}};
  return rij;
}

// Replaces the caller's list with a copy: 1 gives all countries, 2 only the NvtLand row, 4 the
// treaty countries. Any other value leaves it empty.
void LaadLandenLijst(TLanden& landen, std::uint8_t soort) {
  landen.clear();
  switch (soort) {
    case 1: landen = LandenTabel(); break;
    case 2: landen.push_back(NvtLand()); break;
    case 4: landen = VerdragsLandenTabel(); break;
    default: break;
  }
}

// Converted once into a static vector that keeps the source order; the kind texts are taken as
// they are.
const std::vector<TBelastingkantoor>& Belastingkantoren() {
  static const std::vector<TBelastingkantoor> tabel = [] {
    std::vector<TBelastingkantoor> t;
    t.reserve(std::size(kKantoren));
    for (const BronKantoor& k : kKantoren) t.push_back({k.nummer, cp::vanUtf8(k.plaats), k.soort});
    return t;
  }();
  return tabel;
}

// The code is uppercased and the full list searched from the end, so the last row with that code
// wins. Returns the unpadded name, or an empty string when no row matches.
std::string LandNaam(const std::string& code) {
  const std::string gezocht = NaarHoofdletters(code);
  const auto& tabel = LandenTabel();
  for (auto it = tabel.rbegin(); it != tabel.rend(); ++it)
    if (it->Code == gezocht) return it->Naam;
  return {};
}

// Only "NL" and "NED" (any case) become "NLD"; every other code is returned uppercased and
// unchecked.
std::string NormLandCode(const std::string& code) {
  std::string r = NaarHoofdletters(code);
  if (r == "NL" || r == "NED") r = "NLD";
  return r;
}

// code is uppercased in place, so the caller sees the normalised form even when the answer is
// false.
bool LandCodeOk(std::string& code, bool nldToegestaan, bool leegToegestaan, bool volledigeLijst) {
  code = NaarHoofdletters(code);
  if (code.empty()) return leegToegestaan;
  // NLD is decided by nldToegestaan alone and never looked up in either list.
  if (code == "NLD") return nldToegestaan;
  const auto& tabel = volledigeLijst ? LandenTabel() : VerdragsLandenTabel();
  const std::size_t laatste = volledigeLijst ? AantalLanden : AantalVerdragsLanden;
  // Starts at 1 to skip the no-country row and compares the uppercased code with each row up to
  // the list's count.
  for (std::size_t i = 1; i <= laatste; ++i)
    if (tabel[i].Code == code) return true;
  return false;
}

// These return the shared lists themselves, not copies, so changes made through them are seen by
// every caller.
TIDstringlist& KantorenP() { return Lijsten().p; }
TIDstringlist& KantorenO() { return Lijsten().o; }
TIDstringlist& KantorenGO() { return Lijsten().go; }

// Rebuilds the three shared lists from Belastingkantoren, dropping anything callers changed in
// them.
void VulKantoorLijsten() {
  KantoorLijsten& l = Lijsten();
  VulLijsten(l.p, l.o, l.go);
}

// Position of the office in its kind list, or −1 when absent; for a number listed twice, the later
// entry's position.
Integer IndexKantoorP(Integer kantoorNummer) { return LaatsteMetID(KantorenP(), kantoorNummer); }
Integer IndexKantoorO(Integer kantoorNummer) { return LaatsteMetID(KantorenO(), kantoorNummer); }
// Looks up the offices chosen in the office record: the first number in the P list, the second in
// the O list.
Integer IndexKantoorP() { return IndexKantoorP(KantoorGegevens.BelastingDienst1); }
Integer IndexKantoorO() { return IndexKantoorO(KantoorGegevens.BelastingDienst2); }

// Returns the position counted from 1 in the whole table, or −1 when absent. For example, 130
// gives 1 and 23 gives 3.
int ZoekBelastingkantoor(std::int32_t nummer) {
  const auto& tabel = Belastingkantoren();
  for (std::size_t i = 0; i < tabel.size(); ++i)
    if (tabel[i].Nummer == nummer) return static_cast<int>(i) + 1;
  return -1;
}

}  // namespace vyn
