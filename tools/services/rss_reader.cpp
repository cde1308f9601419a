/*
 * Fetches the product news feed by running an outside reader program on a worker thread and
 * turning its XML output into news items. TRSSReader::HaalRSS checks that the reader program
 * exists, counts the fetch in bezig_ and starts a TRSSThread. The thread runs VoerUitMetUitvoer,
 * parses the output with VerwerkRSS and posts the outcome to Ontvang through ontvanger_'s event
 * loop. Ontvang stores the items and the newest version and hands the code and title to the
 * callbacks; ToonBerichten later shows the stored items. The owner's stop flag is checked before
 * the fetch, while the program runs, during the parse, before posting and in Ontvang.
 */
#include "tools/services/rss_reader.h"

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QThread>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/program_file.h"
#include "platform/trusted_code.h"
#include "tools/services/rss_dialog.h"
#include "tools/text/names.h"
#include "tools/text/strings.h"
#include "tools/text/versions.h"

namespace vyn {

namespace {

// One byte beyond the largest feed read: a reader program that writes on is
// ended there, and the feed is known to be too large.
constexpr std::size_t kMaxUitvoer = RSSMaxGrootte + 1;

// A 1-based substring, clipped to the text.
std::string Kopie(const std::string& t, std::size_t begin, std::size_t n) {
  // Position 1 is the first character, and substr clips n: Kopie("abc", 2, 5) is "bc", while a
  // begin of 0 or past the end gives an empty text.
  if (begin < 1 || begin > t.size()) return {};
  return t.substr(begin - 1, n);
}

bool IsBestand(const std::string& naam) { return !naam.empty() && platform::IsGewoonBestand(cp::naarUtf8(naam)); }

std::string NietGevonden(const std::string& pad, const std::string& adres) {
  return "VlxRssReader (" + pad + ") niet gevonden " + "\r\n" + "tbv de RSS van " + adres;
}

}  // namespace

// --- Parsing ---

std::string RSSDatumNaarTekst(const std::string& tekst) {
  // Texts of at most 10 characters take the "dd-mm-yyyy" path. For "dd-11-yyyy" the month is 11,
  // which gives "dd nov yyyy". A month that is not two digits, or that lies outside 1..12, leaves
  // the month name empty.
  if (tekst.empty()) return {};
  if (tekst.size() <= 10) {
    static constexpr const char* maanden[] = {"jan", "feb", "maa", "apr", "mei", "jun",
                                              "jul", "aug", "sep", "okt", "nov", "dec"};
    const std::string mm = Kopie(tekst, 4, 2);
    int maand = 0;
    if (mm.size() == 2 && isdigit(static_cast<unsigned char>(mm[0])) && isdigit(static_cast<unsigned char>(mm[1])))
      maand = (mm[0] - '0') * 10 + (mm[1] - '0');
    const std::string naam = maand >= 1 && maand <= 12 ? maanden[maand - 1] : "";
    return Kopie(tekst, 1, 2) + " " + naam + " " + Kopie(tekst, 7, 4);
  }
  // Longer texts are read at the fixed positions of an RFC 822 date. The day is characters 1-3
  // ("Sat" becomes "Za"), the date is characters 6-16 ("dd Mon yyyy") and the time is characters
  // 18-22 ("hh:mm").
  static const std::pair<const char*, const char*> dagen[] = {{"Sun", "Zo"}, {"Mon", "Ma"}, {"Tue", "Di"},
                                                              {"Wed", "Wo"}, {"Thu", "Do"}, {"Fri", "Vr"},
                                                              {"Sat", "Za"}};
  // Only these three abbreviations are translated, and the others stay as the feed wrote them. The
  // replacement rebuilds the date around characters 4-6, so "dd Mar yyyy" becomes "dd Maa yyyy".
  static const std::pair<const char*, const char*> maanden[] = {{"Mar", "Maa"}, {"May", "Mei"}, {"Oct", "Okt"}};
  std::string dag = Kopie(tekst, 1, 3);
  for (const auto& [en, nl] : dagen)
    if (dag == en) dag = nl;
  std::string datum = Kopie(tekst, 6, 11);
  const std::string maand = Kopie(datum, 4, 3);
  for (const auto& [en, nl] : maanden)
    if (maand == en) datum = datum.substr(0, 3) + nl + datum.substr(6);
  return dag + " " + datum + " " + Kopie(tekst, 18, 5);
}

bool RSSFilterPast(const std::string& filter, const std::string& titel, const std::string* trefwoordcode) {
  // An empty filter or the word "Alles" lets every item through.
  if (filter.empty() || filter == "Alles") return true;
  // Keywords in order until the first empty one, so ";x" matches nothing.
  std::size_t begin = 0;
  for (;;) {
    const std::size_t eind = filter.find(';', begin);
    const std::string woord = filter.substr(begin, eind == std::string::npos ? std::string::npos : eind - begin);
    if (woord.empty()) return false;
    // A keyword matches when NaamBevat finds it in the title, or in the trefwoordcode when the
    // item had one.
    if (NaamBevat(woord, titel) || (trefwoordcode && NaamBevat(woord, *trefwoordcode))) return true;
    if (eind == std::string::npos) return false;
    begin = eind + 1;
  }
}

namespace {

// Names compare case-insensitively, so "RSS", "Channel" and "pubDate" all match.
bool IsNaam(QStringView naam, QLatin1StringView klein) { return naam.compare(klein, Qt::CaseInsensitive) == 0; }

// One line for the settings file and the list: line breaks and NULs become blanks.
std::string EenRegel(std::string tekst) {
  for (char& c : tekst)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  return tekst;
}

// Whole megabytes, rounded down: 4 << 20 bytes shows as "4 MB".
std::string Mb(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

}  // namespace

bool LeesRSSXml(const std::string& xml, const TRSSVerzoek& verzoek, std::vector<TRSSData>& items,
                std::string& nieuwsteVersie, const std::atomic<bool>* stop, std::string* reden) {
  // items is emptied at once and again in weiger, so a refused or stopped parse never leaves a
  // partial list.
  items.clear();
  auto weiger = [&](const std::string& waarom) {
    items.clear();
    if (reden) *reden = waarom;
    return false;
  };
  if (xml.size() > RSSMaxGrootte)
    return weiger("Het RSS-nieuwsoverzicht is groter dan " + Mb(RSSMaxGrootte) + " en is niet gelezen.");

  // One pass over the tokens: the first element rss, its first child channel,
  // the channel's item children, and in each item the first title, link,
  // trefwoordcode and pubDate child with the text of everything inside them.
  enum Veld { Titel, Link, Code, Datum, AantalVelden, Geen = AantalVelden };
  // gezien marks which fields were opened. Only the first element of each field counts, and a
  // present but empty trefwoordcode is still passed to the filter.
  struct TItem {
    QString tekst[AantalVelden];
    bool gezien[AantalVelden] = {};
  };
  // fromRawData wraps the bytes of xml without copying them; xml is a caller's reference that
  // outlives lezer.
  QXmlStreamReader lezer(QByteArray::fromRawData(xml.data(), static_cast<qsizetype>(xml.size())));
  lezer.setNamespaceProcessing(false);
  int diepte = 0;
  bool isRss = false;
  bool kanaalGezien = false;
  bool inKanaal = false;
  bool afgebroken = false;  // an item without a title ends the list
  std::optional<TItem> item;
  Veld veld = Geen;
  int veldDiepte = 0;
  // Set by each item that announces a version, so the last one in the feed wins. The caller's
  // nieuwsteVersie is overwritten only when one was found.
  std::optional<std::string> versie;
  std::vector<TRSSData> gelezen;

  auto sluitItem = [&] {
    // A titleless item sets afgebroken, which stops items from being opened at depth 3, so the
    // list keeps only the items before it.
    if (!item->gezien[Titel]) {
      afgebroken = true;
      return;
    }
    TRSSData data;
    data.Titel = EenRegel(cp::vanQString(item->tekst[Titel]));
    const std::string trefwoord = cp::vanQString(item->tekst[Code]);
    data.Match = RSSFilterPast(verzoek.Filter, data.Titel, item->gezien[Code] ? &trefwoord : nullptr);
    const std::string t = Trim(NaarKleineLetters(data.Titel));
    // The trimmed, lower-cased title must start with "update " and hold the product text at a
    // position p above 11. Kopie then takes p - 9 characters from position 8, just after "update
    // ", and keeps only digits and dots. For example, p = 20 takes characters 8-18.
    if (!verzoek.ProductTekst.empty()) {
      const Integer p = PosVanaf(verzoek.ProductTekst, t);
      if (p > 11 && t.rfind("update ", 0) == 0)
        versie = HoudTekens(Kopie(t, 8, static_cast<std::size_t>(p - 9)), MaakTekenSet("0123456789."));
    }
    data.Link = cp::vanQString(item->tekst[Link]);
    data.Datum = item->gezien[Datum] ? RSSDatumNaarTekst(cp::vanQString(item->tekst[Datum])) : std::string();
    gelezen.push_back(std::move(data));
  };

  while (!lezer.atEnd()) {
    // The stop flag is polled once per token, so stopping during a large feed ends the parse
    // quickly and yields no items.
    if (stop && *stop) return weiger("Het lezen van het RSS-nieuwsoverzicht is afgebroken.");
    switch (lezer.readNext()) {
      case QXmlStreamReader::StartElement: {
        // The depth is checked before any name is examined, so a document nested beyond
        // RSSMaxDiepte is refused whatever its elements are.
        if (++diepte > RSSMaxDiepte)
          return weiger("Het RSS-nieuwsoverzicht is dieper genest dan " + std::to_string(RSSMaxDiepte) +
                        " niveaus en is niet gelezen.");
        const QStringView naam = lezer.qualifiedName();
        // Only a root named rss lets depth 2 take a channel, and only the first one. Depth 3 opens
        // items inside that channel until a titleless item appears, and depth 4 picks an item's
        // fields.
        if (diepte == 1) {
          isRss = IsNaam(naam, QLatin1StringView("rss"));
        } else if (diepte == 2 && isRss && !kanaalGezien && IsNaam(naam, QLatin1StringView("channel"))) {
          kanaalGezien = inKanaal = true;
        } else if (diepte == 3 && inKanaal && !afgebroken && IsNaam(naam, QLatin1StringView("item"))) {
          item.emplace();
        } else if (diepte == 4 && item) {
          static constexpr QLatin1StringView namen[] = {QLatin1StringView("title"), QLatin1StringView("link"),
                                                        QLatin1StringView("trefwoordcode"),
                                                        QLatin1StringView("pubdate")};
          // veldDiepte remembers the field's depth, so text in elements nested deeper inside it is
          // still appended until the field itself closes.
          for (int v = 0; v < AantalVelden; ++v)
            if (!item->gezien[v] && IsNaam(naam, namen[v])) {
              item->gezien[v] = true;
              veld = static_cast<Veld>(v);
              veldDiepte = diepte;
            }
        }
        break;
      }
      case QXmlStreamReader::EndElement:
        // On an end tag, diepte still holds the closing element's depth. The field is reset before
        // the item, so Characters never writes to a reset item.
        if (veld != Geen && diepte == veldDiepte) veld = Geen;
        if (diepte == 3 && item) {
          sluitItem();
          item.reset();
        }
        // Leaving the channel stops further items, even if more channels follow.
        if (diepte == 2) inKanaal = false;
        --diepte;
        break;
      case QXmlStreamReader::Characters:
        // Text of blanks only is no text node, as in a DOM tree.
        if (veld != Geen && (lezer.isCDATA() || !lezer.isWhitespace())) item->tekst[veld] += lezer.text();
        break;
      default:
        break;
    }
  }
  // Malformed XML, a root other than rss, or a missing channel gives no items. weiger then empties
  // reden, so only the size, depth and stop refusals carry a reason.
  if (lezer.hasError() || !isRss || !kanaalGezien) return weiger({});
  if (versie) nieuwsteVersie = *versie;
  items = std::move(gelezen);
  // The items before a titleless item are still returned, with false.
  return !afgebroken;
}

void VerwerkRSS(const std::string& xml, TRSSVerzoek& verzoek, TRSSUitkomst& uitkomst, const std::atomic<bool>* stop) {
  // The return value is not used: the code below follows from the items alone, and any refusal
  // reason lands in LogMelding.
  LeesRSSXml(xml, verzoek, uitkomst.Items, uitkomst.NieuwsteVersie, stop, &uitkomst.LogMelding);
  if (uitkomst.Items.empty()) {
    uitkomst.Code = RSS_NIETS;
  } else {
    // The first item that passes the filter decides. At start-up, a title equal to LaatsteTitel
    // means nothing is new (RSS_NIETS). In either mode its title becomes the new LaatsteTitel.
    // When no item passes, the code stays set and LaatsteTitel is unchanged.
    uitkomst.Code = verzoek.BijOpstarten ? RSS_BIJ_OPSTARTEN : RSS_OP_VERZOEK;
    for (const TRSSData& item : uitkomst.Items) {
      if (!item.Match) continue;
      if (verzoek.BijOpstarten && item.Titel == verzoek.LaatsteTitel) uitkomst.Code = RSS_NIETS;
      verzoek.LaatsteTitel = item.Titel;
      break;
    }
  }
  uitkomst.Titel = verzoek.LaatsteTitel;
}

// --- The reader program ---

bool VoerUitMetUitvoer(const std::string& programma, const std::vector<std::string>& argumenten,
                       const std::string& map, std::string& uitvoer, const std::atomic<bool>* stop, int maxMs,
                       std::string* reden) {
  uitvoer.clear();
  QProcess proces;
  platform::TProgramma p;
  p.programma = cp::naarUtf8(programma);
  for (const std::string& a : argumenten) p.argumenten << cp::naarQString(a);
  p.werkmap = cp::naarUtf8(map);
  // A warning on standard error is no part of the feed.
  p.foutenWeg = true;
  // Separate channels keep standard error out of the output read below.
  proces.setProcessChannelMode(QProcess::SeparateChannels);
  proces.setInputChannelMode(QProcess::ForwardedInputChannel);
  std::string weigering;
  // A nonzero return is a refusal by StartProgramma, whose text goes to reden. A start that fails
  // after this returns false with no reason.
  if (platform::StartProgramma(proces, p, weigering, QIODevice::ReadOnly) != 0) {
    if (reden) *reden = weigering;
    return false;
  }
  if (!proces.waitForStarted()) return false;

  QByteArray gelezen;
  const auto lees = [&] {
    const QByteArray deel = proces.readAllStandardOutput();
    // The total is capped at kMaxUitvoer bytes. gelezen never exceeds that cap, so ruimte is never
    // negative and surplus output is dropped.
    const auto ruimte = static_cast<qsizetype>(kMaxUitvoer) - gelezen.size();
    gelezen += deel.first(std::min(ruimte, deel.size()));
  };
  const auto vol = [&] { return static_cast<std::size_t>(gelezen.size()) >= kMaxUitvoer; };
  QElapsedTimer klok;
  klok.start();
  bool afgebroken = false;
  // Polls every 50 ms and reads in between. The program is killed on stop, after maxMs, or once
  // kMaxUitvoer bytes are read, and the code then waits at most 2 s for it to end.
  while (proces.state() != QProcess::NotRunning) {
    if ((stop && *stop) || klok.elapsed() > maxMs || vol()) {
      // A kill because the output is full is no abort. The oversized output counts as fetched, so
      // the parser refuses it with its size message.
      afgebroken = !vol();
      proces.kill();
      proces.waitForFinished(2000);
      break;
    }
    proces.waitForFinished(50);
    lees();
  }
  // A last read picks up output written between the final poll and the exit.
  lees();
  const bool gelukt =
      vol() || (!afgebroken && proces.exitStatus() == QProcess::NormalExit && proces.exitCode() == 0);
  uitvoer.assign(gelezen.constData(), static_cast<std::size_t>(gelezen.size()));
  // The reader may put a stray character before the XML; a byte-order mark stays.
  if (!uitvoer.empty() && uitvoer[0] != '<' && uitvoer.rfind("\xEF\xBB\xBF", 0) != 0) uitvoer.erase(0, 1);
  return gelukt;
}

// --- The worker ---

class TRSSThread : public QThread {
 public:
  // The reference to the reader stays valid, because the reader's destructor waits for every
  // thread.
  TRSSThread(TRSSReader& lezer, TRSSVerzoek verzoek, std::string programma, std::string versie)
      : lezer_(lezer), verzoek_(std::move(verzoek)), programma_(std::move(programma)), versie_(std::move(versie)) {}

