// Full-width forms of the single-byte characters of code page 932: one row per byte 0x20 to
// 0x7E and 0xA1 to 0xDF, giving the two code-page bytes of its full-width form (high byte
// first). Internal.
//
// The rows follow Unicode compatibility normalisation: each full-width form normalises
// (NFKC) to the character of its byte, and each half-width katakana row is what NFKC makes of
// that katakana. The exceptions, and why:
//  - 0x22 and 0x27: the full-width quotation mark and apostrophe exist in code page 932 only
//    among its vendor extension rows, outside JIS X 0208; the typographic closing quotes
//    U+201D and U+2019 of JIS X 0208 stand for them. 0x60, the grave accent, is the opening
//    partner of the apostrophe in typed quotes, so it becomes the opening quote U+2018.
//  - 0x5C and 0x7E are shown as the yen sign and the overline in code page 932 (the Japanese
//    Roman set), so they become the full-width yen sign U+FFE5 and the full-width macron
//    U+FFE3, not the full-width backslash and tilde.
//  - 0xDE and 0xDF, the half-width sound marks, normalise to combining marks that code page
//    932 lacks; they become the spacing marks U+309B and U+309C, so a voiced half-width kana
//    becomes two full-width characters.
#pragma once

namespace zelgeo::detail {

struct FullWidthRow {
    unsigned char byte;
    unsigned char high;
    unsigned char low;
};

inline constexpr FullWidthRow kFullWidthRows[] = {
    {0x20, 0x81, 0x40},  // U+3000 ideographic space
    {0x21, 0x81, 0x49},  // U+FF01 fullwidth exclamation mark
    {0x22, 0x81, 0x68},  // U+201D right double quotation mark
    {0x23, 0x81, 0x94},  // U+FF03 fullwidth number sign
    {0x24, 0x81, 0x90},  // U+FF04 fullwidth dollar sign
    {0x25, 0x81, 0x93},  // U+FF05 fullwidth percent sign
    {0x26, 0x81, 0x95},  // U+FF06 fullwidth ampersand
    {0x27, 0x81, 0x66},  // U+2019 right single quotation mark
    {0x28, 0x81, 0x69},  // U+FF08 fullwidth left parenthesis
    {0x29, 0x81, 0x6A},  // U+FF09 fullwidth right parenthesis
    {0x2A, 0x81, 0x96},  // U+FF0A fullwidth asterisk
    {0x2B, 0x81, 0x7B},  // U+FF0B fullwidth plus sign
    {0x2C, 0x81, 0x43},  // U+FF0C fullwidth comma
    {0x2D, 0x81, 0x7C},  // U+FF0D fullwidth hyphen-minus
    {0x2E, 0x81, 0x44},  // U+FF0E fullwidth full stop
    {0x2F, 0x81, 0x5E},  // U+FF0F fullwidth solidus
    {0x30, 0x82, 0x4F},  // U+FF10 fullwidth digit zero
    {0x31, 0x82, 0x50},  // U+FF11 fullwidth digit one
    {0x32, 0x82, 0x51},  // U+FF12 fullwidth digit two
    {0x33, 0x82, 0x52},  // U+FF13 fullwidth digit three
    {0x34, 0x82, 0x53},  // U+FF14 fullwidth digit four
    {0x35, 0x82, 0x54},  // U+FF15 fullwidth digit five
    {0x36, 0x82, 0x55},  // U+FF16 fullwidth digit six
    {0x37, 0x82, 0x56},  // U+FF17 fullwidth digit seven
    {0x38, 0x82, 0x57},  // U+FF18 fullwidth digit eight
    {0x39, 0x82, 0x58},  // U+FF19 fullwidth digit nine
    {0x3A, 0x81, 0x46},  // U+FF1A fullwidth colon
    {0x3B, 0x81, 0x47},  // U+FF1B fullwidth semicolon
    {0x3C, 0x81, 0x83},  // U+FF1C fullwidth less-than sign
    {0x3D, 0x81, 0x81},  // U+FF1D fullwidth equals sign
    {0x3E, 0x81, 0x84},  // U+FF1E fullwidth greater-than sign
    {0x3F, 0x81, 0x48},  // U+FF1F fullwidth question mark
    {0x40, 0x81, 0x97},  // U+FF20 fullwidth commercial at
    {0x41, 0x82, 0x60},  // U+FF21 fullwidth latin capital letter a
    {0x42, 0x82, 0x61},  // U+FF22 fullwidth latin capital letter b
    {0x43, 0x82, 0x62},  // U+FF23 fullwidth latin capital letter c
    {0x44, 0x82, 0x63},  // U+FF24 fullwidth latin capital letter d
    {0x45, 0x82, 0x64},  // U+FF25 fullwidth latin capital letter e
    {0x46, 0x82, 0x65},  // U+FF26 fullwidth latin capital letter f
    {0x47, 0x82, 0x66},  // U+FF27 fullwidth latin capital letter g
    {0x48, 0x82, 0x67},  // U+FF28 fullwidth latin capital letter h
    {0x49, 0x82, 0x68},  // U+FF29 fullwidth latin capital letter i
    {0x4A, 0x82, 0x69},  // U+FF2A fullwidth latin capital letter j
    {0x4B, 0x82, 0x6A},  // U+FF2B fullwidth latin capital letter k
    {0x4C, 0x82, 0x6B},  // U+FF2C fullwidth latin capital letter l
    {0x4D, 0x82, 0x6C},  // U+FF2D fullwidth latin capital letter m
    {0x4E, 0x82, 0x6D},  // U+FF2E fullwidth latin capital letter n
    {0x4F, 0x82, 0x6E},  // U+FF2F fullwidth latin capital letter o
    {0x50, 0x82, 0x6F},  // U+FF30 fullwidth latin capital letter p
    {0x51, 0x82, 0x70},  // U+FF31 fullwidth latin capital letter q
    {0x52, 0x82, 0x71},  // U+FF32 fullwidth latin capital letter r
    {0x53, 0x82, 0x72},  // U+FF33 fullwidth latin capital letter s
    {0x54, 0x82, 0x73},  // U+FF34 fullwidth latin capital letter t
    {0x55, 0x82, 0x74},  // U+FF35 fullwidth latin capital letter u
    {0x56, 0x82, 0x75},  // U+FF36 fullwidth latin capital letter v
    {0x57, 0x82, 0x76},  // U+FF37 fullwidth latin capital letter w
    {0x58, 0x82, 0x77},  // U+FF38 fullwidth latin capital letter x
    {0x59, 0x82, 0x78},  // U+FF39 fullwidth latin capital letter y
    {0x5A, 0x82, 0x79},  // U+FF3A fullwidth latin capital letter z
    {0x5B, 0x81, 0x6D},  // U+FF3B fullwidth left square bracket
    {0x5C, 0x81, 0x8F},  // U+FFE5 fullwidth yen sign
    {0x5D, 0x81, 0x6E},  // U+FF3D fullwidth right square bracket
    {0x5E, 0x81, 0x4F},  // U+FF3E fullwidth circumflex accent
    {0x5F, 0x81, 0x51},  // U+FF3F fullwidth low line
    {0x60, 0x81, 0x65},  // U+2018 left single quotation mark
    {0x61, 0x82, 0x81},  // U+FF41 fullwidth latin small letter a
    {0x62, 0x82, 0x82},  // U+FF42 fullwidth latin small letter b
    {0x63, 0x82, 0x83},  // U+FF43 fullwidth latin small letter c
    {0x64, 0x82, 0x84},  // U+FF44 fullwidth latin small letter d
    {0x65, 0x82, 0x85},  // U+FF45 fullwidth latin small letter e
    {0x66, 0x82, 0x86},  // U+FF46 fullwidth latin small letter f
    {0x67, 0x82, 0x87},  // U+FF47 fullwidth latin small letter g
    {0x68, 0x82, 0x88},  // U+FF48 fullwidth latin small letter h
    {0x69, 0x82, 0x89},  // U+FF49 fullwidth latin small letter i
    {0x6A, 0x82, 0x8A},  // U+FF4A fullwidth latin small letter j
    {0x6B, 0x82, 0x8B},  // U+FF4B fullwidth latin small letter k
    {0x6C, 0x82, 0x8C},  // U+FF4C fullwidth latin small letter l
    {0x6D, 0x82, 0x8D},  // U+FF4D fullwidth latin small letter m
    {0x6E, 0x82, 0x8E},  // U+FF4E fullwidth latin small letter n
    {0x6F, 0x82, 0x8F},  // U+FF4F fullwidth latin small letter o
    {0x70, 0x82, 0x90},  // U+FF50 fullwidth latin small letter p
    {0x71, 0x82, 0x91},  // U+FF51 fullwidth latin small letter q
    {0x72, 0x82, 0x92},  // U+FF52 fullwidth latin small letter r
    {0x73, 0x82, 0x93},  // U+FF53 fullwidth latin small letter s
    {0x74, 0x82, 0x94},  // U+FF54 fullwidth latin small letter t
    {0x75, 0x82, 0x95},  // U+FF55 fullwidth latin small letter u
    {0x76, 0x82, 0x96},  // U+FF56 fullwidth latin small letter v
    {0x77, 0x82, 0x97},  // U+FF57 fullwidth latin small letter w
    {0x78, 0x82, 0x98},  // U+FF58 fullwidth latin small letter x
    {0x79, 0x82, 0x99},  // U+FF59 fullwidth latin small letter y
    {0x7A, 0x82, 0x9A},  // U+FF5A fullwidth latin small letter z
    {0x7B, 0x81, 0x6F},  // U+FF5B fullwidth left curly bracket
    {0x7C, 0x81, 0x62},  // U+FF5C fullwidth vertical line
    {0x7D, 0x81, 0x70},  // U+FF5D fullwidth right curly bracket
    {0x7E, 0x81, 0x50},  // U+FFE3 fullwidth macron
    {0xA1, 0x81, 0x42},  // U+3002 ideographic full stop
    {0xA2, 0x81, 0x75},  // U+300C left corner bracket
    {0xA3, 0x81, 0x76},  // U+300D right corner bracket
    {0xA4, 0x81, 0x41},  // U+3001 ideographic comma
    {0xA5, 0x81, 0x45},  // U+30FB katakana middle dot
    {0xA6, 0x83, 0x92},  // U+30F2 katakana letter wo
    {0xA7, 0x83, 0x40},  // U+30A1 katakana letter small a
    {0xA8, 0x83, 0x42},  // U+30A3 katakana letter small i
    {0xA9, 0x83, 0x44},  // U+30A5 katakana letter small u
    {0xAA, 0x83, 0x46},  // U+30A7 katakana letter small e
    {0xAB, 0x83, 0x48},  // U+30A9 katakana letter small o
    {0xAC, 0x83, 0x83},  // U+30E3 katakana letter small ya
    {0xAD, 0x83, 0x85},  // U+30E5 katakana letter small yu
    {0xAE, 0x83, 0x87},  // U+30E7 katakana letter small yo
    {0xAF, 0x83, 0x62},  // U+30C3 katakana letter small tu
    {0xB0, 0x81, 0x5B},  // U+30FC katakana-hiragana prolonged sound mark
    {0xB1, 0x83, 0x41},  // U+30A2 katakana letter a
    {0xB2, 0x83, 0x43},  // U+30A4 katakana letter i
    {0xB3, 0x83, 0x45},  // U+30A6 katakana letter u
    {0xB4, 0x83, 0x47},  // U+30A8 katakana letter e
    {0xB5, 0x83, 0x49},  // U+30AA katakana letter o
    {0xB6, 0x83, 0x4A},  // U+30AB katakana letter ka
    {0xB7, 0x83, 0x4C},  // U+30AD katakana letter ki
    {0xB8, 0x83, 0x4E},  // U+30AF katakana letter ku
    {0xB9, 0x83, 0x50},  // U+30B1 katakana letter ke
    {0xBA, 0x83, 0x52},  // U+30B3 katakana letter ko
    {0xBB, 0x83, 0x54},  // U+30B5 katakana letter sa
    {0xBC, 0x83, 0x56},  // U+30B7 katakana letter si
    {0xBD, 0x83, 0x58},  // U+30B9 katakana letter su
    {0xBE, 0x83, 0x5A},  // U+30BB katakana letter se
    {0xBF, 0x83, 0x5C},  // U+30BD katakana letter so
    {0xC0, 0x83, 0x5E},  // U+30BF katakana letter ta
    {0xC1, 0x83, 0x60},  // U+30C1 katakana letter ti
    {0xC2, 0x83, 0x63},  // U+30C4 katakana letter tu
    {0xC3, 0x83, 0x65},  // U+30C6 katakana letter te
    {0xC4, 0x83, 0x67},  // U+30C8 katakana letter to
    {0xC5, 0x83, 0x69},  // U+30CA katakana letter na
    {0xC6, 0x83, 0x6A},  // U+30CB katakana letter ni
    {0xC7, 0x83, 0x6B},  // U+30CC katakana letter nu
    {0xC8, 0x83, 0x6C},  // U+30CD katakana letter ne
    {0xC9, 0x83, 0x6D},  // U+30CE katakana letter no
    {0xCA, 0x83, 0x6E},  // U+30CF katakana letter ha
    {0xCB, 0x83, 0x71},  // U+30D2 katakana letter hi
    {0xCC, 0x83, 0x74},  // U+30D5 katakana letter hu
    {0xCD, 0x83, 0x77},  // U+30D8 katakana letter he
    {0xCE, 0x83, 0x7A},  // U+30DB katakana letter ho
    {0xCF, 0x83, 0x7D},  // U+30DE katakana letter ma
    {0xD0, 0x83, 0x7E},  // U+30DF katakana letter mi
    {0xD1, 0x83, 0x80},  // U+30E0 katakana letter mu
    {0xD2, 0x83, 0x81},  // U+30E1 katakana letter me
    {0xD3, 0x83, 0x82},  // U+30E2 katakana letter mo
    {0xD4, 0x83, 0x84},  // U+30E4 katakana letter ya
    {0xD5, 0x83, 0x86},  // U+30E6 katakana letter yu
    {0xD6, 0x83, 0x88},  // U+30E8 katakana letter yo
    {0xD7, 0x83, 0x89},  // U+30E9 katakana letter ra
    {0xD8, 0x83, 0x8A},  // U+30EA katakana letter ri
    {0xD9, 0x83, 0x8B},  // U+30EB katakana letter ru
    {0xDA, 0x83, 0x8C},  // U+30EC katakana letter re
    {0xDB, 0x83, 0x8D},  // U+30ED katakana letter ro
    {0xDC, 0x83, 0x8F},  // U+30EF katakana letter wa
    {0xDD, 0x83, 0x93},  // U+30F3 katakana letter n
    {0xDE, 0x81, 0x4A},  // U+309B katakana-hiragana voiced sound mark
    {0xDF, 0x81, 0x4B},  // U+309C katakana-hiragana semi-voiced sound mark
};

}  // namespace zelgeo::detail
