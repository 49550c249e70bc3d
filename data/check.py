#!/usr/bin/env python3
"""Checks the sources of the shipped data folder before they are turned into tables.

Run from anywhere: python3 data/check.py  (exit status 0 = all good, 1 = problems,
each problem printed on its own line).

What it checks:
  * every schema in schema/ is well formed (known type letters, sizes where the type has
    one, key count, index fields that exist);
  * every CSV in tables/ and demo/ has exactly its table's fields, in order, and every
    value fits its field: texts encode in Windows-1256 and fit the width in characters
    (one byte each), numbers parse, short integers fit 16 bits, no picture data;
  * no text anywhere (CSV, JSON, help pages) uses Persian yeh U+06CC or keheh U+06A9,
    which the program's texts never use, and every text encodes in Windows-1256;
  * primary keys are present and unique;
  * the reference data is complete enough (space names, dictionary terms) and unique
    where the program looks rows up by that text;
  * the demo project hangs together: keys, space codes, wall kinds and names, the
    values the pages derive on saving (air density factor, ground temperature, volume)
    and the limits the pages enforce;
  * the sixteen help pages exist and are plain cp1256 text.
"""

import csv
import glob
import json
import math
import os
import sys
from decimal import Decimal, ROUND_HALF_EVEN

HERE = os.path.dirname(os.path.abspath(__file__))
FORBIDDEN = {"\u06cc": "Persian yeh U+06CC", "\u06a9": "keheh U+06A9"}
SIZED = set("AMGBFOY#")
KNOWN = set("ADSI$NLMBFOGT@+#Y")
NUMERIC = set("NS+I$")

problems = []


def problem(where, text):
    problems.append("%s: %s" % (where, text))


def rel(path):
    return os.path.relpath(path, HERE)


def check_text(where, text):
    """Windows-1256 and the program's own letters; returns the byte length or None."""
    for ch, name in FORBIDDEN.items():
        if ch in text:
            problem(where, "uses %s (write Arabic yeh U+064A / kaf U+0643)" % name)
    try:
        return len(text.encode("cp1256"))
    except UnicodeEncodeError as e:
        problem(where, "character %r (U+%04X) is not in Windows-1256" % (text[e.start], ord(text[e.start])))
        return None


# ---------------------------------------------------------------- schemas

def load_schemas():
    schemas = {}
    for path in sorted(glob.glob(os.path.join(HERE, "schema", "*.json"))):
        where = rel(path)
        with open(path, encoding="utf-8") as f:
            try:
                d = json.load(f)
            except ValueError as e:
                problem(where, "not JSON: %s" % e)
                continue
        names = []
        for fld in d.get("fields", []):
            t = fld.get("type")
            if t not in KNOWN:
                problem(where, "field %s: unknown type %r" % (fld.get("name"), t))
            if (t in SIZED) != ("size" in fld):
                problem(where, "field %s: size given where the type has none, or missing" % fld.get("name"))
            size = fld.get("size", 0)
            if t == "A" and not 1 <= size <= 255:
                problem(where, "field %s: alpha size %s out of 1-255" % (fld["name"], size))
            if t == "M" and not 11 <= size <= 250:
                problem(where, "field %s: memo size %s out of 11-250" % (fld["name"], size))
            if t in "GBFO" and not 10 <= size <= 250:
                problem(where, "field %s: blob size %s out of 10-250" % (fld["name"], size))
            if not 1 <= len(fld["name"]) <= 25:
                problem(where, "field name %r longer than 25 characters" % fld["name"])
            if fld["name"].lower() in [n.lower() for n in names]:
                problem(where, "field %s twice" % fld["name"])
            names.append(fld["name"])
        keys = d.get("keys", 0)
        if not 0 <= keys <= len(names):
            problem(where, "key count %s" % keys)
        for fld in d["fields"][:keys]:
            if fld["type"] in "MBFOGL":
                problem(where, "key field %s of type %s" % (fld["name"], fld["type"]))
        if d.get("indexes") and keys == 0:
            problem(where, "secondary indexes need a primary key")
        seen = set()
        for ix in d.get("indexes", []):
            if ix["name"].lower() in seen:
                problem(where, "index %s twice" % ix["name"])
            seen.add(ix["name"].lower())
            for f in ix["fields"]:
                if f not in names:
                    problem(where, "index %s: no field %s" % (ix["name"], f))
            if len(ix["fields"]) == 1 and not ix["caseInsensitive"]:
                problem(where, "index %s: a named one-field index must be case-insensitive" % ix["name"])
        for k in ("table", "password"):
            if k not in d:
                problem(where, "no %r" % k)
        d["_names"] = names
        base = os.path.splitext(os.path.basename(path))[0]
        if d["table"].rsplit(".", 1)[0] != base:
            problem(where, "file name does not match table %s" % d["table"])
        schemas[base.lower()] = d
    return schemas


