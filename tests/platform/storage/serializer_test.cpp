/*
 * Checks the format of saved records, first in memory and then on disk. The bytes are a
 * four-letter mark, a two-byte version, a CBOR body with a class name and a list of fields, and a
 * CRC-32 over all that comes before it. Good records must come back with the same types and
 * values, while bad bytes must give an error. Helpers build bodies by hand and seal them with a
 * correct checksum, so that faults deeper inside are reached. The file tests add missing files,
 * failed writes and leftovers of interrupted ones.
 */
#include "platform/storage/serializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/storage/crc32.h"
#include "storage_test_support.h"

namespace {

using namespace engine;
using storagetest::TempDir;

using Text = std::optional<std::string>;

SerialField field(const std::string& name, SerialValue value) { return SerialField{name, std::move(value)}; }

/// One field of every type, with the awkward values of each.
SerialRecord everyType() {
    // The order of the fields counts, as expectSameRecord compares them by position.
    SerialRecord r;
    r.className = "Partida";
    r.fields = {
        field("Moedas", std::int32_t{1000000}),
        field("Mínimo", std::numeric_limits<std::int32_t>::min()),
        field("Máximo", std::numeric_limits<std::int32_t>::max()),
        field("Sentido", std::int32_t{-1}),
        field("Combustivel", 0.1f),
        field("Inteiro", 3.0f),  // a float with an integral value stays a float
        field("Negativo", -0.0f),
        field("Infinito", std::numeric_limits<float>::infinity()),
        field("EmViagem", true),
        field("Desligado", false),
        field("Nome", Text("Preparação")),
        field("Vazio", Text("")),
        field("Ausente", Text()),
        field("Cores", std::vector<std::int32_t>{3, 0, -12, std::numeric_limits<std::int32_t>::max()}),
        field("SemCores", std::vector<std::int32_t>{}),
        field("Pesos", std::vector<float>{1.5f, -2.25f, 1e-30f}),
        field("Flags", std::vector<bool>{true, false, true}),
        field("Nomes", std::vector<Text>{Text("Barco"), Text(), Text(""), Text("Galões")}),
        field("SemNomes", std::vector<Text>{}),
        field("", std::int32_t{7}),  // even an empty name survives
    };
    return r;
}

// Plain == would call -0.0 and 0.0 equal and a NaN different from itself. Comparing the bytes
// catches a lost sign and any rounding.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expectSameRecord(const SerialRecord& expected, const SerialRecord& actual) {
    EXPECT_EQ(expected.className, actual.className);
    // The loop indexes both lists with one counter, so unequal lengths must stop the function
    // here.
    ASSERT_EQ(expected.fields.size(), actual.fields.size());
    for (std::size_t i = 0; i < expected.fields.size(); ++i) {
        const SerialField& e = expected.fields[i];
        const SerialField& a = actual.fields[i];
        SCOPED_TRACE("field " + e.name);
        EXPECT_EQ(e.name, a.name);
        // std::get throws when the variant holds another type, so a mismatch has to end the
        // function before the values are read.
        ASSERT_EQ(e.type(), a.type());
        if (e.type() == SerialType::Float) {
            EXPECT_TRUE(sameBits(std::get<float>(e.value), std::get<float>(a.value)));
        } else if (e.type() == SerialType::FloatList) {
            const auto& ev = std::get<std::vector<float>>(e.value);
            const auto& av = std::get<std::vector<float>>(a.value);
            ASSERT_EQ(ev.size(), av.size());
            for (std::size_t k = 0; k < ev.size(); ++k) EXPECT_TRUE(sameBits(ev[k], av[k]));
        } else {
            // For the other types the variant's own equality is exact, and with texts it tells an
            // absent one from an empty one.
            EXPECT_TRUE(e.value == a.value);
        }
    }
}

std::vector<std::uint8_t> seal(std::vector<std::uint8_t> bodyWithHeader) {
    // The checksum covers the header as well as the body, so it has to be computed before its own
    // bytes are added.
    std::uint32_t crc = crc32(bodyWithHeader.data(), bodyWithHeader.size());
    // Lowest byte first: a checksum of 0x11223344 is appended as 44, 33, 22, 11.
    for (int i = 0; i < 4; ++i) bodyWithHeader.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return bodyWithHeader;
}

/// A file with a correct header and checksum around any CBOR body: what a
/// buggy or hostile writer could produce.
std::vector<std::uint8_t> sealedBody(const nlohmann::json& body, std::uint16_t version = kSerialFormatVersion) {
    // The version goes low byte first as well, so version 1 is stored as 1, 0.
    std::vector<std::uint8_t> out = {'T', 'C', 'V', 'R', static_cast<std::uint8_t>(version & 0xFF),
                                     static_cast<std::uint8_t>(version >> 8)};
    // This form of to_cbor appends to the vector, which keeps the header in front.
    nlohmann::json::to_cbor(body, out);
    return seal(out);
}

