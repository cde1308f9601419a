#pragma once
// What is program-wide: the settings and services that every window of the
// program shares for the whole run. Everything else of a window lives in it:
// its return (with the values beside the blocks and the changed flags), its
// navigation and current form, its input state (TInvoerStaat), its dialog side
// (TVynDialoogHoofd), its print choices (TAfdrukKeuzes) and what it gives the
// sending code with each call (TZendaalHost, TVerwerkHost, TLijstVragen).
//
// Program-wide, each declared where its layer keeps it:
//
//   colours          the palette of the colour scheme in force (Kleur...)           tools/controls/palette.h
//   screen           the screen's size class SchermKlasse                           tools/binding/toolkit_state.h
//   program          its folder ProgrammaMap, version ProgrammaVersieTekst and
//                    print settings file name PrintInstellingenNaam                  app/screens/program_start.h
//                    the command line ProgrammaParameters, the data folders
//                    HuidigeMap and VorigJaarMap                                     tools/forms/main_form.h
//                    the currency sign ProgrammaValutaTeken                          tools/text/currency_sign.h
//                    the tax year's texts (FiscJaarTekst and the others)             app/return/reference_tables.h
//   office data      KantoorGegevens and its folder KantoorMap                       app/return/office_file.h
//   print settings   AfdrukInstellingen, their defaults, file, folder, previous
//                    year and write switches                                         tools/print/print_settings.h
//   sending module   its storage areas Zendaal and its library ZendaalFormDLL,
//                    one per process                                                 tools/sending/storage_areas.h,
//                                                                                    tools/sending/module_library.h
//   service slots    help, dialogs, beep, clipboard, printer, file chooser,
//                    desktop opener, message boxes, clock, print output routes,
//                    the main form's settings object and the sending module
//                    (HelpDienst, DialoogDienst, PiepDienst, KlembordDienst,
//                    HuidigePrinterDienst, ZetBestandKiezer, StandaardProgramma,
//                    HuidigeMeldingPresenter, ZetKlok, UitvoerRoute,
//                    ZetHoofdFormInstellingen, ZendaalModuleDienst)
//
// A new value that one window sets and another must not see belongs to that
// window, not here.
#include "app/return/office_file.h"
#include "app/return/reference_tables.h"
#include "app/screens/program_start.h"
#include "app/screens/sending_module_service.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/base_form.h"
#include "tools/controls/clipboard_service.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/palette.h"
#include "tools/controls/screen_print.h"
#include "tools/controls/toolkit_services.h"
#include "tools/core/clock.h"
#include "tools/files/files.h"
#include "tools/forms/main_form.h"
#include "tools/print/print_job.h"
#include "tools/print/print_settings.h"
#include "tools/sending/module_library.h"
#include "tools/sending/storage_areas.h"
#include "tools/services/desktop_opener.h"
#include "tools/settings/message_box.h"
#include "tools/settings/settings.h"
#include "tools/text/currency_sign.h"