# ---------------------------------------------------------------- CSV files

def read_csv(path, schema):
    """Returns a list of dicts with typed values (None for empty)."""
    where = rel(path)
    with open(path, encoding="utf-8", newline="") as f:
        raw = f.read()
    if raw.startswith("\ufeff"):
        problem(where, "starts with a byte-order mark")
        raw = raw[1:]
    if "\r" in raw:
        problem(where, "has CR line ends")
    reader = csv.reader(raw.splitlines())
    rows = list(reader)
    if not rows:
        problem(where, "empty file (needs the header row)")
        return []
    header, body = rows[0], rows[1:]
    if header != schema["_names"]:
        problem(where, "header differs from the fields of %s: %s" % (schema["table"], header))
        return []
    fields = schema["fields"]
    out = []
    for n, row in enumerate(body, start=2):
        if len(row) != len(header):
            problem("%s:%d" % (where, n), "%d values for %d fields" % (len(row), len(header)))
            continue
        rec = {}
        for fld, text in zip(fields, row):
            w = "%s:%d %s" % (where, n, fld["name"])
            t = fld["type"]
            if text == "":
                rec[fld["name"]] = None
                continue
            if t in "AM":
                if text != text.strip():
                    problem(w, "leading or trailing blanks")
                if "  " in text:
                    problem(w, "double blank")
                if "\u200c\u200c" in text or text.startswith("\u200c") or text.endswith("\u200c"):
                    problem(w, "stray zero-width non-joiner")
                length = check_text(w, text)
                if t == "A" and length is not None and length > fld["size"]:
                    problem(w, "%d characters, field holds %d: %r" % (length, fld["size"], text))
                rec[fld["name"]] = text
            elif t in NUMERIC:
                try:
                    v = float(text)
                except ValueError:
                    problem(w, "not a number: %r" % text)
                    continue
                if not math.isfinite(v):
                    problem(w, "not a finite number")
                if t in "S+I" and v != int(v):
                    problem(w, "not a whole number: %r" % text)
                if t == "S" and not -32767 <= v <= 32767:
                    problem(w, "outside the short range")
                if t == "+" and v < 1:
                    problem(w, "auto-increment values start at 1")
                rec[fld["name"]] = v
            elif t in "GBO":
                problem(w, "picture or binary data cannot come from a CSV")
            else:
                problem(w, "type %s not expected in a CSV" % t)
        out.append(rec)
    keys = [f["name"] for f in fields[:schema["keys"]]]
    for f in fields:
        if f["type"] == "+":
            keys_auto = [r.get(f["name"]) for r in out]
            if None in keys_auto:
                problem(where, "auto-increment field %s left empty" % f["name"])
    if keys:
        seen = {}
        for n, r in enumerate(out, start=2):
            k = tuple(r.get(x) for x in keys)
            if any(v is None for v in k):
                problem("%s:%d" % (where, n), "empty key field")
            if k in seen:
                problem("%s:%d" % (where, n), "duplicate key %s (row %d)" % (k, seen[k]))
            seen[k] = n
    return out


def load_folder(folder, schemas):
    data = {}
    for path in sorted(glob.glob(os.path.join(HERE, folder, "*.csv"))):
        base = os.path.splitext(os.path.basename(path))[0]
        schema = schemas.get(base.lower())
        if schema is None:
            problem(rel(path), "no schema for this table")
            continue
        if schema["table"].rsplit(".", 1)[0] != base:
            problem(rel(path), "name case differs from the table %s" % schema["table"])
        data[base] = read_csv(path, schema)
    return data


# ---------------------------------------------------------------- program rules

def round_half_even(x, places=0):
    q = Decimal(1).scaleb(-places)
    return float(Decimal(repr(x)).quantize(q, rounding=ROUND_HALF_EVEN))