TEST(Serializer, RoundTripKeepsEveryTypeAndValue) {
    const SerialRecord original = everyType();
    SerialReadResult r = decodeRecord(encodeRecord(original));
    ASSERT_TRUE(r.ok()) << r.message;
    expectSameRecord(original, r.record);
    EXPECT_TRUE(std::isinf(std::get<float>(r.record.find("Infinito")->value)));
    EXPECT_FALSE(std::get<Text>(r.record.find("Ausente")->value).has_value());
    EXPECT_EQ(std::get<Text>(r.record.find("Vazio")->value), Text(""));
}

TEST(Serializer, NanFloatRoundTripsAsNan) {
    SerialRecord r{"X", {field("f", std::numeric_limits<float>::quiet_NaN())}};
    SerialReadResult back = decodeRecord(encodeRecord(r));
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back.record.fields[0].type(), SerialType::Float);
    // A NaN equals nothing, not even itself, so the test asks for the property and leaves the
    // exact bits open.
    EXPECT_TRUE(std::isnan(std::get<float>(back.record.fields[0].value)));
}

TEST(Serializer, FindReturnsFirstFieldOfThatName) {
    SerialRecord r = everyType();
    ASSERT_NE(r.find("Cores"), nullptr);
    EXPECT_EQ(r.find("Cores")->type(), SerialType::IntList);
    EXPECT_EQ(r.find("Nada"), nullptr);
}

TEST(Serializer, EmptyRecordRoundTrips) {
    SerialRecord r{"Configuracoes", {}};
    SerialReadResult back = decodeRecord(encodeRecord(r));
    ASSERT_TRUE(back.ok()) << back.message;
    EXPECT_EQ(back.record.className, "Configuracoes");
    EXPECT_TRUE(back.record.fields.empty());
}

TEST(Serializer, EveryTruncationIsCorrupt) {
    const auto bytes = encodeRecord(everyType());
    // Runs from no bytes at all to one short of the whole, so the cuts fall in the mark, the
    // version, the body and the checksum.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(size));
        SerialReadResult r = decodeRecord(cut);
        ASSERT_EQ(r.error, SerialError::Corrupt) << "truncated to " << size;
        EXPECT_FALSE(r.message.empty());
    }
}

TEST(Serializer, EveryAlteredByteIsCorrupt) {
    const auto bytes = encodeRecord(everyType());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Flips the lowest bit, the highest bit or all eight. XOR with a non-zero value always
        // changes the byte, and a CRC-32 detects any change confined to one byte, so no position
        // may slip through.
        for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            auto altered = bytes;
            altered[i] ^= flip;
            ASSERT_EQ(decodeRecord(altered).error, SerialError::Corrupt) << "byte " << i << " ^ " << int(flip);
        }
    }
}

TEST(Serializer, AppendedBytesAreCorrupt) {
    auto bytes = encodeRecord(everyType());
    // Even a zero byte behind the checksum must not be skipped as padding.
    bytes.push_back(0);
    EXPECT_EQ(decodeRecord(bytes).error, SerialError::Corrupt);
}

struct BadFile {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* because;  ///< part of the message: the case fails for its own reason
};

std::vector<std::uint8_t> textBytes(const std::string& s) { return {s.begin(), s.end()}; }

nlohmann::json recordBody(nlohmann::json fields) {
    // nlohmann turns a brace list made up of pairs that start with a text into an object, so this
    // is a map with two keys. For the same reason the two-item field in the cases below is wrapped
    // in json::array: as bare braces it would become a map instead of a short list.
    return {{"class", "Partida"}, {"fields", std::move(fields)}};
}

/// A sealed record whose one field value is an array nested `depth` deep, built
/// byte by byte (nlohmann itself would recurse that deep to write it).
std::vector<std::uint8_t> deeplyNested(int depth) {
    // 0xA2 opens a CBOR map of two pairs, here class and fields. The version bytes need no cast,
    // since braces accept a constant that fits.
    std::vector<std::uint8_t> v = {'T', 'C', 'V', 'R', kSerialFormatVersion & 0xFF, kSerialFormatVersion >> 8, 0xA2};
    auto text = [&](const std::string& t) {
        // CBOR keeps the length of a text of up to 23 bytes in its first byte: class has 5 letters
        // and starts with 0x65. A longer text would need another form.
        v.push_back(static_cast<std::uint8_t>(0x60 + t.size()));
        v.insert(v.end(), t.begin(), t.end());
    };
    text("class");
    text("Partida");
    text("fields");
    v.push_back(0x81);  // one field
    v.push_back(0x83);  // name, type, value
    text("Cores");
    text("int[]");
    // Each 0x81 opens an array of one item, which is the next array, and the 0x00 at the end is
    // the integer zero in the innermost one. A decoder that recursed for each level could run out
    // of stack at the 200000 levels used below.
    v.insert(v.end(), static_cast<std::size_t>(depth), 0x81);
    v.push_back(0x00);
    return seal(v);
}

