#pragma once
// The product news: an outside reader program fetches the maker's RSS feed
// and writes its XML to standard output; a worker thread runs it and parses
// the XML; the result reaches the GUI thread as a queued call, where the main
// form's callback and timer take over.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/forms/rss_service.h"
#include "tools/services/rss_data.h"

class QObject;
class QWidget;

namespace vyn {

// The maker's feed and the reader program in the program folder.
inline constexpr const char* RSSFeedAdres = "https://www.brevito.nl/feed";
inline constexpr const char* RSSLezerProgramma = "VlxRssReader";

// What one fetch asks and what it produced.
struct TRSSVerzoek {
  bool BijOpstarten = false;
  std::string LaatsteTitel;
  std::string Filter;        // keywords separated by ';'
  std::string ProductTekst;  // lower-cased and trimmed
};
struct TRSSUitkomst : TRSSMeldingen {
  std::vector<TRSSData> Items;
  int Code = RSS_NIETS;
  std::string Titel;
  std::string NieuwsteVersie;
};
// Shows what a fetch had to tell (the caller's part: the reader shows nothing).
using TRSSMelder = std::function<void(const TRSSMeldingen& meldingen)>;

// "dd-mm-yyyy" or an RFC 822 date as a Dutch display text ("Za 06 Nov 2021 08:49").
std::string RSSDatumNaarTekst(const std::string& tekst);
// The item passes the filter (keywords separated by ';'; an empty keyword ends the list).
bool RSSFilterPast(const std::string& filter, const std::string& titel, const std::string* trefwoordcode);

// A feed larger or nested deeper than this is refused unread.
inline constexpr std::size_t RSSMaxGrootte = std::size_t{4} << 20;
inline constexpr int RSSMaxDiepte = 64;

// Parses the feed XML into items (cleared first) in one pass. Titles are made
// one line (line breaks and NULs become blanks). The newest version announced
// for the product is stored in nieuwsteVersie when an item names one. False
// when the parse ended early: an item without a title keeps the items before
// it; XML that is not well-formed, a feed too large or too deep, or a set stop
// flag give no items, and for the last three reden says why.
bool LeesRSSXml(const std::string& xml, const TRSSVerzoek& verzoek, std::vector<TRSSData>& items,
                std::string& nieuwsteVersie, const std::atomic<bool>* stop = nullptr, std::string* reden = nullptr);
// The parse with the code and title of the fetch.
void VerwerkRSS(const std::string& xml, TRSSVerzoek& verzoek, TRSSUitkomst& uitkomst,
                const std::atomic<bool>* stop = nullptr);

// Runs a program with its arguments (no shell) in a folder and collects its
// standard output; what it writes on standard error is dropped. Killed when
// stop is set, after maxMs, or once its output is larger than RSSMaxGrootte
// (the output then holds one byte more than that). True when it fetched:
// it ended by itself with exit code 0, or its output outgrew the limit;
// false when it did not start, failed or was stopped. A program another
// account could change is not started: reden (when given) says why.
bool VoerUitMetUitvoer(const std::string& programma, const std::vector<std::string>& argumenten,
                       const std::string& map, std::string& uitvoer, const std::atomic<bool>* stop = nullptr,
                       int maxMs = 30000, std::string* reden = nullptr);

class TRSSThread;

class TRSSReader : public IRSSLezer {
 public:
  // stop: the owner's cancel flag; eigenaar: the window that owns the news dialog;
  // melder: shows what a fetch has to tell (unset: nothing is shown). A reader
  // program that is missing at start-up is not told.
  TRSSReader(const std::atomic<bool>& stop, TRSSResultaatFunctie resultaat, QWidget* eigenaar,
             std::string feedAdres = RSSFeedAdres, TRSSMelder melder = {});
  // Waits for running workers; their results are dropped.
  ~TRSSReader() override;

  bool HaalRSS(int modus, bool bijOpstarten, std::string& laatsteTitel, const std::string& filter,
               const std::string& productTekst) override;
  bool HaalRSSMetFilter(int modus, bool bijOpstarten, std::string& laatsteTitel, const std::string& filter);
  bool HaalRSSZonderFilter(int modus, bool bijOpstarten, std::string& laatsteTitel);
  bool IsNieuwsteVersie(const std::string& versie) const override;
  bool Bezig() const override { return bezig_ > 0; }
  void ToonBerichten(int code) override;
  std::string FeedAdres() const override { return feedAdres_; }

  // The reader program: the program folder + RSSLezerProgramma.
  std::string LezerPad() const;
  const std::vector<TRSSData>& Items() const { return items_; }
  std::string NieuwsteVersie() const;
  // How long the reader program may run.
  int MaxDuurMs = 30000;

 private:
  friend class TRSSThread;
  // GUI thread: the result of a worker.
  void Ontvang(TRSSUitkomst uitkomst);
  void RuimOp();

  const std::atomic<bool>& stop_;
  TRSSResultaatFunctie resultaat_;
  TRSSMelder melder_;
  QWidget* eigenaar_;
  std::string feedAdres_;
  std::vector<TRSSData> items_;
  mutable std::mutex versieSlot_;
  std::string nieuwsteVersie_;
  std::atomic<int> bezig_{0};
  std::unique_ptr<QObject> ontvanger_;  // lives on the GUI thread; queued results die with it
  std::vector<std::unique_ptr<TRSSThread>> workers_;
};

}  // namespace vyn
