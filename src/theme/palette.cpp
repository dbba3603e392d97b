/*
 * Turns an accent colour given as text into the Palette the drawing code uses, along with its
 * helpers: hex parsing and printing, an HSL rebuild that keeps a colour's hue, and the WCAG
 * relative luminance and contrast ratio. derivePalette parses the accent with parseHex, then forms
 * each other colour from it by mixing toward black or white, rebuilding at a low HSL lightness, or
 * alpha-blending over the derived Panel. For that reason Panel must be set before the blends.
 * currentPalette is the one shared palette and starts from the default accent.
 */
#include "theme/palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/quote.h"
#include "base/unicode.h"

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A shift of 16, 8 or 0 picks the red, green or blue byte of 0xRRGGBB.
int channel(Colour c, int shift) { return static_cast<int>(c >> shift & 0xFF); }

Colour rgb(int r, int g, int b) { return static_cast<Colour>(r << 16 | g << 8 | b); }

// Per channel: (target - c) * t + c, truncated.
Colour mix(Colour c, Colour target, double t) {
  // Example: red 255 toward black at t = 0.55 gives (0 - 255) * 0.55 + 255 = 114.75, truncated to
  // 114.
  const auto one = [&](int shift) {
    const double v = channel(c, shift), to = channel(target, shift);
    return static_cast<int>((to - v) * t + v);
  };
  return rgb(one(16), one(8), one(0));
}

// Per channel: (fg * alpha + bg * (255 - alpha)) / 255 in integers.
Colour blend(Colour fg, Colour bg, int alpha) {
  // alpha runs from 0 to 255, and 51 is about 20% foreground: 255 over 0 gives 51.
  const auto one = [&](int shift) { return (channel(fg, shift) * alpha + channel(bg, shift) * (255 - alpha)) / 255; };
  return rgb(one(16), one(8), one(0));
}

}  // namespace

// kDefaultAccent is a six-digit colour, so the dereferenced result holds a palette.
Palette currentPalette = *derivePalette(kDefaultAccent);

Result<Colour> parseHex(std::string_view text) {
  std::string_view s = unicode::trimSpace(text);
  if (s.starts_with('#')) s.remove_prefix(1);
  std::string digits(s);
  // Three digits each double, so "f0a" becomes "ff00aa"; any other length than 3 or 6, empty
  // included, fails.
  if (digits.size() == 3) digits = {s[0], s[0], s[1], s[1], s[2], s[2]};
  Colour value = 0;
  bool ok = digits.size() == 6;
  // The loop stops at the first non-hex digit, and the error quotes the text as given, surrounding
  // spaces included.
  for (size_t i = 0; ok && i < digits.size(); ++i) {
    const int d = hexDigit(digits[i]);
    ok = d >= 0;
    value = value << 4 | static_cast<Colour>(d);
  }
  if (!ok) return fail(quote(text) + " is not a hex colour (use #rgb or #rrggbb)");
  return value;
}

std::string colourText(Colour c) {
  char buf[16];
  // %06x pads with zeros, so 0x00ff00 prints as "#00ff00".
  std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(c));
  return buf;
}

Colour hslDark(Colour c, double l, double k) {
  const double r = channel(c, 16) / 255.0, g = channel(c, 8) / 255.0, b = channel(c, 0) / 255.0;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  double s = 0, h = 0;
  // A grey (max equal to min) keeps hue and saturation 0, so the result is a grey at lightness l.
  if (d > 0) {
    s = d / (1 - std::fabs(mn + mx - 1));
    if (mx == r)
      h = std::fmod((g - b) / d, 6);
    else if (mx == g)
      h = (b - r) / d + 2;
    else
      h = (r - g) / d + 4;
    if (h < 0) h += 6;
  }
  const int sector = static_cast<int>(h) % 6;
  // Worked example, pure red with l = 0.07 and k = 0.35 as for Panel: s = 1, h = 0, chroma = 0.35
  // * 0.14 = 0.049, m = 0.0455 and x = 0, giving channels 24, 12 and 12, which is #180c0c.
  const double chroma = k * (s * (1 - std::fabs(2 * l - 1)));
  const double m = l - 0.5 * chroma;
  const double x = (1 - std::fabs(std::fmod(h, 2) - 1)) * chroma;
  double rp = 0, gp = 0, bp = 0;
  switch (sector) {
    case 0: rp = chroma, gp = x; break;
    case 1: rp = x, gp = chroma; break;
    case 2: gp = chroma, bp = x; break;
    case 3: gp = x, bp = chroma; break;
    case 4: rp = x, bp = chroma; break;
    default: rp = chroma, bp = x; break;
  }
  // Adds m back, scales to 0..255 and rounds half up.
  const auto out = [m](double v) { return static_cast<int>((v + m) * 255 + 0.5); };
  return rgb(out(rp), out(gp), out(bp));
}

Result<Palette> derivePalette(std::string_view accent) {
  auto parsed = parseHex(accent);
  if (!parsed) return std::unexpected(parsed.error());
  Palette p;
  p.Accent = *parsed;
  // AccentDim and Text are straight channel mixes toward black and white, while Panel and Bg are
  // near-black tints that keep the accent's hue.
  p.AccentDim = mix(p.Accent, 0x000000, 0.55);
  p.Panel = hslDark(p.Accent, 0.07, 0.35);
  p.Bg = hslDark(p.Accent, 0.04, 0.30);
  p.Text = mix(p.Accent, 0xFFFFFF, 0.85);
  p.Secondary = mix(p.Accent, p.Text, 0.4);
  // Selected, Hover and Chip lay Accent or AccentDim over Panel at about 20%, 10% and 25%.
  p.Selected = blend(p.Accent, p.Panel, 51);
  p.Hover = blend(p.Accent, p.Panel, 25);
  p.Chip = blend(p.AccentDim, p.Panel, 64);
  p.SelectedText = p.Text;
  p.Tags = p.AccentDim;
  p.Button = p.AccentDim;
  return p;
}

double luminance(Colour c) {
  const auto linear = [](int v) {
    const double x = v / 255.0;
    return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  // Relative luminance of the sRGB channels, from 0 for black to 1 for white.
  return 0.2126 * linear(channel(c, 16)) + 0.7152 * linear(channel(c, 8)) + 0.0722 * linear(channel(c, 0));
}

double contrast(Colour a, Colour b) {
  const double la = luminance(a), lb = luminance(b);
  // The order of arguments does not matter, and the result runs from 1 for equal luminance to 21
  // for black against white (1.05 / 0.05).
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