DENSITY = [(1.1, 1.01), (1.06, 0.98), (1.07, 0.97), (1.035, 0.93), (0.96, 0.9),
           (0.95, 0.87), (0.91, 0.85), (0.88, 0.8), (0.85, 0.78), (0.8, 0.75)]


def chegali(alt, t):
    alt = min(alt, 9000)
    if alt <= 0:
        c12, c50 = DENSITY[0]
    elif alt % 1000 == 0:
        c12, c50 = DENSITY[int(alt // 1000)]
    else:
        lo = int(alt // 1000)
        c12 = DENSITY[lo][0] + (alt - 1000 * lo) * (DENSITY[lo + 1][0] - DENSITY[lo][0]) / 1000
        c50 = DENSITY[lo][1] + (alt - 1000 * lo) * (DENSITY[lo + 1][1] - DENSITY[lo][1]) / 1000
    if t <= 12:
        return c12
    if t >= 50:
        return c50
    return c12 + (t - 12) * (c50 - c12) / 38


def damaz(t):
    return 55 + t / 2


WALL_KINDS = ["ديوار", "پنجره", "درب", "سقف", "كف"]
WINDOW_DOOR_U = {1: 1.23, 2: 0.65, 3: 0.36, 4: 0.7, 5: 0.45, 6: 0.75, 7: 0.95, 8: 1.2,
                 9: 1.15, 10: 1.05, 11: 0.3, 12: 0.45, 13: 0.6}


def close(a, b, tol=1e-9):
    return a is not None and b is not None and abs(a - b) <= tol


def check_reference(tables):
    cities = tables.get("shahrg", [])
    if len(cities) < 40:
        problem("tables/shahrg.csv", "only %d cities" % len(cities))
    for c in cities:
        for f in ("Dama_kd", "Ertefa", "ArzGografi", "DarsadRotobat", "MoadelYakbandan"):
            if c.get(f) is None:
                problem("tables/shahrg.csv", "%s has no %s" % (c["Name_shahr"], f))
        if c.get("ArzGografi") is not None and not 25 <= c["ArzGografi"] <= 40:
            problem("tables/shahrg.csv", "%s: latitude %s outside Iran" % (c["Name_shahr"], c["ArzGografi"]))

    faza = tables.get("faza", [])
    if len(faza) < 40:
        problem("tables/faza.csv", "only %d space names" % len(faza))
    names = [r["Faza"] for r in faza]
    if len(set(names)) != len(names):
        problem("tables/faza.csv", "a space name appears twice")
    codes = sorted(int(r["Codefaza"]) for r in faza if r["Codefaza"] is not None)
    if codes != list(range(1, len(codes) + 1)):
        problem("tables/faza.csv", "codes are not 1..%d" % len(codes))
    for r in faza:
        if r["Faza"] and len(r["Faza"].encode("cp1256", "replace")) > 20:
            problem("tables/faza.csv", "%r longer than the 20 characters of a space row" % r["Faza"])

    words = tables.get("word", [])
    if len(words) < 300:
        problem("tables/word.csv", "only %d terms" % len(words))
    seen_en, seen_fa = {}, {}
    seen_syn_en, seen_syn_fa = {}, {}
    for n, w in enumerate(words, start=2):
        where = "tables/word.csv:%d" % n
        for f in ("English", "Pertion", "Memprs"):
            if not w.get(f):
                problem(where, "empty %s" % f)
        en = (w.get("English") or "").lower()
        fa = w.get("Pertion") or ""
        if en in seen_en:
            problem(where, "English term %r also on line %d (searches ignore case)" % (w["English"], seen_en[en]))
        if fa in seen_fa:
            problem(where, "Persian term %r also on line %d" % (fa, seen_fa[fa]))
        seen_en[en], seen_fa[fa] = n, n
        # A term listing synonyms after commas is found by each of them as well, so no
        # synonym may be another term's text or synonym.
        for seen, text, sep in ((seen_syn_en, en, ","), (seen_syn_fa, fa, "\u060c")):
            parts = [p.strip() for p in text.replace(",", sep).split(sep)] if sep in text or "," in text else []
            for part in [text] + parts:
                key = "".join(part.lower().replace("\u200c", "").replace("-", "").split())
                if key in seen and seen[key] != n:
                    problem(where, "term or synonym %r also on line %d" % (part, seen[key]))
                seen[key] = n
        if w.get("English") and not all(ord(ch) < 128 for ch in w["English"]):
            problem(where, "English term has non-ASCII characters")
        m = w.get("Memprs") or ""
        if m and not m.endswith("."):
            problem(where, "description does not end with a full stop")
        if "\n" in m:
            problem(where, "description is more than one line")

    colors = tables.get("BankColors", [])
    if len(colors) != 1:
        problem("tables/BankColors.csv", "needs exactly one row")
    else:
        want = {"FldWin": 12632256, "FldBktext": 14872561, "FldText": 0, "FldMenu": 9737861, "FldTextMenu": 0}
        for k, v in colors[0].items():
            if v != want[k.split("_")[0]]:
                problem("tables/BankColors.csv", "%s is %s, the default is %s" % (k, v, want[k.split("_")[0]]))
    fonts = tables.get("BankFont", [])
    if len(fonts) != 1 or fonts[0] != {"FldScreenF": "mitra", "FldPrintF": "Traffic", "FldPrintFst": "Titr"}:
        problem("tables/BankFont.csv", "must be the one default row mitra / Traffic / Titr")
    vaz = tables.get("Vaziat", [])
    if len(vaz) != 1 or any(v is None for v in vaz[0].values()):
        problem("tables/Vaziat.csv", "needs exactly one complete row")
    prg = tables.get("program", [])
    if len(prg) != 1 or prg[0]["PRG"] == "P":
        problem("tables/program.csv", "needs one row whose PRG is not \"P\"")
    for t in ("TypMas", "Tajhizat"):
        if tables.get(t):
            problem("tables/%s.csv" % t, "ships empty")


def check_demo(demo, tables):
    cities = {c["Name_shahr"]: c for c in tables.get("shahrg", [])}
    faza = {int(r["Codefaza"]): r["Faza"] for r in tables.get("faza", [])}
    projects = {}
    for p in demo.get("Bank1", []):
        w = "demo/Bank1.csv %d" % p["SHPROJE"]
        projects[p["SHPROJE"]] = p
        city = cities.get(p["SHAHR"])
        if city is None:
            problem(w, "city %r not in shahrg" % p["SHAHR"])
            continue
        hi = round_half_even(city["Ertefa"])
        if p["Hi"] != hi or p["To1"] != city["Dama_kd"]:
            problem(w, "Hi/To1 are not the city's rounded altitude and design temperature")
        if not close(p["Ga"], chegali(hi, city["Dama_kd"]), 1e-12):
            problem(w, "Ga %s, saving would give %s" % (p["Ga"], chegali(hi, city["Dama_kd"])))
        if not close(p["Tg"], damaz(city["Dama_kd"])):
            problem(w, "Tg %s, saving would give %s" % (p["Tg"], damaz(city["Dama_kd"])))
        if not 50 <= p["Ti1"] <= 110:
            problem(w, "Ti1 outside 50-110")
        if not p["Sf"].isdigit() or not 0 <= int(p["Sf"]) <= 100:
            problem(w, "Sf is not a whole number 0-100")
        for f in ("VAL_K", "VAL_D", "Win_K", "Win_D", "DOR_K", "DOR_D", "Sakf_K", "Sakf_D"):
            if p[f] is None or not 0 <= p[f] <= 2:
                problem(w, "%s outside 0-2" % f)
        for code_f, u_f, lo, hi_ in (("W_K", "Win_K", 1, 3), ("W_D", "Win_D", 1, 3),
                                     ("D_K", "DOR_K", 4, 13), ("D_D", "DOR_D", 4, 13)):
            code = p.get(code_f)
            if code:
                if not lo <= code <= hi_:
                    problem(w, "%s %s is not a %s type" % (code_f, code, "window" if lo == 1 else "door"))
                elif not close(WINDOW_DOOR_U[int(code)], p[u_f]):
                    problem(w, "%s does not hold the U-value of type %d" % (u_f, code))

    units = {}
    for u in demo.get("bankvh", []):
        w = "demo/bankvh.csv No %d" % u["No"]
        if u["Shsk"] != u["Shproje"]:
            problem(w, "Shsk differs from Shproje")
        if u["Shproje"] not in projects:
            problem(w, "no such project")
        key = (u["Shproje"], u["Tabage"], u["Shvahed"])
        if key in units:
            problem(w, "unit %s twice" % (key,))
        units[key] = u
        if not -5 <= u["Tabage"] <= 50 or u["Shvahed"] < 1:
            problem(w, "floor or unit number out of range")
        for f in ("Sf", "Z_ertefa"):
            if u[f] is None or not 0 <= u[f] <= 100 or u[f] != int(u[f]):
                problem(w, "%s is not a whole number 0-100" % f)

    spaces = {}
    for s in demo.get("bankfz", []):
        w = "demo/bankfz.csv No %d" % s["No"]
        if s["Shsk"] != s["Shproje"]:
            problem(w, "Shsk differs from Shproje")
        unit = units.get((s["Shproje"], s["Tabage"], s["Shvahed"]))
        if unit is None:
            problem(w, "no such unit")
        key = (s["Shproje"], s["Tabage"], s["Shvahed"], s["Codefaza"])
        if key in spaces:
            problem(w, "space twice in one unit")
        spaces[key] = s
        if faza.get(int(s["Codefaza"])) != s["Faza"]:
            problem(w, "Codefaza %s is not the code of %r in faza.csv" % (s["Codefaza"], s["Faza"]))
        if s["Ertefa"] != int(s["Ertefa"]):
            problem(w, "height must be a whole number (page 3 reads it so)")
        elif s["V_"] != round_half_even(s["Ertefa"] * s["A_"]):
            problem(w, "V_ %s, saving would give %s" % (s["V_"], round_half_even(s["Ertefa"] * s["A_"])))
        if s["NMobadel"] == 0:
            if not s["E_Rad"] or s["E_Rad"] <= 0:
                problem(w, "radiator space without E_Rad: no sections would be sized")
            if not s["Rad1"]:
                problem(w, "radiator space without section output")
            if s["NRad"] is None or not -1 <= s["NRad"] <= 5:
                problem(w, "NRad outside -1..5")
        elif s["NMobadel"] == 1:
            if not s["Un1"] or s["DorFan"] not in (0, 1):
                problem(w, "unit-heater space needs Un1 and DorFan 0 or 1")
        else:
            problem(w, "NMobadel must be 0 or 1 in the demo")
        p = projects.get(s["Shproje"])
        if p and unit and s["To_"] != p["To1"]:
            problem(w, "To_ differs from the project's outdoor temperature")

    walls = set()
    for j in demo.get("bankjd", []):
        w = "demo/bankjd.csv No %d" % j["No"]
        if j["Shsk"] != j["Shproje"]:
            problem(w, "Shsk differs from Shproje")
        s = spaces.get((j["Shproje"], j["Tabage"], j["Shvahed"], j["CodeFaza"]))
        if s is None:
            problem(w, "no such space")
            continue
        kind = int(j["Id_jedar"])
        if not 0 <= kind <= 4 or j["Jedare"] != WALL_KINDS[kind]:
            problem(w, "Jedare %r does not match Id_jedar %s" % (j["Jedare"], kind))
            continue
        key = (j["Shproje"], j["Tabage"], j["Shvahed"], j["CodeFaza"], kind, j["Id_njedar"], j["Id_gjedar"])
        if key in walls:
            problem(w, "same kind, state and orientation twice in one space")
        walls.add(key)
        if j["Id_njedar"] not in (0, 1):
            problem(w, "state must be 0 or 1")
        if kind <= 2 and not 0 <= j["Id_gjedar"] <= 7:
            problem(w, "orientation must be 0-7")
        if kind == 3:
            if j["Id_njedar"] == 1 and j["Id_gjedar"] not in (0, 1):
                problem(w, "external roof type must be 0 or 1")
            if j["Id_njedar"] == 0 and j["Id_gjedar"] != -1:
                problem(w, "internal roof has no roof type (-1)")
        if kind == 4 and j["Id_gjedar"] != -1:
            problem(w, "floor has no orientation (-1)")
        if j["Ti_"] != round_half_even(s["Ti_"]):
            problem(w, "Ti_ is not the space's indoor temperature rounded")
        if kind == 4 and j["Id_njedar"] == 0:
            if j["Masa2"] is None or j["Masa2"] < 0:
                problem(w, "floor on the ground needs its exposed perimeter in Masa2")
            if not j["Masa1"]:
                problem(w, "floor on the ground needs its area (an area of 0 drops the row's loss)")
        elif not j["Masa1"] or not j["Z_1"]:
            problem(w, "area and U-value needed")
        if kind == 3 and j["Id_njedar"] == 1 and j["Id_gjedar"] == 1 and not (j["Masa2"] and j["Z_2"]):
            problem(w, "false ceiling needs its second area and U-value")

    for t in demo.get("TypMas", []):
        if t["Shproje"] not in projects or t["Type"] not in (1, 2, 3, 4):
            problem("demo/TypMas.csv", "row %s/%s is not a page-1 layer set of a demo project" % (t["Shproje"], t["Type"]))
    for g in demo.get("Gozaresh1", []):
        w = "demo/Gozaresh1.csv %d" % g["SHPROJE"]
        for f in ("SMPool", "HajmPool", "Pmptasfye", "TiPool", "VaznShena", "TiMohit", "Tiwater1",
                  "Tiwater4", "Tiwater2", "Tiwater3", "MGardesh", "NoPool", "ZET", "SHPROJE"):
            if not g[f] or g[f] != int(g[f]) or g[f] < 1:
                problem(w, "%s must be a positive whole number (the pool page refuses others)" % f)
        for f in ("MojazColor", "MojazZaj"):
            if not g[f] or g[f] <= 0:
                problem(w, "%s must be positive" % f)
        for f in ("NAME", "DATE1", "Shahr"):
            if not g[f]:
                problem(w, "%s empty" % f)
        if g["NoFilter"] not in (0, 1):
            problem(w, "NoFilter must be 0 or 1")
        if g["Tiwater2"] <= g["Tiwater3"] or g["Tiwater2"] <= g["TiPool"] or g["Tiwater3"] <= g["Tiwater4"]:
            problem(w, "exchanger temperatures do not allow a heat flow")


# ---------------------------------------------------------------- JSON and help

def check_json_texts():
    for path in sorted(glob.glob(os.path.join(HERE, "**", "*.json"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            try:
                d = json.load(f)
            except ValueError:
                continue

        def walk(v, where):
            if isinstance(v, str):
                check_text(where, v)
            elif isinstance(v, list):
                for x in v:
                    walk(x, where)
            elif isinstance(v, dict):
                for k, x in v.items():
                    walk(k, where)
                    walk(x, where)
        walk(d, rel(path))


def check_help():
    pages = sorted(glob.glob(os.path.join(HERE, "help", "*.md")))
    want = ["%02d.md" % i for i in range(1, 17)]
    if [os.path.basename(p) for p in pages] != want:
        problem("help/", "expected exactly %s" % ", ".join(want))
    for path in pages:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        where = rel(path)
        if "\r" in text:
            problem(where, "has CR line ends")
        for n, line in enumerate(text.split("\n"), start=1):
            check_text("%s:%d" % (where, n), line)
            if line != line.rstrip():
                problem("%s:%d" % (where, n), "trailing blanks")
        if not text.startswith("# "):
            problem(where, "does not start with a title line")
        if len(text) < 600:
            problem(where, "too short to be a help page")


def main():
    schemas = load_schemas()
    expected = ["Bank1", "bankvh", "bankfz", "bankjd", "faza", "shahrg", "TypMas", "Tajhizat",
                "BankColors", "BankFont", "Vaziat", "Gozaresh1", "word", "program"]
    for t in expected:
        if t.lower() not in schemas:
            problem("schema/", "no schema for %s" % t)
    tables = load_folder("tables", schemas)
    demo = load_folder("demo", schemas)
    for t in ("shahrg", "faza", "word", "BankColors", "BankFont", "Vaziat", "program", "TypMas", "Tajhizat"):
        if t not in tables:
            problem("tables/", "no %s.csv" % t)
    check_reference(tables)
    for t in ("Bank1", "bankvh", "bankfz", "bankjd", "TypMas", "Gozaresh1"):
        if t not in demo:
            problem("demo/", "no %s.csv" % t)
    check_demo(demo, tables)
    check_json_texts()
    check_help()
    for p in problems:
        print(p)
    count = sum(len(v) for v in tables.values()) + sum(len(v) for v in demo.values())
    print("%d problem(s); %d schemas, %d tables, %d demo tables, %d rows checked"
          % (len(problems), len(schemas), len(tables), len(demo), count))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
