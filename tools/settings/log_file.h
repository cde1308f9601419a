#pragma once
// The log file of the error report: settings folder + "Instellingen/" + the
// program's name + ".log", only ever appended to. An entry is a head line
// (date and time, program name, version), the message lines and one empty
// line, each ended by CR LF.
#include <string>
#include <vector>

namespace vyn {

// The current moment as "dd-mm-yyyy hh:nn:ss".
std::string DatumTijdNuTekst();
std::string HaalLogBestandsNaam();
std::string MaakLogKopregel();
// The log lines of a message: characters outside 32..126 dropped (line feeds
// aside), split at the line feeds, trimmed, empty lines dropped. An empty
// text gives one empty line.
std::vector<std::string> SchrijfLogRegels(const std::string& tekst);

// One log entry being written. The lines are collected and reach the file in
// a single append when the entry is closed, so entries of two processes never
// interleave.
class TLogFile {
 public:
  // Opens the file for appending; it is created when absent. A name that is
  // no regular file (a pipe, a device) is not opened: the entry fails.
  explicit TLogFile(std::string bestandsNaam);
  ~TLogFile();
  TLogFile(const TLogFile&) = delete;
  TLogFile& operator=(const TLogFile&) = delete;

  void Write(const std::string& tekst);
  // Writes the entry and closes the file; throws EVynFouten when opening or
  // writing failed.
  void Sluit();
  bool Gefaald() const { return gefaald_; }
  // The name is a pipe, device or socket: it is never opened.
  bool GeenGewoonBestand() const { return geenGewoonBestand_; }

 private:
  std::string naam_;
  std::string buffer_;
  std::string fout_;
  int fd_ = -1;
  bool gefaald_ = false;
  bool geenGewoonBestand_ = false;
};

}  // namespace vyn
