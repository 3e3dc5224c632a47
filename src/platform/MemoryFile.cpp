/*
 * Each value is stored as a one-byte tag followed by its bytes copied as they lie in memory; text
 * and byte strings carry a 32-bit length before their characters. Every write goes through
 * writeParts, which lays the tag and up to two byte runs at the current position. Every read goes
 * through readRaw, which checks the bounds and the tag before it copies anything and moves the
 * position. readSized sets the position back when a stored length runs past the end, so a failed
 * read always leaves the position unchanged.
 */
#include "platform/MemoryFile.h"

#include <algorithm>
#include <cstring>

namespace zorvane {

void MemoryFile::writeRaw(Tag tag, const void* data, std::size_t size) {
    writeParts(tag, data, size, nullptr, 0);
}

// Writes the tag and two byte runs; writes overwrite from the current position and extend the
// stream as needed, like a file.
void MemoryFile::writeParts(Tag tag, const void* first, std::size_t firstSize, const void* second,
                            std::size_t secondSize) {
    // The position just past this value. An int written at position 0 ends at 0 + 1 + 4 + 0 = 5.
    const std::size_t end = m_position + 1 + firstSize + secondSize;
    if (m_bytes.size() < end) {
        // Capacity grows to at least double plus 64, so a series of small writes seldom
        // reallocates. For example, capacity 100 and end 105 reserve 264.
        if (m_bytes.capacity() < end)
            m_bytes.reserve(std::max<std::size_t>(end, 2 * m_bytes.capacity() + 64));
        // The stream is resized only when the value reaches past its end; a write in the middle
        // overwrites bytes and keeps whatever follows.
        m_bytes.resize(end);
    }
    char* at = m_bytes.data() + m_position;
    *at = static_cast<char>(tag);
    std::memcpy(at + 1, first, firstSize);
    // writeRaw passes a null second run, and memcpy must not be given a null pointer even with a
    // size of zero.
    if (secondSize != 0)
        std::memcpy(at + 1 + firstSize, second, secondSize);
    m_position = end;
}

void MemoryFile::writeSized(Tag tag, std::string_view value) {
    const auto length = static_cast<std::uint32_t>(value.size());
    writeParts(tag, &length, sizeof length, value.data(), value.size());
}

bool MemoryFile::readRaw(Tag tag, void* data, std::size_t size) {
    // When the bytes run out or the tag differs, nothing is copied and the position stays where it
    // was.
    if (m_position + 1 + size > m_bytes.size() || m_bytes[m_position] != static_cast<char>(tag))
        return false;
    std::memcpy(data, m_bytes.data() + m_position + 1, size);
    m_position += 1 + size;
    return true;
}

std::optional<std::string> MemoryFile::readSized(Tag tag) {
    std::uint32_t length = 0;
    const std::size_t start = m_position;
    if (!readRaw(tag, &length, sizeof length))
        return std::nullopt;
    // The length comes from the stream and may exceed what is left. For example, position 5 after
    // the length, length 10 and size 8 give 15 > 8, so the tag and the length are unread again.
    if (m_position + length > m_bytes.size()) {
        m_position = start;
        return std::nullopt;
    }
    std::string value = m_bytes.substr(m_position, length);
    m_position += length;
    return value;
}

void MemoryFile::writeInt(std::int32_t value) {
    writeRaw(Tag::Int, &value, sizeof value);
}
void MemoryFile::writeDouble(double value) {
    writeRaw(Tag::Double, &value, sizeof value);
}
void MemoryFile::writeText(std::string_view value) {
    writeSized(Tag::Text, value);
}
void MemoryFile::writeBytes(std::string_view value) {
    writeSized(Tag::Bytes, value);
}
void MemoryFile::writeBool(bool value) {
    // Stored as 0 or 1; readBool treats any nonzero byte as true.
    const char byte = value ? 1 : 0;
    writeRaw(Tag::Bool, &byte, 1);
}

std::optional<std::int32_t> MemoryFile::readInt() {
    std::int32_t value = 0;
    return readRaw(Tag::Int, &value, sizeof value) ? std::optional(value) : std::nullopt;
}

std::optional<double> MemoryFile::readDouble() {
    double value = 0;
    return readRaw(Tag::Double, &value, sizeof value) ? std::optional(value) : std::nullopt;
}

std::optional<std::string> MemoryFile::readText() {
    return readSized(Tag::Text);
}
std::optional<std::string> MemoryFile::readBytes() {
    return readSized(Tag::Bytes);
}

std::optional<bool> MemoryFile::readBool() {
    char byte = 0;
    return readRaw(Tag::Bool, &byte, 1) ? std::optional(byte != 0) : std::nullopt;
}

// Also resets the position; seekStart only rewinds.
void MemoryFile::truncate() {
    m_bytes.clear();
    m_position = 0;
}

} // namespace zorvane
