// The error box's words for an error of the table engine or the data layer: a short
// Persian sentence naming the table or field as the person knows it, and the engine's
// English message as the details (shown under "details" in the box and written to the
// log).
//
// The platform knows tables and fields only by their stored names ("Bank1.DB",
// "NAME"); the program hands over how to say them in Persian with setErrorNames(). Any
// other exception keeps its own text (the program's own errors already speak Persian).
//
// User-interface thread only (setErrorNames); errorMessage itself is pure.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <string>

namespace ui {

struct ErrorMessage {
  QString text;     // what the box says
  QString details;  // the engine's own message; empty when TEXT is already all of it
};

// How the program names its tables and fields to a person. TABLE is a file name as the
// engine gives it (with or without folder and extension, any case). An empty answer
// falls back to the stored name.
struct ErrorNames {
  std::function<QString(const std::string& table)> table;
  std::function<QString(const std::string& table, const std::string& field)> field;
};
void setErrorNames(ErrorNames names);

ErrorMessage errorMessage(const std::exception_ptr& error);

}  // namespace ui
