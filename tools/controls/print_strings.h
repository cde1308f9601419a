#pragma once
// Printing a list of lines as plain text, as the old text-file printer channel
// did: a monospaced font, CR returns to the margin, LF moves one line down,
// FF starts a new page.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "tools/text/strings.h"

namespace vyn {

// The printer channel. Texts are Windows-1252. Open and Schrijf raise on
// failure, Sluit when what was printed cannot be saved; Sluit must be safe
// after a failed Open.
class ITekstPrinter {
 public:
  virtual ~ITekstPrinter() = default;
  virtual void Open(const std::string& lettertype, int punten) = 0;
  virtual void Schrijf(std::string_view tekst) = 0;
  virtual void Sluit() = 0;
};

// The real channel: the default printer, or a PDF file when one is named (a
// system path), saved whole through the file layer when the channel closes.
class QtTekstPrinter : public ITekstPrinter {
 public:
  explicit QtTekstPrinter(QString pdfBestand = {});
  ~QtTekstPrinter() override;
  void Open(const std::string& lettertype, int punten) override;
  void Schrijf(std::string_view tekst) override;
  void Sluit() override;

 private:
  struct Staat;
  QString pdfBestand_;
  std::unique_ptr<Staat> staat_;
};

// Installs the channel PrintStrings uses; returns the previous one. Without
// one, PrintStrings prints on the default printer.
std::shared_ptr<ITekstPrinter> ZetTekstPrinter(std::shared_ptr<ITekstPrinter> p);

// Prints the lines in "Courier New" 8 points; a line holding "~~~" starts a
// new page. Reports an error itself and then answers false.
bool PrintStrings(const std::vector<std::string>& lijst);
bool PrintStrings(const TIDstringlist& lijst);

}  // namespace vyn
