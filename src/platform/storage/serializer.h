// The record serializer: a self-describing binary form carrying the class
// name and, for every field, its name, type and value.
// (Contract; the storage work implements it.)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

enum class SerialType { Int, Float, Bool, Text, IntList, FloatList, BoolList, TextList };

/// A field value. Text may be absent (null); so may each text of a text list.
using SerialValue = std::variant<std::int32_t, float, bool, std::optional<std::string>,
                                 std::vector<std::int32_t>, std::vector<float>, std::vector<bool>,
                                 std::vector<std::optional<std::string>>>;

struct SerialField {
    std::string name;
    SerialValue value;
    SerialType type() const { return static_cast<SerialType>(value.index()); }
};

/// One record: its class name and its fields in declared order.
struct SerialRecord {
    std::string className;
    std::vector<SerialField> fields;
    /// The field with this name, or nullptr.
    const SerialField* find(const std::string& name) const;
};

enum class SerialError {
    None,
    Missing,     ///< no such file
    Unreadable,  ///< the file exists but could not be read (permissions, I/O)
    Corrupt,     ///< not this format, truncated or altered
    WrongClass,  ///< a valid record of another class
};

struct SerialReadResult {
    SerialError error = SerialError::None;
    std::string message;  ///< plain explanation when error != None
    SerialRecord record;
    bool ok() const { return error == SerialError::None; }
};

std::vector<std::uint8_t> encodeRecord(const SerialRecord& record);
SerialReadResult decodeRecord(const std::vector<std::uint8_t>& bytes);

/// Writes the record to `path` atomically (temporary file, flush, rename).
/// On failure returns false, leaves any previous file intact and fills `error`.
bool writeRecordFile(const std::string& path, const SerialRecord& record, std::string* error = nullptr);
/// Reads a record; with a non-empty expectedClass a record of another class is WrongClass.
SerialReadResult readRecordFile(const std::string& path, const std::string& expectedClass = "");

}  // namespace engine
