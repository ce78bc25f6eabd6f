// app/dev_zip.h: writes a zip archive of files kept as they are (no
// compression), which every hosting site and unzip tool reads.
#pragma once
#include <string>
#include <vector>

struct ZipEntry {
    std::string name;   // the path inside the archive, with '/'
    std::string bytes;  // the file's content
};

// Writes the archive to `path`; false when it cannot be written or an entry
// is too large for a plain zip (4 GB).
bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries);
