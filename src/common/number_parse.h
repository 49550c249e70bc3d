// Reading numbers from texts the way the program's boxes are read: "0" is put
// in front of the box's text and the result converted, so an empty box reads as
// 0 and any text that still is not a number fails with a ConversionError
// carrying the platform's message ("'01..2' is not a valid floating point
// value"). Handlers catch it in one place and show the message.
//
// Accepted number texts: optional sign, digits, optional "." and digits
// (at least one digit in all), optional exponent "E"/"e" with optional sign and
// digits, trailing blanks. No grouping, no hexadecimal, no NaN or infinity, no
// leading blanks; a value beyond the double range is an error.
// Pure functions; any thread.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace common {

// what(): the platform's English message, about the text converted ("0" in front
// included). typed(): the text as the person typed it, without that "0"; box(): the
// box's caption as the window shows it, when the reader was told (empty otherwise);
// wholeNumber(): a whole number was wanted. The window's sentence names those two.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(const std::string& message, std::string typed = {}, std::string box = {},
                           bool wholeNumber = false)
      : std::runtime_error(message), typed_(std::move(typed)), box_(std::move(box)), wholeNumber_(wholeNumber) {}

  const std::string& typed() const { return typed_; }
  const std::string& box() const { return box_; }
  bool wholeNumber() const { return wholeNumber_; }

 private:
  std::string typed_;
  std::string box_;
  bool wholeNumber_;
};

// The text as a real number, in the accepted shape above (no blank before it, blanks
// after it); nullopt when it is not one. Independent of the locale. The one number
// reader of the program: the data layer and the boxes both use it.
std::optional<double> parseFloat(std::string_view text);

// The text as a real number; throws ConversionError
// ("'<text>' is not a valid floating point value").
double toFloat(std::string_view text);

// The text as a whole number in the 32-bit range (optional sign, digits,
// trailing blanks); throws ConversionError ("'<text>' is not a valid integer value").
int toInteger(std::string_view text);

// A number box's text read as a number: toFloat("0" + text). BOX, the box's caption,
// goes into the error.
double readNumber(std::string_view boxText, std::string_view box = {});

// A number box's text read as a whole number: toInteger("0" + text).
int readWholeNumber(std::string_view boxText, std::string_view box = {});

// A data-aware box's text as its number field takes it: an empty box leaves the field
// empty, which reads as 0; any other text is converted as it stands, so a value shown
// with its minus in front ("-2", an outdoor temperature) reads as itself, where "0" put
// in front would refuse it. Throws ConversionError.
double readFieldNumber(std::string_view boxText, std::string_view box = {});

}  // namespace common