 protected:
  void run() override {
    const std::atomic<bool>& stop = lezer_.stop_;
    const std::string adres = lezer_.feedAdres_;
    TRSSUitkomst uitkomst;
    // Seeded with the reader's current newest version, so a feed that announces none leaves the
    // stored value unchanged in Ontvang.
    uitkomst.NieuwsteVersie = versie_;
    try {
      std::string xml;
      bool opgehaald = false;
      if (!stop) {
        std::string reden;
        // A missing reader program becomes a Melding, and no fetch is tried.
        if (!IsBestand(programma_))
          uitkomst.Melding = "DownloadRSS() \r\n" + NietGevonden(programma_, adres);
        else
          opgehaald = VoerUitMetUitvoer(programma_, {adres}, "/", xml, &stop, lezer_.MaxDuurMs, &reden);
        // A reader refused for who could change it says so: it is no lost connection.
        if (!reden.empty()) uitkomst.Melding = "DownloadRSS() \r\n" + reden;
      }
      // A failed fetch still parses its empty or partial output, and without items the code is
      // RSS_NIETS.
      if (!stop) VerwerkRSS(xml, verzoek_, uitkomst, &stop);
      // Asked for by the user, a reader that fetched nothing is told (no
      // connection); at start-up it stays silent.
      if (!stop && uitkomst.Melding.empty() && uitkomst.Items.empty() && (!opgehaald || xml.empty()) &&
          !verzoek_.BijOpstarten)
        uitkomst.Code = RSS_GEEN_VERBINDING;
    } catch (const std::exception& e) {
      // Any exception clears the items, sets RSS_NIETS and reports its text as Fout.
      uitkomst.Items.clear();
      uitkomst.Code = RSS_NIETS;
      uitkomst.Fout = std::string("Fout bij ophalen RSS: ") + e.what();
    }
    // Done before the result goes out: whoever receives it must not find the
    // fetch still running (the news timer would wait for nothing).
    --lezer_.bezig_;
    // The outcome is moved into a queued call on ontvanger_, so Ontvang runs in that object's
    // event loop. A stop set before this point drops the result here.
    if (!stop) {
      TRSSReader* lezer = &lezer_;
      QMetaObject::invokeMethod(
          lezer_.ontvanger_.get(), [lezer, u = std::move(uitkomst)]() mutable { lezer->Ontvang(std::move(u)); },
          Qt::QueuedConnection);
    }
  }