// Each of these must come back as Corrupt with a message: never a crash, an
// exception, or a record with a field of the wrong type.
TEST(Serializer, ForeignAndMalformedFilesAreCorrupt) {
    using nlohmann::json;
    // Shared by the cases where the type tag is known but the value does not fit it.
    const char* const wrongValue = "does not hold a value of its type";
    // Bodies made with sealedBody carry a valid checksum, so the decoder gets as far as the fault
    // the case names. The two integers out of range lie one step beyond the 32-bit limits of
    // -2147483648 and 2147483647. A whole number under a float tag is refused, not converted.
    const std::vector<BadFile> cases = {
        {"empty file", {}, "empty"},
        {"text file", textBytes("Moedas=1000000\n"), "not a Tucunavi"},
        {"PNG header", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R'},
         "not a Tucunavi"},
        {"bare CBOR", json::to_cbor(recordBody(json::array())), "not a Tucunavi"},
        {"newer format version", sealedBody(recordBody(json::array()), kSerialFormatVersion + 1), "version 2"},
        {"version zero", sealedBody(recordBody(json::array()), 0), "version 0"},
        {"body not a map", sealedBody(json::array({1, 2})), "not a map"},
        {"class not a text", sealedBody({{"class", 3}, {"fields", json::array()}}), "no class name"},
        {"no field list", sealedBody({{"class", "Partida"}}), "no field list"},
        {"field not a triple", sealedBody(recordBody(json::array({json::array({"Moedas", "int"})}))),
         "not a name, type and value"},
        {"unknown type tag", sealedBody(recordBody({{"Moedas", "long", 1}})), "unknown type"},
        {"int tag with a float", sealedBody(recordBody({{"Moedas", "int", 1.5}})), wrongValue},
        {"float tag with an int", sealedBody(recordBody({{"Peso", "float", 2}})), wrongValue},
        {"int above 32 bits", sealedBody(recordBody({{"Moedas", "int", 2147483648LL}})), wrongValue},
        {"int below 32 bits", sealedBody(recordBody({{"Moedas", "int", -2147483649LL}})), wrongValue},
        {"bool tag with an int", sealedBody(recordBody({{"EmViagem", "bool", 1}})), wrongValue},
        {"text tag with a number", sealedBody(recordBody({{"Nome", "text", 5}})), wrongValue},
        {"list tag with a scalar", sealedBody(recordBody({{"Cores", "int[]", 5}})), wrongValue},
        {"int list with a text", sealedBody(recordBody({{"Cores", "int[]", {1, "2"}}})), wrongValue},
        {"text list with a number", sealedBody(recordBody({{"Nomes", "text[]", {"a", 1}}})), wrongValue},
        {"bool list with null", sealedBody(recordBody({{"Flags", "bool[]", {true, nullptr}}})), wrongValue},
        {"binary instead of text", sealedBody(recordBody({{"Nome", "text", json::binary({1, 2, 3})}})), wrongValue},
        {"deep nesting", deeplyNested(200000), "not valid"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        SerialReadResult r = decodeRecord(c.bytes);
        EXPECT_EQ(r.error, SerialError::Corrupt);
        EXPECT_NE(r.message.find(c.because), std::string::npos) << r.message;
        // A fault found midway must not leave fields in the result that a caller could take for
        // good data.
        EXPECT_TRUE(r.record.fields.empty());
    }
}

TEST(Serializer, SealedBodyOfOurOwnShapeIsAccepted) {
    // Guards the test above: its hand-made files differ from real ones only in
    // the one detail each case names.
    auto fields = nlohmann::json::array({{"Moedas", "int", 5}, {"Nomes", "text[]", {"a", nullptr}}});
    SerialReadResult r = decodeRecord(sealedBody(recordBody(fields)));
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(std::get<std::int32_t>(r.record.find("Moedas")->value), 5);
}

// --- files -------------------------------------------------------------------

TEST(SerializerFile, WriteThenReadWithExpectedClass) {
    TempDir dir;
    const std::string path = dir / "Partida.save";
    std::string error;
    ASSERT_TRUE(writeRecordFile(path, everyType(), &error)) << error;
    // The temporary name is used only during the write, so a finished one leaves nothing there.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    SerialReadResult r = readRecordFile(path, "Partida");
    ASSERT_TRUE(r.ok()) << r.message;
    expectSameRecord(everyType(), r.record);
}

TEST(SerializerFile, MissingWrongClassUnreadable) {
    TempDir dir;
    EXPECT_EQ(readRecordFile(dir / "Progresso.save").error, SerialError::Missing);
    // A missing directory counts as a missing file, not as a read error.
    EXPECT_EQ(readRecordFile(dir / "no/such/dir/Progresso.save").error, SerialError::Missing);

    ASSERT_TRUE(writeRecordFile(dir / "Config.save", SerialRecord{"Configuracoes", {}}));
    SerialReadResult wrong = readRecordFile(dir / "Config.save", "DadosGerais");
    EXPECT_EQ(wrong.error, SerialError::WrongClass);
    // The message has to give the class that was found in the file.
    EXPECT_NE(wrong.message.find("Configuracoes"), std::string::npos);
    EXPECT_TRUE(readRecordFile(dir / "Config.save").ok()) << "no expected class: any class is fine";

    // A directory under the file's name exists but can't be read as a file, which must not be
    // mistaken for Missing: the two errors tell a caller different things.
    std::filesystem::create_directory(dir / "Partida.save");
    EXPECT_EQ(readRecordFile(dir / "Partida.save").error, SerialError::Unreadable);
}

TEST(SerializerFile, DamagedFileOnDiskIsCorruptAndNamed) {
    TempDir dir;
    const std::string path = dir / "Progresso.save";
    ASSERT_TRUE(writeRecordFile(path, everyType()));
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    SerialReadResult r = readRecordFile(path, "Partida");
    EXPECT_EQ(r.error, SerialError::Corrupt);
    // The path has to be added by the file reader, as decodeRecord is given only bytes.
    EXPECT_NE(r.message.find(path), std::string::npos);
}

TEST(SerializerFile, FailedWriteKeepsPreviousFile) {
    TempDir dir;
    const std::string path = dir / "Progresso.save";
    // The amounts differ so that the read at the end shows which write is on disk.
    SerialRecord first{"DadosGerais", {field("Moedas", std::int32_t{100})}};
    SerialRecord second{"DadosGerais", {field("Moedas", std::int32_t{200})}};
    ASSERT_TRUE(writeRecordFile(path, first));

    // Something in the way of the temporary file makes the write fail before
    // anything touches the real one.
    std::filesystem::create_directory(path + ".tmp");
    std::string error;
    EXPECT_FALSE(writeRecordFile(path, second, &error));
    EXPECT_FALSE(error.empty());
    SerialReadResult r = readRecordFile(path, "DadosGerais");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(std::get<std::int32_t>(r.record.find("Moedas")->value), 100);
}

TEST(SerializerFile, CrashBeforeRenameLeavesPreviousFileAndNextWriteWorks) {
    TempDir dir;
    const std::string path = dir / "Progresso.save";
    ASSERT_TRUE(writeRecordFile(path, SerialRecord{"DadosGerais", {field("Moedas", std::int32_t{100})}}));
    // What an interrupted write leaves behind: a half-written temporary file.
    storagetest::writeText(path + ".tmp", "TCVR\x01");
    // Reading goes by the real name alone and takes no notice of the leftover.
    SerialReadResult before = readRecordFile(path, "DadosGerais");
    ASSERT_TRUE(before.ok());
    EXPECT_EQ(std::get<std::int32_t>(before.record.find("Moedas")->value), 100);

    // A leftover file must give way to the next write, unlike the directory of that name in the
    // test above, which stops it.
    ASSERT_TRUE(writeRecordFile(path, SerialRecord{"DadosGerais", {field("Moedas", std::int32_t{300})}}));
    SerialReadResult after = readRecordFile(path, "DadosGerais");
    ASSERT_TRUE(after.ok());
    EXPECT_EQ(std::get<std::int32_t>(after.record.find("Moedas")->value), 300);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(SerializerFile, WriteCreatesMissingDataDirectory) {
    TempDir dir;
    // Neither data nor the directory inside it exists yet, so the write has to create both levels.
    const std::string path = dir / "data/Tucunavi/Config.save";
    ASSERT_TRUE(writeRecordFile(path, SerialRecord{"Configuracoes", {}}));
    EXPECT_TRUE(readRecordFile(path, "Configuracoes").ok());
}

TEST(SerializerFile, WriteIntoAFileInsteadOfADirectoryFails) {
    TempDir dir;
    storagetest::writeText(dir / "blocker", "x");
    std::string error;
    // The parent is a plain file, so no directory can be made there and the write must fail with a
    // reason.
    EXPECT_FALSE(writeRecordFile(dir / "blocker/Config.save", SerialRecord{"Configuracoes", {}}, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
