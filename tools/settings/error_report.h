#pragma once
// The program-wide error report: a log entry, then the message box.
#include <string>

#include "tools/files/ini_file.h"
#include "tools/settings/message_box.h"

namespace vyn {

// Appends an entry to the log file, then shows the text through ToonMelding
// and returns its result. Mode 1 logs only (result 1); any other mode also
// shows the message box. When the log cannot be written the requested box is
// still shown, with the log error added; in mode 1 an error box tells of it.
// A log name that is a pipe or device is told of once per run.
int ErrorMessage(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, std::uint8_t modus, int helpContext);
int ToonFout(const std::string& tekst, std::uint8_t modus = 0);

// What the settings files have to tell (TIniMelding, ini_file.h), through the
// report slot: a file that cannot be read and a change that is not kept are
// shown, a file without locks is only logged.
void MeldInstellingenBestand(const TIniMelding& melding);

// Plugs this error report into the report slot of tools/core: logged reports
// go through ErrorMessage, the others through ToonMelding; and the notices
// of the settings files into MeldInstellingenBestand. Done once at start-up.
void KoppelFoutRapport();

}  // namespace vyn
