/*
 * Turns records of named, typed fields into sealed files and back. encodeRecord writes a magic
 * tag, a two-byte version, a CBOR body and a CRC-32 over all of that; decodeChecked tests those
 * parts before it trusts the body and builds the fields. writeRecordFile and readRecordFile add
 * the disk access around them. Failures, including exceptions thrown while encoding or decoding,
 * come back as an error value or false with a message.
 */
#include "platform/storage/serializer.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/storage/crc32.h"
#include "platform/storage/storage.h"

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr std::uint8_t kMagic[4] = {'T', 'C', 'V', 'R'};
// The tag takes 4 bytes and the version 2, so the body starts at byte 6.
constexpr std::size_t kHeaderSize = sizeof kMagic + 2;
constexpr std::size_t kCrcSize = 4;
// A record is a map holding an array of field triples holding at most one list:
// anything nested deeper is not ours, and refusing it early keeps a crafted file
// from driving the recursive CBOR reader into a stack overflow.
constexpr int kMaxDepth = 8;

// The position in this table serves both as the SerialType value and as the index of the
// alternative in SerialValue, so all three must keep the same order. The names are stored in the
// files: changing one makes existing records fail with an unknown type.
const char* const kTypeNames[] = {"int", "float", "bool", "text", "int[]", "float[]", "bool[]", "text[]"};

/// The DOM builder of nlohmann with a nesting limit (static dispatch: sax_parse is a template).
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    // The false turns off exceptions in the base class. Parse errors set a flag instead, which
    // decodeChecked reads through is_errored.
    explicit DepthLimitedBuilder(Json& root) : Base(root, false) {}
    // Returning false makes sax_parse stop at once. A list inside a field is at depth 4 (map,
    // field array, triple, list), well within the limit.
    bool start_object(std::size_t n) { return ++depth_ <= kMaxDepth && Base::start_object(n); }
    bool start_array(std::size_t n) { return ++depth_ <= kMaxDepth && Base::start_array(n); }
    bool end_object() { --depth_; return Base::end_object(); }
    bool end_array() { --depth_; return Base::end_array(); }

private:
    // Counts the containers open at the moment, not those seen so far, so a long list of fields
    // does not use up the limit.
    int depth_ = 0;
};