 private:
  TRSSReader& lezer_;
  TRSSVerzoek verzoek_;
  std::string programma_;
  std::string versie_;
};

// --- The reader ---

TRSSReader::TRSSReader(const std::atomic<bool>& stop, TRSSResultaatFunctie resultaat, QWidget* eigenaar,
                       std::string feedAdres, TRSSMelder melder)
    : stop_(stop),
      resultaat_(std::move(resultaat)),
      melder_(std::move(melder)),
      eigenaar_(eigenaar),
      feedAdres_(std::move(feedAdres)),
      ontvanger_(std::make_unique<QObject>()) {}

TRSSReader::~TRSSReader() {
  // Waiting first means no worker still uses this reader. Resetting ontvanger_ afterwards discards
  // posted Ontvang calls, which would otherwise run on a destroyed reader.
  for (auto& w : workers_) w->wait();
  workers_.clear();
  // Results still queued die with their receiver.
  ontvanger_.reset();
}

std::string TRSSReader::LezerPad() const {
  return MaakMapPad(GeefMap(platform::ProgrammaBestand())) + RSSLezerProgramma;
}

std::string TRSSReader::NieuwsteVersie() const {
  // Read under the same lock that Ontvang writes under.
  std::lock_guard<std::mutex> slot(versieSlot_);
  return nieuwsteVersie_;
}

void TRSSReader::RuimOp() {
  // Finished threads are dropped at each fetch request; running ones stay until a later call or
  // the destructor.
  std::erase_if(workers_, [](const std::unique_ptr<TRSSThread>& w) { return w->isFinished(); });
}

bool TRSSReader::HaalRSS(int /*modus*/, bool bijOpstarten, std::string& laatsteTitel, const std::string& filter,
                         const std::string& productTekst) {
  RuimOp();
  TRSSVerzoek verzoek;
  verzoek.BijOpstarten = bijOpstarten;
  verzoek.LaatsteTitel = laatsteTitel;
  verzoek.Filter = filter;
  // Normalized once here, so it compares directly with each item's lower-cased, trimmed title.
  verzoek.ProductTekst = NaarKleineLetters(Trim(productTekst));
  const std::string pad = LezerPad();
  // Without a reader program no thread starts and no result callback follows.
  if (!IsBestand(pad)) {
    // At start-up the program stays silent about it.
    if (!bijOpstarten && melder_) {
      TRSSMeldingen m;
      m.Melding = NietGevonden(pad, feedAdres_);
      melder_(m);
    }
    return false;
  }
  // bezig_ rises before the thread starts, so Bezig() is true from this return until the worker
  // decrements it.
  ++bezig_;
  // laatsteTitel is only read here; the updated title reaches the caller through resultaat_.
  workers_.push_back(std::make_unique<TRSSThread>(*this, std::move(verzoek), pad, NieuwsteVersie()));
  workers_.back()->start();
  return true;
}

bool TRSSReader::HaalRSSMetFilter(int modus, bool bijOpstarten, std::string& laatsteTitel, const std::string& filter) {
  return HaalRSS(modus, bijOpstarten, laatsteTitel, filter, "");
}

bool TRSSReader::HaalRSSZonderFilter(int modus, bool bijOpstarten, std::string& laatsteTitel) {
  return HaalRSS(modus, bijOpstarten, laatsteTitel, "", "");
}

bool TRSSReader::IsNieuwsteVersie(const std::string& versie) const {
  // An unknown newest version counts as up to date.
  const std::string nieuwste = NieuwsteVersie();
  // Compared by number, not as text: 2021.10.0 is newer than 2021.9.0.
  return nieuwste.empty() || VergelijkVersie(nieuwste, versie) <= 0;
}

void TRSSReader::Ontvang(TRSSUitkomst uitkomst) {
  // Runs from the event loop: nothing may escape.
  try {
    // A stop set after the post drops the result without touching items_ or the callbacks.
    if (stop_) return;
    // Each result replaces items_, even an empty one.
    items_ = std::move(uitkomst.Items);
    {
      std::lock_guard<std::mutex> slot(versieSlot_);
      nieuwsteVersie_ = uitkomst.NieuwsteVersie;
    }
    // melder_ receives the outcome as its TRSSMeldingen part, and only when one of its three texts
    // is set.
    if (melder_ && (!uitkomst.LogMelding.empty() || !uitkomst.Melding.empty() || !uitkomst.Fout.empty()))
      melder_(uitkomst);
    // Runs last, after items_ and the version are stored, so the callback can use them at once.
    if (resultaat_) resultaat_(uitkomst.Titel, uitkomst.Code);
  } catch (const std::exception& e) {
    TRSSMeldingen m;
    m.Fout = std::string("Fout bij ophalen RSS: ") + e.what();
    try {
      if (melder_) melder_(m);
    } catch (...) {
      // Nothing may escape the event loop.
    }
  }
}

// The dialog lives only for this call. Its ToonBerichten shows it modally only when a stored item
// matches, so otherwise nothing appears.
void TRSSReader::ToonBerichten(int code) {
  TRSSReaderDlg dialoog(eigenaar_);
  if (code == RSS_OP_VERZOEK || code == RSS_BIJ_OPSTARTEN) dialoog.setWindowTitle("RSS Productservice");
  dialoog.ToonBerichten(items_);
}

}  // namespace vyn
