#pragma once
// INI files as the Windows profile functions handle them: sections and keys
// compared without regard to case (Windows-1252), the first match wins, values
// trimmed of surrounding blanks (and of one pair of enclosing quotes), comment
// and other lines kept byte for byte when a value is written. New lines end in
// CR LF. A section, key or value is one line of text: a line break, NUL or
// other control character is refused, so a value typed by a user or taken
// from another file can never add keys or lines to a shared settings file.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/core/clock.h"

namespace vyn {

// The lines of one INI file in memory.
class TIniTekst {
 public:
  TIniTekst() = default;
  explicit TIniTekst(std::string bytes);

  // The file as bytes again; unchanged lines come back exactly as read, a
  // UTF-8 byte-order mark in front included. NUL bytes after the last line
  // are no part of it: they are gone (left by an earlier version killed
  // while it rewrote the file in place).
  std::string bytes() const;
  // The bytes begin with a UTF-16 byte-order mark: no line can be read, and
  // TIniFile refuses to write it.
  bool IsUtf16() const { return utf16_; }

  std::optional<std::string> waarde(const std::string& sectie, const std::string& sleutel) const;
  bool heeftSectie(const std::string& sectie) const;
  // Key names of the first matching section, each once, in file order.
  std::vector<std::string> sleutels(const std::string& sectie) const;
  // "key=value" of the first matching section, as ReadSectionValues gives them.
  std::vector<std::string> sleutelWaarden(const std::string& sectie) const;
  // Section names, each once, in file order.
  std::vector<std::string> secties() const;

  // Throws EVynFouten for a control character in any of the texts, and for a
  // section or key name that would not read back as itself
  // (ControleerIniSectie, ControleerIniSleutel).
  void schrijf(const std::string& sectie, const std::string& sleutel, const std::string& waarde);
  // True when something was removed.
  bool verwijderSleutel(const std::string& sectie, const std::string& sleutel);
  bool wisSectie(const std::string& sectie);

 private:
  struct Regel {
    std::string tekst;  // without line end
    std::string einde;  // "\r\n", "\n" or "" for a last line without one
  };
  // The bytes as read until the first change; then the lines one by one.
  std::string bron_;
  std::vector<Regel> regels_;
  bool opgesplitst_ = false;
  bool bom_ = false;    // a UTF-8 byte-order mark stood in front
  bool utf16_ = false;

  // Calls f(line without its end) for each line until f gives false.
  template <class F>
  void voorElkeRegel(F&& f) const;
  void splits();
  // Index of the header of the first section of that name, or -1.
  long zoekSectie(const std::string& sectie) const;
  // End (exclusive) of the section whose header is at kop.
  std::size_t sectieEinde(std::size_t kop) const;
  long zoekSleutel(std::size_t kop, const std::string& sleutel) const;
  // Calls f with the name and value of every key line of the first section of
  // that name, in file order, until f gives false.
  void voorElkeSleutel(const std::string& sectie, const std::function<bool(std::string_view, std::string_view)>& f) const;
  void voegIn(std::size_t pos, std::string tekst);
};

// Refuses a line break, NUL or other control character in a text meant for an INI file.
void ControleerIniTekst(const std::string& tekst);
// Refuses a section name that would not read back as itself: with blanks
// around it (or a line break, NUL or other control character).
void ControleerIniSectie(const std::string& sectie);
// Refuses a key name that would not read back as itself: empty, with blanks
// around it, beginning with '[' or ';', or holding '=' (or a line break or NUL).
void ControleerIniSleutel(const std::string& sleutel);

// What the reading and writing of settings files has to tell beside their
// outcome, once a run for each file and kind. The settings layer shows or
// logs it: the readers and writers themselves tell nobody.
struct TIniMelding {
  enum class ESoort {
    Onleesbaar,   // an existing file could not be read: its last version this run stood in
    NietBewaard,  // a change is kept in memory only (the personal folder is not used)
    ZonderSlot,   // the file system keeps no locks: the file went without a hold
  };
  ESoort soort;
  std::string bestand;
  int fout = 0;  // Onleesbaar: the error number
};
// Who takes the notices (the settings layer); those given before there was
// one are handed over at once. Returns the previous one.
using TIniMeldingOntvanger = std::function<void(const TIniMelding&)>;
TIniMeldingOntvanger ZetIniMeldingOntvanger(TIniMeldingOntvanger ontvanger);

// The INI files of a personal folder that may not be used
// (EigenMapWeigering, platform/personal_folder.h) are kept in memory only,
// starting empty, so that the program runs on its defaults without a
// failure at every write. This forgets what is kept, for a new judgement
// of the folder.
void VergeetIniBestandenInGeheugen();
// From now on (aan) the first change kept in memory only is told once
// (TIniMelding::NietBewaard): the user's changes, not what the start and
// the end write.
void MeldNietBewaardeWijzigingen(bool aan);

// One INI file on disk. Every call reads or writes the file at once, so
// changes by other programs are seen straight away; a change is one whole
// read, change and write of the file, held from before it reads until it
// has written, so no colleague's change comes between and is undone.
// Reads of a missing file give the default. An existing file that cannot
// be read reads as the last version this run read or wrote of it (else as
// empty), and is told once (TIniMelding). A failed write throws
// EVynFouten. A UTF-8 byte-order mark is skipped on reading and kept on
// writing; a UTF-16 file reads as empty and is never written.
class TIniFile {
 public:
  // The longest value a read returns.
  static constexpr std::size_t MaxWaardeLengte = 2047;
  // A larger file is no settings file; reading it ends with an error.
  static constexpr std::size_t MaxBestandsGrootte = std::size_t{8} << 20;

