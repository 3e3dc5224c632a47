// gzip: any bytes as a gzip body (decoding stays bounded: libFuzzer's memory limit catches a
// body that inflates without end), and any bytes through gzip and back unchanged.

#include "fuzz/FuzzTargets.h"
#include "platform/Gunzip.h"

namespace zorvane::fuzz {

void fuzzGzip(std::string_view data) {
    bool complete = false;
    const std::string decoded = GunzipBody(data, &complete);
    fuzzCheck(complete || decoded.size() <= 64u * 1024 * 1024, "a broken gzip body decoded huge");

    const std::string packed = GzipBody(data);
    fuzzCheck(!packed.empty(), "gzip could not encode");
    const std::string unpacked = GunzipBody(packed, &complete);
    fuzzCheck(complete, "a gzip body of our own did not decode completely");
    fuzzCheck(unpacked == data, "gzip and back changed the bytes");
}

} // namespace zorvane::fuzz
