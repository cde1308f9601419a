#pragma once
// What is program-wide: the settings and services that every window of the
// program shares for the whole run. Everything else of a window lives in it:
// its return (with the values beside the blocks and the changed flags), its
// navigation and current form, its input state (TInvoerStaat), its dialog side
// (TVynDialoogHoofd), its folders (return, texts, office data and print
// settings), its print choices (TAfdrukKeuzes), its options (the
// currency sign ProgrammaValutaTeken) and what it gives the sending code with
// each call (TZendaalHost, TVerwerkHost, TLijstVragen). What one operation
// needs comes with it (the write groups of the print-settings dialog in
// TPrInsParameter, the deferment administration of a run, the last folder
// scan in the storage-areas dialog).
//
// Program-wide, each declared where its layer keeps it:
//
//   screen           the screen's size class SchermKlasse                           tools/binding/toolkit_state.h
//   program          its folder ProgrammaMap, version ProgrammaVersieTekst and
//                    print settings file name PrintInstellingenNaam                  app/screens/program_start.h
//                    the command line ProgrammaParameters, last year's data
//                    folder VorigJaarMap                                             tools/forms/main_form.h
//                    the tax year's texts (FiscJaarTekst and the others)             app/return/reference_tables.h
//   office data      KantoorGegevens as last read or saved                           app/return/office_file.h
//   print settings   AfdrukInstellingen as last read or saved, their defaults
//                    and previous year                                               tools/print/print_settings.h
//   sending module   its storage areas Zendaal and its library ZendaalFormDLL,
//                    one per process, kept while a window that started
//                    it is open                                                      tools/sending/storage_areas.h,
//                                                                                    tools/sending/module_library.h
//   service slots    help, dialogs, beep, clipboard, printer, file chooser,
//                    desktop opener, message boxes, clock, print output routes,
//                    the open main forms (each window reads its own settings
//                    and help file through them) and the sending module
//                    (HelpDienst, DialoogDienst, PiepDienst, KlembordDienst,
//                    HuidigePrinterDienst, ZetBestandKiezer, StandaardProgramma,
//                    HuidigeMeldingPresenter, ZetKlok, UitvoerRoute,
//                    ZetHoofdFormInstellingen, ZendaalModuleDienst)
//
// A new value that one window sets and another must not see belongs to that
// window, not here; one that one operation uses belongs to that operation.
//
// The list below is checked against what the build made
// (scripts/check_program_wide.sh, run by the tests "program_wide" and
// "program_wide_catches"): every value that lives for the whole run must be
// named in it, with why it is program-wide, and every name in it must exist.
// What counts: a value in a writable data section of the objects of the
// libraries and of the program itself (app/main.cpp): variables at namespace
// scope, class statics, function statics and thread_locals, in namespace vyn
// or outside it (extern "C" too); only the standard library's, Qt's and the
// compiler's own data are left out.
//
// The list holds what the code says, in every build and with every compiler:
// a constant is written constexpr, then it is read-only everywhere and is not
// listed; a const that code starts and that needs destruction (a
// std::string, a table) lies in a writable section in every build and stands
// in its own block. A const that code starts but that needs no destruction,
// or a value that is never written, is what an optimiser may compute or make
// read-only: write it constexpr. The test build (clang, -O0) refuses what
// clang would compute at compile time; the rest shows in an optimised build
// (ctest -R program_wide in a GCC Release tree and in the tree of
// scripts/fuzz.sh), where the list holds the same.
//
// A value of one file (internal linkage, also a function static) is named
// <file>:<name>; one the linker joins is named by its name alone. A holder, a
// value of a class of the program that keeps several things, names its fields
// after its name in braces; the check reads them from the debug information of
// its file, so a field added to a holder is named here (or finds its own
// window or operation) before the check passes. A service slot names the
// fields of the services its file defines for it ("{}" for none), as
// Klasse::veld; a record of plain values (numbers, characters, texts) is named
// by its type instead, until it holds anything else.
//
// Each block begins with a line ending in "programmabreed:" and ends at an
// empty comment line; a line is "<name> [{<fields>}]  <why>".
//
// instellingen, mappen en gegevens van de gebruiker — programmabreed:
//   AfdrukInstellingen {TAfdrukInstellingen}     de afdrukinstellingen zoals laatst gelezen of opgeslagen; wie afdrukt, leest eerst het bestand van zijn venster
//   StandaardAfdrukInstellingen {TAfdrukInstellingen}  de standaardwaarden van die afdrukinstellingen; het bestand kan de standaardkop voor de rest van de looptijd vervangen
//   VorigBelastingjaar                           het vorige belastingjaar van het programma, voor de standaardkop van de afdrukinstellingen
//   KantoorGegevens {TKantoorGegevens}           de kantoorgegevens zoals laatst gelezen of opgeslagen; wie ze gebruikt, leest eerst het kantoorbestand van zijn venster
//   VorigJaarMap                                 de map met de aangiften van vorig jaar, uit de instellingen van het laatst gemaakte venster
//   ProgrammaMap                                 de map van het programma
//   ProgrammaParameters                          de opdrachtregel van het programma
//   ProgrammaVersieTekst                         de versie van het programma
//   PrintInstellingenNaam                        de naam van het bestand met de afdrukinstellingen
//   SchermKlasse                                 de grootteklasse van het scherm
//   TabEdgeWidth                                 maat van de tabstrook voor het scherm
//   TabTextLead                                  maat van de tabstrook voor het scherm
//   TabTextTrail                                 maat van de tabstrook voor het scherm
//   settings.cpp:staat()::s {csidl, gekeurd, geweigerd, hoofdForms, melding, netwerk, standaardStation, stationBepaald, stond}  de instellingenmap en haar oordeel, het netwerk, het standaardstation en de open hoofdvensters (elk leest zijn eigen instellingen)
//   storage_areas.cpp:Zendaal()::s {TZendaalStaat}  de opslaggebieden van de Zendaalmodule: één installatie per gebruiker
//   status_list.cpp:StatusTijd()::t {Nu, Stap, Wacht}  de klok van de statuslijsten (vervangbaar in tests)
//   screen_metrics.cpp:SchermMaten()::maten {TSchermMaten}  de maten van het scherm
//   screen_metrics.cpp:GeefFontGrootte()::vorigeGrootte  opslag van de laatst berekende lettergrootte voor het scherm
//   screen_metrics.cpp:GeefFontGrootte()::vorigeNaam     opslag van de laatst berekende lettergrootte voor het scherm
//   screen_metrics.cpp:GeefFontGrootte()::vorigeUitkomst opslag van de laatst berekende lettergrootte voor het scherm
//   mounts.cpp:platform::mountInfoBestand()::p   het bestand met de aangekoppelde schijven (vervangbaar in tests)
//   program_file.cpp:platform::ander()::n        het programmabestand (vervangbaar in tests)
//   shared_folder.cpp:platform::Stap()::s         wat een test laat gebeuren vóór elke stap op een gedeelde map (vervangbaar in tests)
//   shared_folder.cpp:platform::StapFout()::f     de fout waarmee een test een stap op een gedeelde map laat mislukken (vervangbaar in tests)
//   shared_folder.cpp:platform::DoorKoppeling()::aan  verplaatsen als op een bestandssysteem zonder RENAME_NOREPLACE (alleen in tests aan)
//   shared_file.cpp:platform::ZonderFallocate()::aan  herschrijven op de plaats als op een bestandssysteem zonder fallocate (alleen in tests aan)
//   shared_file.cpp:platform::ZonderSloten()::aan  lezen en wijzigen als op een bestandssysteem zonder vergrendelingen (alleen in tests aan)
//   shared_file.cpp:platform::HerschrijfStap()::s  wat een test laat gebeuren vóór elke stap van een herschrijving op de plaats (vervangbaar in tests)
//   shared_file.cpp:platform::LezenStap()::s     wat een test laat gebeuren als het lezen van een gedeeld bestand wacht of zonder vergrendeling leest (vervangbaar in tests)
//   shared_file.cpp:platform::VergeefsGewacht()::g {paden, slot}  de gedeelde bestanden waarvan de houder niet losliet terwijl het lezen wachtte, tot het lezen de vergrendeling weer krijgt
//   shared_file.cpp:platform::HerschrijfWachttijd()::tijd  hoe lang een wijziging van een gedeeld bestand op een andere wacht (vervangbaar in tests)
//   shared_file.cpp:platform::ZetWekkerKlaar()::klaar  het signaal dat een wachten op een vergrendeling beëindigt, één keer ingesteld
//   accounts.cpp:platform::GroepsLeden()::f       wie tot een groep behoort (vervangbaar in tests)
//   accounts.cpp:platform::Gezien()::gezien      welke groepen alleen deze gebruiker heeft: een lidmaatschap verandert niet tijdens de looptijd
//   accounts.cpp:platform::GezienSlot()::slot     de toegang tot die groepen, vanuit elke draad
//   accounts.cpp:platform::AccountGegevens()::g   de naam en primaire groep van een account en de naam van een groep (vervangbaar in tests)
//   write_access.cpp:platform::AclLezer()::f      hoe de ACL van een bestand wordt gelezen (vervangbaar in tests)
//   personal_folder.cpp:platform::EigenStand()::s  de map met persoonlijke bestanden zoals eenmaal beoordeeld: van daaruit bereikt, of geweigerd
//   personal_folder.cpp:platform::EigenSlot()::m   de toegang tot die map, vanuit elke draad
//   special_folders.cpp:platform::windowsMap()::m de Windows-map van het systeem
//   error_report.cpp:GemeldeGeenLog()::naam      het logbestand waarvan al eens is gemeld dat het er niet is
//   control_walkers.cpp:Jaren()::j {JaarTeksten}  de jaarteksten van het programma
//   reference_tables.cpp:Lijsten()::lijsten {go, o, p}  de ingelezen lijsten van belastingkantoren
//   pdf_document.cpp:Lader()::geprobeerd         de PDF-module wordt eenmaal per proces geladen
//   pdf_document.cpp:Lader()::laad               de PDF-module wordt eenmaal per proces geladen
//   pdf_document.cpp:Lader()::laadFout           de PDF-module wordt eenmaal per proces geladen
//   pdf_document.cpp:Lader()::lib                de PDF-module wordt eenmaal per proces geladen
//   rtf_print.cpp:Maatbeeld()::beeld             het beeld waarop teksten worden gemeten
//   screen.cpp:ProgrammaWachtCursor()::cursor    de wachtcursor van het programma
//   labels.cpp:InstalleerLabelFonts()::eenmaal   de lettertypen worden eenmaal per proces geïnstalleerd
//   qt_translations.cpp:platform::LaadQtVertalingen()::vertaler  Qt's vertalingen, eenmaal per proces
//   message_layer.cpp:TBerichtEvent::Soort()::soort  het bij Qt aangemelde gebeurtenissoort, eenmaal per proces
//   message_layer.cpp:ZorgVoorFilter()::filter   het filter op de toepassing, eenmaal per proces
//   form_shell.cpp:vormdetail::BewaakLosgelatenToetsen()::filter  het filter op de toepassing, eenmaal per proces
//   widget_helpers.cpp:schermSlot()::qt {verbinding_, widget_}  het scherm zoals Qt het geeft, achter de dienstplaats
//   widget_helpers.cpp:schermSlot()::slot {slot_, telling_, venster_}  de dienstplaats van het scherm
//   small_windows.cpp:ToonDebug()::memo          het ene debugvenster van het programma
//   small_windows.cpp:ToonDebug()::venster       het ene debugvenster van het programma
//   ini_file.cpp:Staat()::s {bestanden, meldNietBewaard, nietBewaardGemeld, ontvanger, slot, uitgesteld, uitstelDiepte, uitstelPlek, wachtend, wijzigingen}  per instellingenbestand wat deze looptijd ervan las of schreef, wat alleen in het geheugen staat en wat al gemeld is; de wijzigingen die op één opslag wachten; wie de meldingen krijgt
//   lock_files.cpp:Wachten()::w {slaap, vastgehouden, willekeurig}  hoe lang op een vergrendeling wordt gewacht, en wat een test ziet terwijl ze vastgehouden wordt (vervangbaar in tests)
//   lock_files.cpp:Willekeurig()::gen            toevalsgenerator voor de wachttijden
//   grid_core.cpp:VolgendeComponentIndex()::volgende  volgnummers van roosters, nooit twee keer hetzelfde in het proces
//   main.cpp:Vastgehouden()::v                   Qt's meldingen terwijl de toepassing wordt gemaakt: Qt heeft één meldingafhandeling per proces
//
// de Zendaalmodule — programmabreed:
//   module_library.cpp:ZendaalFormDLL()::dll {VerwerkProc, Verwerker, bibliotheek_, close_, create_, hide_, mode_, module_, setProc_, show_, update_, versie_}  de bibliotheek van de module: één per proces, gedeeld door de vensters die haar startten; haar terugroep werkt met de verwerker van één van hen
//   TZendaalFormDLL::terugroep_                  de bibliotheek roept één procedure per proces terug
//   status_list.cpp:wachtendeHouders             per draad de statuslijsten die een handeling vasthoudt terwijl ze wacht en gebeurtenissen laat lopen: wat daarin dezelfde lijst wil, wacht er niet vergeefs op
//
// dienstplaatsen — programmabreed:
//   base_form.cpp:HelpDienst()::plaats {}        de helpdienst
//   base_form.cpp:HelpBronnen()::bronnen         waar de helpdienst het helpbestand vindt: één bron per open hoofdvenster
//   clipboard_service.cpp:KlembordDienst()::plaats {}  het klembord
//   dialog_service.cpp:DialoogDienst()::plaats {}  de dialoogdienst
//   toolkit_services.cpp:PiepDienst()::plaats {}  de pieptoon
//   toolkit_services.cpp:Handler()::handler      de afhandeling van fouten aan de rand van de gebeurtenislus
//   files.cpp:Kiezer()::k {}                     de bestandskiezer
//   files.cpp:Opener()::p {}                     het openen met het standaardprogramma
//   message_box.cpp:presenter()::p {}            de meldingen
//   clock.cpp:klok()::k {}                       de klok
//   report_slot.cpp:plaats()::p {}               de foutrapportage
//   output_routes.cpp:Meting()::d {}             de meting van de printer
//   output_routes.cpp:MetingMaker()::maker       de maker van de printermeting
//   output_routes.cpp:StandaardGemaakt()::gemaakt  de gemaakte standaardmeting
//   print_job.cpp:ApparaatRouteMaker()::maker    de maker van de uitvoerroute naar printer en PDF
//   print_job.cpp:Routes()::routes               de uitvoerroutes, één per soort; die naar PDF houdt het bestand van de afdruk die loopt (één afdruk tegelijk)
//   rtf_writer.cpp:Pieper()::pieper              de pieptoon van de RTF-schrijver
//   print_strings.cpp:tekstPrinter()::p {}       de tekstprinter
//   screen_print.cpp:Dienst()::d {QtPrinterDienst::printer_}  de huidige printer
//   sending_module_service.cpp:ZendaalModuleDienst()::d {TEchteZendaalModule::gebruikers_}  de Zendaalmodule; haar bibliotheek is er één per proces, dus kent zij de vensters die haar startten, elk met zijn verwerker
//   pick_dialogs.cpp:LandenLijstLader()::lader   het inlezen van de landenlijst (vervangbaar in tests)
//   TVynAlmanak::StartProgramma                  het starten van de almanak (vervangbaar in tests)
//   TPDFReaderDlg::ReferentieIni                 het bestand met de verwijzingen (vervangbaar in tests)
//   TVynCheckList::VeldKleur                     de veldkleur van de controlelijst (vervangbaar in tests)
//
// constanten die code start (std::string, tabellen) — programmabreed:
//   KleineWitregelTekst                          constante tekst
//   LeegMaskerDatum                              constante tekst
//   LeegMaskerDatumEE                            constante tekst
//   LeegMaskerPeriode                            constante tekst
//   ValutaTeken                                  constante tekst
//   RtfPaginaVeld                                constante tekst
//   InstellingenFormulier                        constante tekst
//   KopVoorvoegselNalatenschap                   constante tekst
//   KopVoorvoegselSchenking                      constante tekst
//   FiscNotitieLetter                            constante tekst
//   FiscJaarKort                                 constante tekst: het belastingjaar, kort
//   FiscJaarTekst                                constante tekst: het belastingjaar
//   FiscTweeJaarTerugTekst                       constante tekst: twee jaar terug
//   FiscVolgendJaarTekst                         constante tekst: het volgende jaar
//   FiscVorigJaarTekst                           constante tekst: het vorige jaar
//   filing::SchenkingEntryPoint                  constante tekst
//   Voorvoegsels                                 constante lijst
//   TUitkomst::Reden()::geen                     constante lege tekst
//   builder.cpp:xbrl::Iso4217                    constante naamruimte
//   builder.cpp:xbrl::Link                       constante naamruimte
//   builder.cpp:xbrl::XbrldtNs                   constante naamruimte
//   builder.cpp:xbrl::XbrldtXsd                  constante naamruimte
//   builder.cpp:xbrl::Xbrli                      constante naamruimte
//   builder.cpp:xbrl::Xlink                      constante naamruimte
//   builder.cpp:xbrl::Xsi                        constante naamruimte
//   cell_check.cpp:CRLF                          constante tekst
//   cell_check.cpp:CelMeldingTekst()::teksten    constante teksten
//   check_list.cpp:kAlineaEinde                  constante tekst
//   ini_file.cpp:kUtf8Bom                        constante tekst
//   kolom_grid.cpp:CRLF                          constante tekst
//   kolom_grid.cpp:OverloopTekst                 constante tekst
//   grid.cpp:TVynInplaceEdit::KeyPress()::rekenToetsen  constante tekst
//   mounts.cpp:platform::IsPseudoBestandssysteem()::s  constante verzameling
//   mounts.cpp:platform::netwerkSoorten()::s     constante verzameling
//   personalia.cpp:PersonaliaTocRecords()::lijst constante tabel
//   personalia.cpp:PersonaliaVelden()::geen      constante lege tabel
//   personalia.cpp:VeldenAPV                     constante tabel
//   personalia.cpp:VeldenAkte()::akte            constante tekst
//   personalia.cpp:VeldenAkte()::v               constante tabel
//   personalia.cpp:VeldenContact                 constante tabel
//   personalia.cpp:VeldenOndertekening           constante tabel
//   personalia.cpp:VeldenOntvanger               constante tabel
//   personalia.cpp:VeldenSchenker                constante tabel
//   personalia_steps.cpp:EersteDag               constante tekst
//   personalia_steps.cpp:LaatsteDag              constante tekst
//   personalia_steps.cpp:NormPostcode()::toegestaan  constante verzameling
//   personalia_steps.cpp:PersonaliaToc()::toc    constante tabel
//   gift_steps.cpp:SchenkingTocRecords()::records  constante tabel
//   pick_dialogs.cpp:kNulDatum                   constante tekst
//   print_engine.cpp:kLinksVeldBegin             constante tekst
//   print_settings.cpp:Sleutels()::s             constante tabel
//   print_settings.cpp:kSectie                   constante tekst
//   reference_tables.cpp:Belastingkantoren()::tabel  constante tabel
//   reference_tables.cpp:LandenTabel()::tabel    constante tabel
//   reference_tables.cpp:VerdragsLandenTabel()::tabel  constante tabel
//   reference_tables.cpp:NvtLand()::rij {TLandRec}  constante rij "Nvt" van de landentabel
//   return_form.cpp:kPlaats                      constante tekst
//   rtf_document.cpp:OverslaanBestemmingen()::s  constante verzameling
//   rtf_document.cpp:SpecialeTekens()::m         constante tabel
//   rtf_writer.cpp:kDikkeStreep                  constante tekst
//   rtf_writer.cpp:kDunneStreep                  constante tekst
//   rules_assets.cpp:letop::Crlf                 constante tekst
//   rules_persons.cpp:letop::RegelsContactpersoon()::cijfers  constante verzameling
//   send_file.cpp:IsVerzendRest()::patroon       constant patroon
//   single_instance.cpp:platform::kActiveer      constante tekst
//   strings.cpp:PrintbaarAscii()::s              constante verzameling
//   value_texts.cpp:PeriodeNaarOpslag()::scheiding  constante verzameling
//   value_texts.cpp:ToegestaneTekens()::geen     constante lege tekst
//   value_texts.cpp:ToegestaneTekens()::tabel    constante tabel
//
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