  explicit TIniFile(std::string bestandsNaam);
  virtual ~TIniFile() = default;
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const std::string& FileName() const { return naam_; }

  virtual std::string ReadString(const std::string& sectie, const std::string& sleutel, const std::string& standaard);
  virtual void WriteString(const std::string& sectie, const std::string& sleutel, const std::string& waarde);
  // The caller's list is replaced.
  virtual void ReadSection(const std::string& sectie, std::vector<std::string>& lijst);
  virtual void ReadSections(std::vector<std::string>& lijst);

  // These go through ReadString/WriteString/ReadSection.
  std::int32_t ReadInteger(const std::string& sectie, const std::string& sleutel, std::int32_t standaard);
  void WriteInteger(const std::string& sectie, const std::string& sleutel, std::int32_t waarde);
  bool ReadBool(const std::string& sectie, const std::string& sleutel, bool standaard);
  void WriteBool(const std::string& sectie, const std::string& sleutel, bool waarde);
  // A moment as "dd-mm-yyyy hh:nn:ss"; a value in another form reads as the default.
  TDateTime ReadDateTime(const std::string& sectie, const std::string& sleutel, TDateTime standaard);
  void WriteDateTime(const std::string& sectie, const std::string& sleutel, TDateTime waarde);
  bool SectionExists(const std::string& sectie);
  bool ValueExists(const std::string& sectie, const std::string& sleutel);

  // These act on this file only.
  void ReadSectionValues(const std::string& sectie, std::vector<std::string>& lijst);
  void DeleteKey(const std::string& sectie, const std::string& sleutel);
  void EraseSection(const std::string& sectie);

  // The whole file at once; reading a file that exists but cannot be read
  // throws EVynFouten.
  TIniTekst LeesTekst() const { return lees(true); }
  // Reads the file, lets wijzig change its lines and saves them when it says
  // so (true), as one whole: the file is held from before it is read until
  // it is written (platform::WijzigGedeeldBestand), so no colleague's change
  // comes between and is undone. While the file's saves are held
  // (TIniUitstel), wijzig is kept and applied again at the save to the file
  // as it is then: it must own what it uses. Throws EVynFouten when the file
  // cannot be read or written.
  void Werk(std::function<bool(TIniTekst&)> wijzig) const;

 protected:
  // A missing file is empty. An existing file that cannot be read in full
  // reads as its last version this run (above), but throws EVynFouten before
  // a write, which would otherwise replace it by a file holding only the
  // new key.
  TIniTekst lees(bool voorSchrijven = false) const;

 private:
  std::string naam_;
};

}  // namespace vyn
