// The record serializer: a self-describing binary form carrying the class
// name and, for every field, its name, type and value.
//
// File layout: 4 magic bytes "TCVR", the format version (2 bytes, little
// endian), a CBOR map {"class": name, "fields": [[name, type tag, value], ...]},
// and a CRC32 (4 bytes, little endian) of everything before it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/storage/storage.h"

namespace engine {

/// Field types, in the order of the SerialValue alternatives.
enum class SerialType { Int, Float, Bool, Text, IntList, FloatList, BoolList, TextList };

/// A field value. Text may be absent (null); so may each text of a text list.
using SerialValue = std::variant<std::int32_t, float, bool, std::optional<std::string>,
                                 std::vector<std::int32_t>, std::vector<float>, std::vector<bool>,
                                 std::vector<std::optional<std::string>>>;

/// One named field of a record.
struct SerialField {
    std::string name;
    SerialValue value;
    SerialType type() const { return static_cast<SerialType>(value.index()); }
};

/// One record: its class name and its fields in declared order.
struct SerialRecord {
    std::string className;
    std::vector<SerialField> fields;
    /// The first field with this name, or nullptr.
    const SerialField* find(const std::string& name) const;
};

/// Why a record could not be read.
enum class SerialError {
    None,
    Missing,     ///< no such file
    Unreadable,    ///< the file exists but could not be read (I/O, not a file)
    NoPermission,  ///< the file exists but this user may not read it
    Corrupt,     ///< not this format, truncated or altered
    WrongClass,  ///< a valid record of another class
};

/// The outcome of a read: a record, or an error with a plain message.
struct SerialReadResult {
    SerialError error = SerialError::None;
    std::string message;  ///< plain explanation when error != None
    SerialRecord record;
    bool ok() const { return error == SerialError::None; }
};

/// Format version written by this build; files of a newer version are refused.
constexpr std::uint16_t kSerialFormatVersion = 1;

/// The type tag stored in files for this type ("int", "float", ..., "text[]").
const char* serialTypeName(SerialType type);

/// Encodes a record into the file layout above.
std::vector<std::uint8_t> encodeRecord(const SerialRecord& record);
/// Decodes bytes made by encodeRecord; anything else is Corrupt. Never throws.
SerialReadResult decodeRecord(const std::vector<std::uint8_t>& bytes);

/// Writes the record to `path` atomically (temporary file, flush, rename).
/// On failure returns false, leaves any previous file intact and fills `error`
/// and `kind` (see writeFileAtomic).
bool writeRecordFile(const std::string& path, const SerialRecord& record, std::string* error = nullptr,
                     FileWriteError* kind = nullptr);
/// Reads a record; with a non-empty expectedClass a record of another class is WrongClass.
SerialReadResult readRecordFile(const std::string& path, const std::string& expectedClass = "");

}  // namespace engine
