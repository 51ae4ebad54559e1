#pragma once

#include <cstdint>
#include <vector>

namespace simtest {

// Finds the embedded full-size JPEG of a raw file the way the catalogue does: CR2 by the
// single strip of directory 0 (tags 273/279), NEF by tags 513/514 of the first
// sub-directory named by tag 330. Empty when the file is no TIFF or the tags are missing
// or point outside the file.
std::vector<std::uint8_t> CR2Preview(const std::vector<std::uint8_t> &AFile);
std::vector<std::uint8_t> NEFPreview(const std::vector<std::uint8_t> &AFile);

} // namespace simtest
