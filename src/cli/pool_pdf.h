// Writes the pool report of RECORD (its company and engineer as given) to the PDF file
// PATH, or to OUT when PATH is "-"; LOGO is the logo picture, empty for Ziv_Irav.jpg
// beside the executable. A logo that cannot be read is reported on stderr and the report
// is written without it. Throws std::runtime_error when the file cannot be written,
// pool::CalculationError when the record cannot be calculated.
#pragma once

#include <ostream>
#include <string>

#include "rows/pool_record.h"

namespace cli {

void writePoolPdf(const pool::PoolRecord& record, const std::string& path, const std::string& logo, std::ostream& out);

}  // namespace cli
