/*
 * GunzipBody feeds the input to inflate in 8 KiB chunks and appends each 8 KiB of output until the
 * stream ends, turns faulty, makes no progress or passes the limit. GzipBody compresses everything
 * in one deflate call into a buffer sized by deflateBound.
 */
#include "platform/Gunzip.h"

#include <algorithm>
#include <zlib.h>

namespace zorvane {

std::string GunzipBody(std::string_view data, GunzipEnd* end, std::size_t limit) {
    // Starts as BrokenOff, and only Z_STREAM_END turns it into Complete.
    GunzipEnd ending = GunzipEnd::BrokenOff;
    z_stream stream{};
    // 16 + MAX_WBITS: expect the gzip header and trailer around the deflate data.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        if (end)
            *end = ending;
        return {};
    }
    std::string output;
    char buffer[8192];
    std::size_t position = 0;
    for (;;) {
        // Once all input is used, the chunk is zero, but inflate still runs so that it can drain
        // pending output.
        const std::size_t chunk = std::min<std::size_t>(data.size() - position, 8192);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + position));
        stream.avail_in = static_cast<uInt>(chunk);
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        const int status = inflate(&stream, Z_SYNC_FLUSH);
        const std::size_t used = chunk - stream.avail_in;
        const std::size_t written = sizeof buffer - stream.avail_out;
        // The subtraction cannot wrap, because output.size() stays at or below the limit.
        if (written > limit - output.size()) {
            ending = GunzipEnd::TooLarge;
            output.clear();
            break;
        }
        output.append(buffer, written);
        position += used;
        if (status == Z_STREAM_END)
            ending = GunzipEnd::Complete;
        // Input that ends mid-stream leaves inflate with nothing to read or write, so `used` and
        // `written` are both 0 and the loop stops with BrokenOff and the partial output.
        if (status != Z_OK || (used == 0 && written == 0))
            break; // the end of the stream, a fault, or no further progress
    }
    inflateEnd(&stream);
    if (end)
        *end = ending;
    return output;
}

std::string GzipBody(std::string_view text) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound covers the whole stream, so one Z_FINISH call writes all of it.
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // total_out is the count deflate wrote, so the spare room is trimmed away.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

} // namespace zorvane
