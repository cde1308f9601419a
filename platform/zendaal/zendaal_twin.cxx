// The stand-in module from the command line:
//   zendaal install <program area> <data area> [--mode db|Classic] [--versie 13.2]
//                                        (3: another module stands there, left alone);
//                                        makes the data area's folders, "Verzonden" too
//   zendaal verwerk <data area>          one pass over the outbox
//   zendaal houd-lock <list> <seconds>   holds a list's lock for a while
//   zendaal houd-lock <list> -           holds it until its standard input ends
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/sending_module.h"
#include "platform/shared_folder.h"

namespace {

// The install's outcome when another module stands in the program area.
constexpr int AndereModule = 3;

int gebruik() {
  std::fprintf(stderr,
               "gebruik: zendaal install <programmamap> <datamap> [--mode db|Classic] [--versie 13.2]\n"
               "         zendaal verwerk <datamap>\n"
               "         zendaal houd-lock <lijst> <seconden>|-\n");
  return 2;
}

std::string metSlash(std::string m) {
  if (!m.empty() && m.back() != '/') m += '/';
  return m;
}

using vyn::platform::TGedeeldeMap;

bool maakMappen(const std::string& pad) {
  TGedeeldeMap map;
  const int fout = TGedeeldeMap::Open(pad, map, true);
  errno = fout;
  return fout == 0;
}

// What stands at a name of the program area.
enum class TStaat { Niets, Bestand, Anders };

TStaat staatVan(const std::string& pad) {
  TGedeeldeMap map;
  std::string naam;
  struct stat st {};
  if (const int fout = TGedeeldeMap::OpenVan(pad, map, naam); fout != 0) return fout == ENOENT ? TStaat::Niets : TStaat::Anders;
  if (const int fout = map.Kijk(naam, st); fout != 0) return fout == ENOENT ? TStaat::Niets : TStaat::Anders;
  return S_ISREG(st.st_mode) ? TStaat::Bestand : TStaat::Anders;
}

// Writes aside under a new name of its own and renames over naar: never
// through a link at naar, never into a pipe.
bool schrijfNaast(const std::string& naar, const std::string& inhoud, mode_t modus) {
  TGedeeldeMap map;
  std::string naam;
  int fout = TGedeeldeMap::OpenVan(naar, map, naam, true);
  if (fout == 0)
    fout = map.SchrijfOver(
        naam, [&](int fd) { return vyn::platform::SchrijfAlles(fd, inhoud.data(), inhoud.size()) ? 0 : errno; },
        nullptr, modus);
  errno = fout;
  return fout == 0;
}

bool kopieer(const std::string& van, const std::string& naar, mode_t modus) {
  TGedeeldeMap map;
  std::string naam, inhoud;
  if (TGedeeldeMap::OpenVan(van, map, naam) != 0 ||
      map.Lees(naam, std::size_t{256} << 20, vyn::platform::TEis{false, false}, inhoud) != 0)
    return false;
  return schrijfNaast(naar, inhoud, modus);
}

// The value of a key in a settings file's lines, case-insensitive; empty when absent.
std::string waardeVan(const std::string& tekst, const std::string& sleutel) {
  std::size_t begin = 0;
  while (begin < tekst.size()) {
    std::size_t eind = tekst.find('\n', begin);
    if (eind == std::string::npos) eind = tekst.size();
    std::string regel = tekst.substr(begin, eind - begin);
    if (!regel.empty() && regel.back() == '\r') regel.pop_back();
    const std::size_t is = regel.find('=');
    if (is != std::string::npos && is == sleutel.size() && ::strncasecmp(regel.c_str(), sleutel.c_str(), is) == 0)
      return regel.substr(is + 1);
    begin = eind + 1;
  }
  return {};
}

std::string eigenMap() {
  std::string pad;
  if (vyn::platform::LeesKoppeling("/proc/self/exe", pad) != 0 || pad.empty()) return "./";
  return pad.substr(0, pad.rfind('/') + 1);
}

int installeer(int argc, char** argv) {
  if (argc < 4) return gebruik();
  const std::string prog = metSlash(argv[2]), data = metSlash(argv[3]);
  std::string mode = "Classic", versie = "13.2";
  for (int i = 4; i + 1 < argc; i += 2) {
    const std::string optie = argv[i];
    if (optie == "--mode") mode = argv[i + 1];
    else if (optie == "--versie") versie = argv[i + 1];
    else return gebruik();
  }
  // The settings file holds Windows-1252: a data area it cannot name is refused.
  const std::string dataAnsi = vyn::cp::vanUtf8(data);
  if (vyn::cp::naarUtf8(dataAnsi) != data) {
    std::fprintf(stderr, "zendaal install: %s is niet in Windows-1252 te schrijven\n", data.c_str());
    return 1;
  }
  if (!maakMappen(prog) || !maakMappen(data + "Status/") || !maakMappen(data + "Verzenden/EDIfact/")) {
    std::fprintf(stderr, "zendaal install: kan %s en %s niet maken: %s\n", prog.c_str(), data.c_str(),
                 vyn::platform::SysteemFoutTekst(errno).c_str());
    return 1;
  }
  // "Verzonden" made now, by whoever installs: in an office's share the
  // administrator's, so that no colleague's pass makes it his own (the
  // sticky bit lets its owner remove what others sent).
  {
    TGedeeldeMap dataMap, verzonden;
    std::string uitleg;
    int fout = TGedeeldeMap::Open(data, dataMap);
    if (fout == 0) fout = vyn::zendaal::OpenVerzonden(dataMap, verzonden, &uitleg);
    if (fout) {
      std::fprintf(stderr, "zendaal install: kan %sVerzonden niet maken: %s\n", data.c_str(),
                   vyn::platform::SysteemFoutTekst(fout).c_str());
      return 1;
    }
    if (!uitleg.empty()) std::fprintf(stderr, "zendaal install: %s\n", uitleg.c_str());
  }
  // The module keeps its parameters in the data area's Status/Params.bpi, the
  // file by which the storage-area search recognises a data area. The stand-in
  // reads none of it; a file that is there already stays.
  const std::string params = data + "Status/Params.bpi";
  if (staatVan(params) == TStaat::Niets &&
      !schrijfNaast(params, "[Zendaal]\r\nStandIn=1\r\n", static_cast<mode_t>(-1))) {
    std::fprintf(stderr, "zendaal install: kan %s niet schrijven: %s\n", params.c_str(),
                 vyn::platform::SysteemFoutTekst(errno).c_str());
    return 1;
  }
  const std::string bron = eigenMap();
  const std::string iniNaam = prog + "Zendaal.INI", bibliotheek = prog + "libZendaal2002.so";
  std::string programma = prog + (mode == "db" ? "ZendaalDb" : "ZendaalClassic");
  // A link, a pipe or a folder at one of the module's names is somebody else's.
  for (const std::string& naam : {iniNaam, bibliotheek, programma})
    if (staatVan(naam) == TStaat::Anders) {
      std::fprintf(stderr, "zendaal install: %s is geen gewoon bestand; de stand-in wordt daar niet geïnstalleerd\n",
                   naam.c_str());
      return 1;
    }
  if (staatVan(iniNaam) == TStaat::Bestand) {
    std::string ini, naam;
    TGedeeldeMap map;
    int fout = TGedeeldeMap::OpenVan(iniNaam, map, naam);
    if (fout == 0) fout = map.Lees(naam, 1 << 20, vyn::platform::TEis{false, false}, ini);
    if (fout) {
      std::fprintf(stderr, "zendaal install: kan %s niet lezen: %s\n", iniNaam.c_str(),
                   vyn::platform::SysteemFoutTekst(fout).c_str());
      return 1;
    }
    // A real module's settings: the module stays as it is.
    if (waardeVan(ini, "StandIn") != "1") {
      std::printf("In %s staat een andere Zendaalmodule; die blijft zoals hij is.\n", prog.c_str());
      return AndereModule;
    }
    // The user's settings of the stand-in stay; its program follows their mode.
    programma = prog + (waardeVan(ini, "ZendaalMode") == "db" ? "ZendaalDb" : "ZendaalClassic");
    if (staatVan(programma) == TStaat::Anders) {
      std::fprintf(stderr, "zendaal install: %s is geen gewoon bestand; de stand-in wordt daar niet geïnstalleerd\n",
                   programma.c_str());
      return 1;
    }
  } else if (!schrijfNaast(iniNaam,
                           "[Zendaal]\r\nZendaalMode=" + mode + "\r\nVersie=" + versie + "\r\nStandIn=1\r\n[Zoru]\r\nZoru_DIR=" +
                               dataAnsi + "\r\n",
                           0666 & ~vyn::platform::HuidigMasker())) {
    std::fprintf(stderr, "zendaal install: kan %s niet schrijven: %s\n", iniNaam.c_str(),
                 vyn::platform::SysteemFoutTekst(errno).c_str());
    return 1;
  }
  if (!kopieer(bron + "libZendaal2002.so", bibliotheek, 0755) || !kopieer(bron + "zendaal", programma, 0755)) {
    std::fprintf(stderr, "zendaal install: kan de module niet in %s zetten\n", prog.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return gebruik();
  const std::string opdracht = argv[1];
  if (opdracht == "install") return installeer(argc, argv);
  if (opdracht == "verwerk" && argc == 3) {
    std::string reden;
    const int n = vyn::zendaal::VerwerkUitbak(vyn::zendaal::MappenVan(argv[2]), &reden);
    if (n < 0) {
      std::fprintf(stderr, "zendaal verwerk: %s\n", reden.c_str());
      return 1;
    }
    std::printf("%d verwerkt\n", n);
    if (!reden.empty()) std::fprintf(stderr, "zendaal verwerk: %s\n", reden.c_str());
    return 0;
  }
  if (opdracht == "houd-lock" && argc == 4) {
    const std::string lijst = argv[2];
    int32_t teller = 0;
    std::string reden;
    if (!vyn::zendaal::NeemLock(lijst, teller, &reden)) {
      std::fprintf(stderr, "zendaal houd-lock: %s\n", reden.c_str());
      return 1;
    }
    std::printf("vast\n");
    std::fflush(stdout);
    if (std::strcmp(argv[3], "-") == 0) {
      char c;
      for (;;) {
        const ssize_t n = ::read(0, &c, 1);
        if (n == 0 || (n < 0 && errno != EINTR)) break;
      }
    } else {
      ::sleep(static_cast<unsigned>(std::atoi(argv[3])));
    }
    return vyn::zendaal::GeefLockVrij(lijst, teller) ? 0 : 1;
  }
  return gebruik();
}
