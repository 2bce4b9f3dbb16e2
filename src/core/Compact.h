#pragma once

namespace Module1 {
// Closes the show database and compacts its file in place. Any failure ends it silently and
// leaves the file as it was: while another program holds the file, nothing changes. On a
// PostgreSQL server it only closes: the server keeps its own files.
void CompactDatabase();
} // namespace Module1
