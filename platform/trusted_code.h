#pragma once
// Code that runs as this account: the libraries the program loads and the
// programs it starts. Only a file that no other account can change is loaded
// or run: this account's or root's, with no write right for a group or for
// others (a group only this account belongs to counts as this account), in
// folders that no other account can write in or replace, up to the root (a
// sticky folder on the way holds entries of this account's or root's). A
// library is loaded from the very file that was judged, never looked up by
// its name again; a program is started by the path the judged folders make
// up, which no other account can change.
// Paths are system paths (UTF-8).
#include <QIODevice>
#include <QStringList>

#include <string>

class QProcess;

namespace vyn::platform {

// Judges the program (a full path, or a bare name looked up in the folders
// of PATH) as code. 0, or an error number with reden, a Dutch sentence
// naming the program and who could change what ("Het programma /srv/x
// wordt niet gestart: de groep kantoor kan de map /srv vervangen.").
int BeoordeelProgramma(const std::string& programma, std::string& reden);

// A library loaded from a file that was judged as above.
class TBibliotheek {
 public:
  TBibliotheek() = default;
  ~TBibliotheek();
  TBibliotheek(const TBibliotheek&) = delete;
  TBibliotheek& operator=(const TBibliotheek&) = delete;

  // Loads the library at pad (a full path). 0 or an error number, with
  // reden a Dutch sentence naming the file: refused, not found, or what the
  // loader said.
  int Laad(const std::string& pad, std::string& reden);
  bool IsGeladen() const { return handvat_ != nullptr; }
  // The entry point naam, or nullptr.
  void* Functie(const char* naam) const;
  // Unloads it (its entry points are gone after).
  void Sluit();

 private:
  void* handvat_ = nullptr;
  int fd_ = -1;  // the file loaded: held while it is, so that its name stays its own
};

// A program to start: reached, judged and started by StartProgramma.
struct TProgramma {
  // A full path, or a bare name looked up in the folders of PATH.
  std::string programma;
  QStringList argumenten;
  // The folder it starts in (reached as file_io.h reaches a folder); empty:
  // this process's working folder.
  std::string werkmap;
  bool invoerLeeg = false;   // standard input from the null device
  bool foutenWeg = false;    // standard error to the null device
};

// Sets the program, its arguments and its folders on proces and starts it
// (QProcess::start with modus); channel modes are the caller's to set
// before. 0 once started (the caller waits for it, reads it, ends it), or an
// error number with reden in Dutch naming the program.
int StartProgramma(QProcess& proces, const TProgramma& p, std::string& reden,
                   QIODevice::OpenMode modus = QIODevice::ReadWrite);
// Starts the program on its own, not waited for. 0 or an error number.
int StartLos(const TProgramma& p, std::string& reden);
// Runs the program and waits for its end: its exit code in code (-2: it
// could not be started, -1: it crashed). 0 or an error number.
int VoerUit(const TProgramma& p, int& code, std::string& reden);

}  // namespace vyn::platform
