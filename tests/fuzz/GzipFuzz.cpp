// gzip: any bytes as a gzip body (decoding stops at the output limit), and any bytes through
// gzip and back unchanged.

#include "fuzz/FuzzTargets.h"
#include "platform/Gunzip.h"

namespace zorvane::fuzz {

void fuzzGzip(std::string_view data) {
    GunzipEnd end = GunzipEnd::BrokenOff;
    const std::string decoded = GunzipBody(data, &end);
    fuzzCheck(decoded.size() <= kGunzipOutputLimit, "a gzip body decoded past the limit");

    const std::string packed = GzipBody(data);
    fuzzCheck(!packed.empty(), "gzip could not encode");
    const std::string unpacked = GunzipBody(packed, &end);
    fuzzCheck(end == GunzipEnd::Complete || data.size() > kGunzipOutputLimit,
              "a gzip body of our own did not decode completely");
    fuzzCheck(end != GunzipEnd::Complete || unpacked == data, "gzip and back changed the bytes");
}

} // namespace zorvane::fuzz
