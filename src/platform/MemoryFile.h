#pragma once

// A private in-memory byte stream of typed values, the hand-over between the caller of a
// worker and the worker (see WorkerCall.h). Values are read back in the order and with the
// types they were written; a read of the wrong type or past the end gives nothing and leaves
// the position where it was. The byte encoding is internal to the process.
//
// Not thread-safe: one thread at a time, which WorkerCall guarantees.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

class MemoryFile {
public:
    void writeInt(std::int32_t value);
    void writeDouble(double value);
    void writeText(std::string_view value);
    void writeBytes(std::string_view value);
    void writeBool(bool value);

    std::optional<std::int32_t> readInt();
    std::optional<double> readDouble();
    std::optional<std::string> readText();
    std::optional<std::string> readBytes();
    std::optional<bool> readBool();

    void seekStart() { m_position = 0; }
    // Empties the stream (truncate to length 0).
    void truncate();
    std::size_t size() const { return m_bytes.size(); }
    std::size_t position() const { return m_position; }

private:
    enum class Tag : char { Int = 'i', Double = 'd', Text = 't', Bytes = 'b', Bool = 'o' };
    void writeRaw(Tag tag, const void* data, std::size_t size);
    void writeParts(Tag tag, const void* first, std::size_t firstSize, const void* second,
                    std::size_t secondSize);
    void writeSized(Tag tag, std::string_view value);
    bool readRaw(Tag tag, void* data, std::size_t size);
    std::optional<std::string> readSized(Tag tag);

    std::string m_bytes;
    std::size_t m_position = 0;
};

} // namespace zorvane
