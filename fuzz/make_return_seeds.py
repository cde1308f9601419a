#!/usr/bin/env python3
"""Writes the seed files of the return-file and last-year fuzz targets.

The files are laid down byte by byte from the return file's layout: text items,
then the raw blocks, then the earlier-gift records placed by their slot byte.
A last-year seed starts with one byte whose lowest bit is the carry-over flag.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def item(t: bytes) -> bytes:
    return bytes([len(t)]) + (bytes([len(t)]) + t if t else b"")


def record(slot, datum=b"", aangifte=b"", waarde=0, omschrijving=b""):
    r = bytearray(254)
    for ofs, t in ((0, omschrijving), (82, datum), (91, aangifte)):
        r[ofs] = len(t)
        r[ofs + 1:ofs + 1 + len(t)] = t
    r[147:151] = struct.pack("<i", waarde)
    r[165] = slot
    return bytes(r)


def aangifte(teksten=None, regels=None, antwoorden=None, groepen=None, bedragen=None,
             bedrijf=505, records=None):
    teksten, regels, antwoorden = teksten or {}, regels or {}, antwoorden or {}
    groepen, bedragen = groepen or {}, bedragen or {}
    b = b"".join(item(teksten.get(k, b"")) for k in range(1, 151))
    b += b"".join(item(regels.get(k, b"")) for k in range(1, 21))
    b += b"".join(item(antwoorden.get(k, b"")) for k in range(1, 41))
    for g in range(1, 8):
        regels_g, waarde = groepen.get(g, ({}, 0))
        b += b"".join(item(regels_g.get(j, b"")) for j in range(1, 11))
        b += struct.pack("<i", waarde)
    blok = bytearray(600)
    for ofs, v in bedragen.items():
        blok[ofs:ofs + 4] = struct.pack("<i", v)
    b += bytes(blok) + bytes(bedrijf) + bytes(500)
    return b + b"".join(records if records is not None else [record(20)])


def schrijf(map_, naam, data):
    with open(os.path.join(HERE, "corpus", map_, naam), "wb") as f:
        f.write(data)


leeg = aangifte(antwoorden={2: b"n"})
gevuld = aangifte(
    teksten={8: b"1234.56.78", 22: b"123456789", 63: b"P.", 65: b"Jansen", 4: b"12082021",
             30: b"kind", 49: b"SCH-1"},
    regels={1: b"toelichting", 8: b"x" * 79},
    antwoorden={2: b"n", 12: b"i", 13: b"o"},
    groepen={1: ({1: b"Dorpsstraat", 2: b"12", 5: b"Utrecht"}, 250000), 2: ({6: b"obl"}, 1000)},
    bedragen={0: 260000, 28: 17000, 40: 10000, 308: 500},
    records=[record(7, b"010519", b"311219", 700, b"oude schenking"), record(1, b"01012015", b"", 100),
             record(3, b"", b"01012019"), record(20)])
schrijf("return_file", "leeg.D21I", leeg)
schrijf("return_file", "gevuld.D21I", gevuld)
schrijf("return_file", "kort_in_bedragen.D21I", gevuld[:len(gevuld) - 4 * 254 - 1400])
schrijf("return_file", "slot20_eerst.D21I", aangifte(records=[record(20, waarde=5), record(4, waarde=4)]))
schrijf("return_file", "lengte_te_groot.D21I", b"\x29\x29" + b"x" * 41 + leeg[1:])
schrijf("return_file", "slot_buiten_bereik.D21I", aangifte(records=[record(21)]))

vorig = dict(
    teksten={4: b"12082020", 45: b"12082020", 49: b"SCH-2020-17", 65: b"Jansen", 91: b"oud", 105: b"oud"},
    regels={k: b"regel %d" % k for k in range(1, 21)},
    antwoorden={2: b"n", 12: b"i", 13: b"V"},
    groepen={1: ({}, 150000)},
    bedragen={0: 200000, 20: 28000, 28: 17000, 56: 737649, 76: 11, 80: 12, 308: 500},
    bedrijf=8010,
    records=[record(r, b"0101%d" % (1999 + r), b"", r * 1000) for r in range(1, 21)])
schrijf("last_year", "overnemen.S20S", b"\x01" + aangifte(**vorig))
schrijf("last_year", "niet_overnemen.S20S", b"\x00" + aangifte(**vorig))
vorig_2021 = dict(vorig, teksten={**vorig["teksten"], 4: b"03032021"},
                  antwoorden={2: b"n", 7: b"w", 12: b"b"})
schrijf("last_year", "gift_van_dit_jaar.S20S", b"\x01" + aangifte(**vorig_2021))
schrijf("last_year", "leeg.S20S", b"\x01" + aangifte(antwoorden={2: b"n"}, bedrijf=8010))
schrijf("last_year", "kort_in_bedrijf.S20S", b"\x01" + aangifte(**vorig)[:3000])
