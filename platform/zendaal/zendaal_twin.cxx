// The stand-in module from the command line:
//   zendaal install <program area> <data area> [--mode db|Classic] [--versie 13.2]
//   zendaal verwerk <data area>          one pass over the outbox
//   zendaal houd-lock <list> <seconds>   holds a list's lock for a while
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/sending_module.h"

namespace {

int gebruik() {
  std::fprintf(stderr,
               "gebruik: zendaal install <programmamap> <datamap> [--mode db|Classic] [--versie 13.2]\n"
               "         zendaal verwerk <datamap>\n"
               "         zendaal houd-lock <lijst> <seconden>\n");
  return 2;
}

std::string metSlash(std::string m) {
  if (!m.empty() && m.back() != '/') m += '/';
  return m;
}

bool maakMappen(const std::string& pad) {
  std::string deel;
  for (size_t i = 0; i < pad.size(); ++i) {
    deel += pad[i];
    if (pad[i] == '/' || i + 1 == pad.size()) {
      struct stat st {};
      if (::stat(deel.c_str(), &st) != 0 && ::mkdir(deel.c_str(), 0777) != 0) return false;
    }
  }
  return true;
}

bool kopieer(const std::string& van, const std::string& naar, mode_t modus) {
  std::string inhoud;
  if (vyn::platform::LeesGewoonBestand(van, std::size_t{256} << 20, inhoud) != 0) return false;
  vyn::platform::TVeiligOpslaan opslag;
  opslag.vul = [&](int fd) { return vyn::platform::SchrijfAlles(fd, inhoud.data(), inhoud.size()) ? 0 : EIO; };
  return vyn::platform::SchrijfVeilig(naar, opslag) == 0 && ::chmod(naar.c_str(), modus) == 0;
}

std::string eigenMap() {
  char b[4096];
  const ssize_t n = ::readlink("/proc/self/exe", b, sizeof b - 1);
  if (n <= 0) return "./";
  std::string pad(b, static_cast<size_t>(n));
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
    std::perror("zendaal install");
    return 1;
  }
  const std::string bron = eigenMap();
  const std::string programma = prog + (mode == "db" ? "ZendaalDb" : "ZendaalClassic");
  std::ofstream ini(prog + "Zendaal.INI", std::ios::binary | std::ios::trunc);
  ini << "[Zendaal]\r\nZendaalMode=" << mode << "\r\nVersie=" << versie << "\r\nStandIn=1\r\n[Zoru]\r\nZoru_DIR=" << dataAnsi << "\r\n";
  ini.close();
  if (!ini || !kopieer(bron + "libZendaal2002.so", prog + "libZendaal2002.so", 0755) ||
      !kopieer(bron + "zendaal", programma, 0755)) {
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
    const int n = vyn::zendaal::VerwerkUitbak(vyn::zendaal::MappenVan(argv[2]));
    if (n < 0) {
      std::fprintf(stderr, "zendaal verwerk: lijst in gebruik\n");
      return 1;
    }
    std::printf("%d verwerkt\n", n);
    return 0;
  }
  if (opdracht == "houd-lock" && argc == 4) {
    const std::string lijst = argv[2];
    int32_t teller = 0;
    if (!vyn::zendaal::NeemLock(lijst, teller)) {
      std::fprintf(stderr, "zendaal houd-lock: lijst in gebruik\n");
      return 1;
    }
    std::printf("vast\n");
    std::fflush(stdout);
    ::sleep(static_cast<unsigned>(std::atoi(argv[3])));
    return vyn::zendaal::GeefLockVrij(lijst, teller) ? 0 : 1;
  }
  return gebruik();
}
