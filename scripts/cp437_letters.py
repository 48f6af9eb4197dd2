#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Writes src/tovdump/import/cp437_letters_table.inc, the tables --translit
# takes letters that code page 437 lacks from, out of Unicode's character
# database as Python's unicodedata holds it:
# - every character without a code page 437 byte whose compatibility
#   decomposition, its combining marks left out, is text that code page 437
#   has (ã as a, Ș as S, ﬁ as fi, ¾ as 3/4, ① as 1), with the few Latin
#   letters that have no decomposition (ł, ø, đ, œ, þ) given below by hand;
# - every code page 437 letter that a letter and one combining mark compose
#   (e and U+0301 as é), for text written with its marks apart.
# Run it from the top of the repository after a Unicode update:
#   python3 scripts/cp437_letters.py > src/tovdump/import/cp437_letters_table.inc
import sys
import unicodedata

# Letters with no decomposition, as the Latin alphabets that use them spell
# them without their strokes, and a few marks written as letters.
BY_HAND = {
    "Ł": "L", "ł": "l", "Ø": "O", "ø": "o", "Đ": "D", "đ": "d", "Ð": "D", "ð": "d",
    "Þ": "Th", "þ": "th", "Œ": "OE", "œ": "oe", "Ħ": "H", "ħ": "h", "Ŧ": "T", "ŧ": "t",
    "ı": "i", "Ŋ": "N", "ŋ": "n", "ĸ": "q", "ƀ": "b", "Ɨ": "I", "ɨ": "i", "Ƶ": "Z",
    "ƶ": "z", "ȼ": "c", "Ȼ": "C", "ɇ": "e", "Ɇ": "E", "ɍ": "r", "Ɍ": "R", "ɏ": "y",
    "Ɏ": "Y", "ʉ": "u", "Ʉ": "U", "ɉ": "j", "Ɉ": "J", "ȥ": "z", "Ȥ": "Z", "ƚ": "l",
    "Ƚ": "L", "ɫ": "l", "ƈ": "c", "Ƈ": "C", "ɗ": "d", "Ɗ": "D", "ɓ": "b", "Ɓ": "B",
    "ƙ": "k", "Ƙ": "K", "ƥ": "p", "Ƥ": "P", "ƭ": "t", "Ƭ": "T", "ƴ": "y", "Ƴ": "Y",
    "ɠ": "g", "Ɠ": "G", "Ə": "E", "ə": "e", "Ɛ": "E", "ɛ": "e", "Ɔ": "O", "ɔ": "o",
    "ʼ": "'", "ʻ": "'", "ʽ": "'", "ʹ": "'", "ʺ": '"', "ˈ": "'", "ˌ": ",", "´": "'",
    "ˋ": "`", "¸": ",", "˛": ",", "×": "x", "‐": "-", "⁄": "/",
}


def cp437(text):
    """The code page 437 bytes of text, or None; the control range is no text."""
    if any(ord(c) < 0x20 or ord(c) == 0x7F for c in text):
        return None
    try:
        return text.encode("cp437")
    except UnicodeEncodeError:
        return None


def without_marks(character):
    pieces = [c for c in unicodedata.normalize("NFKD", character)
              if unicodedata.category(c) != "Mn"]
    out = b""
    for piece in pieces:
        byte = cp437(piece)
        if byte is None and piece in BY_HAND:
            byte = cp437(BY_HAND[piece])
        if byte is None:
            return None
        out += byte
    # A spacing accent (¨, ˜) decomposes to a blank and its mark: no letter.
    if not out.strip() and unicodedata.category(character) != "Zs":
        return None
    return out or None


def c_string(data):
    # Each escape ends its own piece, so that no letter after it joins it.
    parts = []
    for b in data:
        if 0x20 <= b < 0x7F and chr(b) not in '"\\?':
            if parts and not parts[-1].startswith("\\x"):
                parts[-1] += chr(b)
            else:
                parts.append(chr(b))
        else:
            parts.append("\\x%02X" % b)
    return " ".join('"%s"' % p for p in parts) if parts else '""'


def main():
    out = sys.stdout
    out.write("// SPDX-License-Identifier: MIT\n")
    out.write("// Written by scripts/cp437_letters.py from Unicode %s: not to be edited.\n"
              % unicodedata.unidata_version)
    out.write("// clang-format off\n")
    out.write("constexpr LetterText PlainLetters[] = {\n")
    for code in range(0x80, 0x30000):
        character = chr(code)
        if unicodedata.category(character) in ("Cs", "Co", "Cn", "Mn"):
            continue
        if cp437(character) is not None:
            continue
        text = cp437(BY_HAND[character]) if character in BY_HAND else without_marks(character)
        if text is None:
            continue
        out.write("    {0x%04X, %s},\n" % (code, c_string(text)))
    out.write("};\n\n")
    out.write("constexpr MarkedLetter MarkedLetters[] = {\n")
    pairs = []
    for byte in range(0x80, 0x100):
        character = bytes([byte]).decode("cp437")
        apart = unicodedata.normalize("NFD", character)
        if len(apart) == 2 and unicodedata.category(apart[1]) == "Mn":
            pairs.append((ord(apart[0]), ord(apart[1]), byte))
    for letter, mark, byte in sorted(pairs):
        out.write("    {0x%04X, 0x%04X, 0x%02X},\n" % (letter, mark, byte))
    out.write("};\n")
    out.write("// clang-format on\n")


main()
