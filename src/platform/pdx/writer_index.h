// Secondary index file pieces (part of the writer).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdx/image.h"
#include "platform/pdx/writer.h"

namespace pdx::writer {

// The X file's header: the one read from disk when it still fits LAYOUT, else a new one.
std::string indexFileHeader(const TableImage& image, const SecondaryIndex& index, const IndexLayout& layout,
                            const std::string& xPath);

// The X file's records, one after the other, for the table's RECORDS (primary order)
// taken in ORDER (positions into RECORDS); DATACAPACITY = records per .DB block, for the
// block hints.
std::string indexRecords(const TableImage& image, const IndexLayout& layout, const IndexInfo& index,
                         const std::vector<std::string_view>& records, const std::vector<std::uint32_t>& order,
                         int dataCapacity);

}  // namespace pdx::writer