// An absent text becomes null and an empty one "", so readText can tell them apart again.
Json textToJson(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// std::visit picks the overload for the type the variant holds, so a new alternative in
// SerialValue needs an overload here, a name in kTypeNames and a case in readValue.
Json valueToJson(const SerialValue& value) {
    struct Visitor {
        Json operator()(std::int32_t v) const { return Json(v); }
        Json operator()(float v) const { return Json(v); }
        Json operator()(bool v) const { return Json(v); }
        Json operator()(const std::optional<std::string>& v) const { return textToJson(v); }
        Json operator()(const std::vector<std::int32_t>& v) const { return Json(v); }
        Json operator()(const std::vector<float>& v) const { return Json(v); }
        // The loop variable turns each proxy of std::vector<bool> into a real bool before it is
        // stored.
        Json operator()(const std::vector<bool>& v) const {
            Json a = Json::array();
            for (bool b : v) a.push_back(b);
            return a;
        }
        Json operator()(const std::vector<std::optional<std::string>>& v) const {
            Json a = Json::array();
            for (const auto& t : v) a.push_back(textToJson(t));
            return a;
        }
    };
    return std::visit(Visitor{}, value);
}

// Element readers: each refuses a value of another kind, so a field comes back
// with exactly the type it was written with (an int never as a float).
bool readInt(const Json& j, std::int32_t& out) {
    // The unsigned case must come first, because is_number_integer is true for unsigned numbers
    // too. Read as signed, 18446744073709551615 would turn into -1 and pass the range test below.
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        // Values beyond 32 bits are refused, not cut: 2147483648 fails, while -2147483648 is still
        // accepted.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    return false;
}

bool readFloat(const Json& j, float& out) {
    // A whole number stored as an integer is refused even though it would convert.
    if (!j.is_number_float()) return false;
    // The library keeps floats as doubles. Each finite float fits a double exactly, so narrowing
    // gives back the value that was written.
    out = static_cast<float>(j.get<double>());
    return true;
}

bool readBool(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

bool readText(const Json& j, std::optional<std::string>& out) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

// Applies one element reader to a whole array. A single bad element fails the list and may leave
// `out` partly filled; readValue passes a local list and drops it in that case.
template <class T, class Reader>
bool readList(const Json& j, std::vector<T>& out, Reader read) {
    if (!j.is_array()) return false;
    out.clear();
    out.reserve(j.size());
    for (const Json& element : j) {
        T v{};
        if (!read(element, v)) return false;
        out.push_back(std::move(v));
    }
    return true;
}

// Each case reads into a local of the exact type and assigns it to `out` after success. That
// assignment selects the alternative in the variant, and a failed read leaves `out` as it was.
bool readValue(SerialType type, const Json& j, SerialValue& out) {
    switch (type) {
        case SerialType::Int: {
            std::int32_t v = 0;
            if (!readInt(j, v)) return false;
            out = v;
            return true;
        }
        case SerialType::Float: {
            float v = 0;
            if (!readFloat(j, v)) return false;
            out = v;
            return true;
        }
        case SerialType::Bool: {
            bool v = false;
            if (!readBool(j, v)) return false;
            out = v;
            return true;
        }
        case SerialType::Text: {
            std::optional<std::string> v;
            if (!readText(j, v)) return false;
            out = std::move(v);
            return true;
        }
        case SerialType::IntList: {
            std::vector<std::int32_t> v;
            if (!readList(j, v, readInt)) return false;
            out = std::move(v);
            return true;
        }
        case SerialType::FloatList: {
            std::vector<float> v;
            if (!readList(j, v, readFloat)) return false;
            out = std::move(v);
            return true;
        }
        case SerialType::BoolList: {
            // std::vector<bool> hands out proxies, so it is filled by hand.
            if (!j.is_array()) return false;
            std::vector<bool> v;
            for (const Json& element : j) {
                bool b = false;
                if (!readBool(element, b)) return false;
                v.push_back(b);
            }
            out = std::move(v);
            return true;
        }
        case SerialType::TextList: {
            std::vector<std::optional<std::string>> v;
            if (!readList(j, v, readText)) return false;
            out = std::move(v);
            return true;
        }
    }
    // Reached when `type` holds a number outside the enumeration.
    return false;
}

// The reverse of kTypeNames: the position of the matching name becomes the type, and an unknown
// name leaves `out` alone.
bool typeFromName(const std::string& name, SerialType& out) {
    for (std::size_t i = 0; i < std::size(kTypeNames); ++i)
        if (name == kTypeNames[i]) {
            out = static_cast<SerialType>(i);
            return true;
        }
    return false;
}

SerialReadResult corrupt(const std::string& message) {
    SerialReadResult r;
    r.error = SerialError::Corrupt;
    r.message = message;
    return r;
}

// Reads the lowest byte first: 78 56 34 12 in hex gives 0x12345678. Each byte is widened before
// the shift, as shifting a promoted int by 24 could reach its sign bit.
std::uint32_t readLe32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The checks run from cheap to costly, and each relies on those before it: the length makes the
// header and checksum readable, and the checksum must match before the version and body are
// interpreted.
SerialReadResult decodeChecked(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return corrupt("the file is empty");
    // The smallest accepted size is 6 + 4 + 1 = 11 bytes: header, checksum and at least one byte
    // of body.
    if (bytes.size() < kHeaderSize + kCrcSize + 1)
        return corrupt("the file is too short to be a record (" + std::to_string(bytes.size()) + " bytes)");
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return corrupt("not a Tucunavi record file");
    // The checksum covers everything before itself, header included, so an altered version number
    // is caught as well.
    const std::size_t bodyEnd = bytes.size() - kCrcSize;
    if (crc32(bytes.data(), bodyEnd) != readLe32(bytes.data() + bodyEnd))
        return corrupt("the checksum does not match: the file is truncated or altered");
    // The version is stored low byte first: bytes 1 and 0 mean version 1. Versions from 1 to the
    // current one go on to the same body reader, so a change of layout needs a branch on this
    // number.
    const std::uint16_t version = static_cast<std::uint16_t>(bytes[4] | bytes[5] << 8);
    if (version == 0 || version > kSerialFormatVersion)
        return corrupt("record format version " + std::to_string(version) + " is not supported by this build (" +
                       std::to_string(kSerialFormatVersion) + ")");

    Json root;
    DepthLimitedBuilder builder(root);
    // The final true asks for strict parsing: the body must end exactly where the checksum begins,
    // and leftover bytes make it invalid.
    const bool parsed = Json::sax_parse(bytes.begin() + kHeaderSize, bytes.begin() + static_cast<long>(bodyEnd),
                                        &builder, nlohmann::json::input_format_t::cbor, true);
    if (!parsed || builder.is_errored()) return corrupt("the record body is not valid");

    if (!root.is_object()) return corrupt("the record body is not a map");
    // find gives end() for a missing key, and the test below compares with it before it looks at
    // the type.
    auto cls = root.find("class");
    auto fields = root.find("fields");
    if (cls == root.end() || !cls->is_string() || fields == root.end() || !fields->is_array())
        return corrupt("the record has no class name or no field list");

    SerialReadResult result;
    result.record.className = cls->get<std::string>();
    result.record.fields.reserve(fields->size());
    for (const Json& f : *fields) {
        // Counts from 0 and names the field by position, since its name has not been checked yet.
        const std::string where = "field " + std::to_string(result.record.fields.size());
        // The size is tested before the elements are indexed; the order of these conditions
        // matters.
        if (!f.is_array() || f.size() != 3 || !f[0].is_string() || !f[1].is_string())
            return corrupt(where + " is not a name, type and value");
        SerialField field;
        field.name = f[0].get<std::string>();
        SerialType type{};
        if (!typeFromName(f[1].get<std::string>(), type))
            return corrupt("field \"" + field.name + "\" has an unknown type");
        if (!readValue(type, f[2], field.value))
            return corrupt("field \"" + field.name + "\" does not hold a value of its type " + kTypeNames[int(type)]);
        result.record.fields.push_back(std::move(field));
    }
    return result;
}

}  // namespace

const char* serialTypeName(SerialType type) {
    auto i = static_cast<std::size_t>(type);
    // A number outside the table gives "?", so the result can always be printed.
    return i < std::size(kTypeNames) ? kTypeNames[i] : "?";
}

// Searches in order, so the first of two fields with the same name wins. The pointer refers into
// `fields` and is no longer valid once that vector reallocates or is destroyed.
const SerialField* SerialRecord::find(const std::string& name) const {
    for (const SerialField& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

// Writes the layout that decodeChecked reads, so the two must change together. Fields keep their
// order, and duplicate names are written as they are.
std::vector<std::uint8_t> encodeRecord(const SerialRecord& record) {
    Json fields = Json::array();
    // Each field becomes a triple such as ["volume", "float", 0.5]. The type name comes from the
    // alternative held, so it agrees with the value.
    for (const SerialField& f : record.fields)
        fields.push_back(Json::array({f.name, kTypeNames[f.value.index()], valueToJson(f.value)}));
    Json root = Json::object();
    root["class"] = record.className;
    root["fields"] = std::move(fields);

    std::vector<std::uint8_t> out(kMagic, kMagic + sizeof kMagic);
    out.push_back(static_cast<std::uint8_t>(kSerialFormatVersion & 0xFF));
    out.push_back(static_cast<std::uint8_t>(kSerialFormatVersion >> 8));
    // to_cbor appends to `out`, so the header written above stays in front.
    Json::to_cbor(root, out);
    // The checksum is taken before its own bytes are added, and they go out lowest first to match
    // readLe32.
    const std::uint32_t crc = crc32(out.data(), out.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return out;
}

SerialReadResult decodeRecord(const std::vector<std::uint8_t>& bytes) {
    // The checks above should leave nothing for nlohmann to throw, but no
    // exception may leave the reader: a damaged save must stay a value.
    try {
        return decodeChecked(bytes);
    } catch (const std::exception& e) {
        return corrupt(std::string("the record cannot be read: ") + e.what());
    }
}

bool writeRecordFile(const std::string& path, const SerialRecord& record, std::string* error,
                     FileWriteError* kind) {
    std::vector<std::uint8_t> bytes;
    // An exception while encoding becomes an ordinary failure before the disk is touched, so an
    // existing file at `path` stays as it was.
    try {
        bytes = encodeRecord(record);
    } catch (const std::exception& e) {
        if (error) *error = std::string("cannot encode the record: ") + e.what();
        if (kind) *kind = FileWriteError::Other;
        return false;
    }
    return writeFileAtomic(path, bytes, error, kind);
}

// Reads, decodes and checks the class in one call. On each failure the returned record is empty,
// so a caller cannot pick up half-read fields.
SerialReadResult readRecordFile(const std::string& path, const std::string& expectedClass) {
    std::vector<std::uint8_t> bytes;
    std::string why;
    SerialReadResult result;
    switch (readFileBytes(path, bytes, &why)) {
        // Missing is kept apart from the other failures so that callers can take it as a first
        // start; Preferences does so.
        case FileReadStatus::Missing:
            result.error = SerialError::Missing;
            result.message = "no file at " + path;
            return result;
        case FileReadStatus::Unreadable:
            result.error = SerialError::Unreadable;
            result.message = "cannot read " + path + ": " + why;
            return result;
        case FileReadStatus::NoPermission:
            result.error = SerialError::NoPermission;
            result.message = "no permission to read " + path + ": " + why;
            return result;
        case FileReadStatus::Ok:
            break;
    }
    result = decodeRecord(bytes);
    if (!result.ok()) {
        // The decoder knows just the bytes, so the path is put in front of its message here.
        result.message = path + ": " + result.message;
        result.record = {};
        return result;
    }
    // An empty `expectedClass` accepts a record of any class. Otherwise the name must match
    // exactly, and an intact record of another class is reported as WrongClass, not Corrupt.
    if (!expectedClass.empty() && result.record.className != expectedClass) {
        result.error = SerialError::WrongClass;
        result.message = path + " holds a " + result.record.className + " record, not a " + expectedClass;
        result.record = {};
    }
    return result;
}

}  // namespace engine
